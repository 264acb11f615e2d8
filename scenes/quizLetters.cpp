/*
 * Shows how well the learner knows each card for one kind of quiz at a time, with coloured cards
 * on the left and confused pairs above a score chart on the right. Building the page fixes the
 * layout and checks once whether there is any answer, then shows the first tab. Each tab change
 * goes through showKind, which reads progress again, refills the same grid and rebuilds the two
 * groups on the right. The pairs must be laid out before the scores, because they leave behind the
 * height at which the scores start. Taps and keys reach the same handlers.
 */
#include "scenes/quizLetters.h"

#include "data/PracticeSetting.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "platform/core/TextButton.h"
#include "quiz/CardAccuracy.h"
#include "quiz/QuizKind.h"
#include "scenes/AccuracyGrid.h"
#include "scenes/CardGridKeys.h"
#include "scenes/LetterGrid.h"
#include "services/AppContext.h"
#include "ui/AppButtonLook.h"
#include "ui/LineChart.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"
#include "ui/TopBar.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

namespace {

constexpr std::string_view kTitle = "Your Letters";
constexpr float kTitleSize = 30;

// The name identifies the button in the view and the label is what the learner reads. The widths
// are set by hand, one per label, and the marker takes its width from them too.
struct Tab {
    const char* name;
    const char* label;
    float width;
};
// In the order of the quiz kinds, left to right, as the keys 1, 2 and 3 choose them.
constexpr std::array<Tab, 3> kTabs { {
    { "characterTab", "Character", 80 },
    { "nameTab", "Name", 56 },
    { "pronunciationTab", "Pronunciation", 104 },
} };
constexpr float kTabHeight = 22;
constexpr float kTabLabelSize = 12;
constexpr float kTabGap = 4;
constexpr float kMarkerHeight = 3;
constexpr float kMarkerGap = 2;

// The content area is 320 units high and 427 to 640 wide. The cards take the
// left, as wide as the height and the room beside them allow; the pairs and
// the chart take the rest, at least kLeastSide wide.
constexpr float kMargin = 6;
constexpr float kBelowBar = 5;
constexpr float kGridBelowTabs = 6;
// Upper limit for a card's side, so that a wide window gives its spare room to the right-hand
// panel instead of the cards.
constexpr float kLargestSide = 34;
constexpr float kSideGap = 10;
constexpr float kLeastSide = 150;

constexpr float kHeadingSize = 12;
constexpr float kLineSize = 11;
// Fixed step from one pair to the next. It is not measured from the text, so it has to stay large
// enough for kLineSize.
constexpr float kLinePitch = 15;
constexpr float kHeadingGap = 3;
constexpr float kChartGap = 8;

constexpr std::string_view kPairsHeading = "Most often confused";
constexpr std::string_view kNoPairs = "No letter confused in this quiz yet.";
constexpr std::string_view kScoresHeading = "Scores, last 30 quizzes";
constexpr std::string_view kNoScores = "No quiz of this kind finished yet.";
constexpr std::string_view kNoAnswers =
    "No answers yet. Take a quiz, and this page shows how well you know each letter.";

TextStyle headingStyle()
{
    return { "AdobeCaslonPro-Bold.ttf", kHeadingSize, 0, TextAlign::Left, kInk };
}

TextStyle lineStyle(float width)
{
    return { "AdobeHebrew-Bold", kLineSize, width, TextAlign::Left, kInk };
}

// Completes the sentence of a pair: 1 gives "once", 4 gives "4 times".
std::string timesText(int times)
{
    return times == 1 ? std::string("once") : std::to_string(times) + " times";
}

}

QuizLetters::QuizLetters(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::quizLetters })
{
}

void QuizLetters::onBuild(const SceneParams&)
{
    Size area = engine().contentSize();
    addBackground("Images/main-bg.png");
    auto& bar = view().add<TopBar>(engine(), TopBar::Options { .title = std::string(kTitle), .titleSize = kTitleSize });
    m_back = bar.backButton();
    m_back->onRelease = [this] {
        discardAndGo(engine().scenes(), sceneName::quizLetters, sceneName::quizStats, { .effect = SceneEffect::SlideDown });
    };

    // The faces name the cards of the pairs; without them a pair names its cards by number.
    if (std::optional<Database> shipped = m_app.content.openShipped())
        m_faces = CardFaces::read(*shipped);

    const float top = TopBar::height(area.height) + kBelowBar;
    // The grid starts 22 + 2 + 3 + 6 = 33 units below the top of the tabs, which leaves room for
    // the marker under them.
    const float gridTop = top + kTabHeight + kMarkerGap + kMarkerHeight + kGridBelowTabs;
    const float rows = static_cast<float>(AccuracyGrid::kCards / AccuracyGrid::kColumns);
    const float columns = static_cast<float>(AccuracyGrid::kColumns);
    // The margin and the gaps between rows come off first, the rest is shared among the rows, and
    // each row then gives up the room for its answer count.
    const float byHeight = (area.height - kMargin - gridTop - (rows - 1) * AccuracyGrid::kGap) / rows - AccuracyGrid::kCountRoom;
    // The panel's least width is set aside before the columns share the rest. At 427 units wide,
    // 427 - 12 - 10 - 150 = 255 remain for the cards and their gaps; at 640, 468 remain.
    const float byWidth = (area.width - 2 * kMargin - kSideGap - kLeastSide - (columns - 1) * AccuracyGrid::kGap) / columns;
    // The tightest of the three limits decides, and the floor of 1 keeps the side positive in a
    // very small area.
    const float side = std::max(1.f, std::min({ kLargestSide, byHeight, byWidth }));
    const Size gridSize = AccuracyGrid::sizeFor(side);

    auto& grid = view().add<AccuracyGrid>(side, [this](int id) { open(id); });
    grid.setPosition(kMargin, gridTop);
    m_grid = &grid;
    addTabs(kMargin, gridSize.width, top);

    const float sideLeft = kMargin + gridSize.width + kSideGap;
    // The panel starts level with the tabs, not with the grid, and ends at the bottom margin. It
    // must be set before showKind, which places the pairs and the chart by it.
    m_side = { sideLeft, top, area.width - kMargin - sideLeft, area.height - kMargin - top };

    // Asked without a kind, so an answer in one quiz is enough to bring up the panel on all three
    // tabs. A failed read counts as no answer.
    const std::optional<std::vector<CardTally>> all = m_app.progress.tallies();
    m_anyAnswer = all && !all->empty();
    if (!m_anyAnswer) {
        auto& note = view().add<Text>("noAnswers", std::string(kNoAnswers), lineStyle(m_side.width));
        note.setPosition(m_side.x, m_side.y);
    }
    showKind(0);
}

// Centres the row of tabs over the grid. The widths and gaps add up to 80 + 56 + 104 + 2 × 4 =
// 248, and half of what the grid has beyond that goes on the left.
void QuizLetters::addTabs(float left, float width, float top)
{
    float tabsWidth = (kTabs.size() - 1) * kTabGap;
    for (const Tab& tab : kTabs)
        tabsWidth += tab.width;
    float x = left + (width - tabsWidth) / 2;
    for (std::size_t i = 0; i < kTabCount; ++i) {
        auto& button = view().add<TextButton>(kTabs[i].name, kTabs[i].label, Size { kTabs[i].width, kTabHeight }, appButtonLook(kTabLabelSize));
        button.setPosition(x, top);
        // The index is captured by value, since the loop variable is gone by the time the button
        // is tapped.
        button.onRelease = [this, i] { showKind(i); };
        m_tabs[i] = &button;
        x += kTabs[i].width + kTabGap;
    }
    m_tabMarker = &view().add<Rectangle>("tabMarker", Size {}, kPopupAccent);
}

// The index picks from kTabs, m_tabs and QuizKind::all() alike, so the three must keep the same
// order. The tabs, marker and grid must already exist.
void QuizLetters::showKind(std::size_t tab)
{
    // Under the chosen tab, as wide as it.
    ImageButton& chosen = *m_tabs[tab];
    m_tabMarker->setSize({ kTabs[tab].width, kMarkerHeight });
    m_tabMarker->setPosition(chosen.x(), chosen.y() + kTabHeight + kMarkerGap);

    const std::string_view kind = QuizKind::all()[tab].name;
    const std::optional<std::vector<CardTally>> tallies = m_app.progress.tallies(kind);
    // A failed read is shown as an empty list of tallies, so the cards of the previous tab don't
    // stay on screen under the new one.
    m_grid->show(accuracyOf(tallies ? *tallies : std::vector<CardTally> {}, kind));
    if (m_pairs)
        m_pairs->removeSelf();
    if (m_scores)
        m_scores->removeSelf();
    // Cleared before the early return below, so that neither pointer is left on a group already
    // removed.
    m_pairs = nullptr;
    m_scores = nullptr;
    // With no answer at all, the note stands where the pairs and the chart would.
    if (!m_anyAnswer)
        return;
    showPairs(tab);
    showScores(tab);
}

// Sets m_scoresTop on both ways out, which showScores relies on. Five pairs put it 5 × 15 + 8 = 83
// units below the first line; without pairs it follows the height of the note.
void QuizLetters::showPairs(std::size_t tab)
{
    auto& pairs = view().add<Group>("pairs");
    m_pairs = &pairs;
    auto& heading = pairs.add<Text>("heading", std::string(kPairsHeading), headingStyle());
    heading.setPosition(m_side.x, m_side.y);
    float y = m_side.y + heading.size().height + kHeadingGap;

    const std::optional<std::vector<ConfusedPair>> found = m_app.progress.confusedPairs(QuizKind::all()[tab].name, kPairs);
    if (!found || found->empty()) {
        auto& none = pairs.add<Text>("none", std::string(kNoPairs), lineStyle(m_side.width));
        none.setPosition(m_side.x, y);
        m_scoresTop = y + none.size().height + kChartGap;
        return;
    }
    int number = 1;
    for (const ConfusedPair& pair : *found) {
        // The card the learner picked comes first and the right answer second.
        auto face = [this](int id) { return m_faces ? m_faces->of(id) : "card " + std::to_string(id); };
        std::string line = face(pair.chosen) + " chosen for " + face(pair.asked) + ", " + timesText(pair.times);
        auto& text = pairs.add<Text>("pair" + std::to_string(number++), std::move(line), lineStyle(0));
        text.setPosition(m_side.x, y);
        y += kLinePitch;
    }
    m_scoresTop = y + kChartGap;
}

void QuizLetters::showScores(std::size_t tab)
{
    auto& scores = view().add<Group>("scores");
    m_scores = &scores;
    auto& heading = scores.add<Text>("heading", std::string(kScoresHeading), headingStyle());
    heading.setPosition(m_side.x, m_scoresTop);
    const float chartTop = m_scoresTop + heading.size().height + kHeadingGap;

    const std::optional<std::vector<QuizScore>> found = m_app.progress.recentScores(QuizKind::all()[tab].name, kScores);
    if (!found || found->empty()) {
        auto& none = scores.add<Text>("none", std::string(kNoScores), lineStyle(m_side.width));
        none.setPosition(m_side.x, chartTop);
        return;
    }
    std::vector<double> percents;
    for (const QuizScore& score : *found)
        percents.push_back(score.percentage());
    // The chart takes the height left down to the panel's bottom, 314 in an area 320 high, so more
    // pairs make it shorter. It never goes below 1.
    const Size chartSize { m_side.width, std::max(1.f, m_side.y + m_side.height - chartTop) };
    auto& chart = scores.add<LineChart>("chart", chartSize, percents);
    chart.setPosition(m_side.x, chartTop);
}

// The script is stored first because the page no longer exists after the card opens. If storing
// fails, that is only logged and the card opens anyway.
void QuizLetters::open(int id)
{
    // Shown in book script, the script of the faces, as a card of the alphabet is.
    if (!m_app.settings.save(settingsKey::scriptType, noScript))
        log::debug(sceneName::quizLetters, "could not store scriptType");
    // The page goes, content and state: nothing is touched after.
    LetterGrid::openCard(m_app, id, sceneName::quizLetters);
}

// The view's parts go with the content, so the pointers to them are dropped. The empty m_grid is
// also what makes onScreenKey ignore later keys.
void QuizLetters::onDestroy()
{
    m_back = nullptr;
    m_tabs = {};
    m_tabMarker = nullptr;
    m_grid = nullptr;
    m_pairs = nullptr;
    m_scores = nullptr;
}

void QuizLetters::onScreenKey(const KeyEvent& event)
{
    // Covers m_back as well, which is dereferenced below: both are set while building and cleared
    // together.
    if (!m_grid)
        return;
    // Tab walks the cards in id order as well as the arrows, and keeps moving while held.
    if (event.key == "Tab") {
        m_grid->moveFocus(event.shift ? -1 : 1);
        return;
    }
    cardGridKey(event, *m_grid, m_tabs, *m_back);
}

std::span<const KeyHelp> QuizLetters::keysHelp() const
{
    // Static because the returned span only points at the array, which must outlive the call.
    static constexpr KeyHelp kKeys[] = {
        { "1, 2, 3", "character, name, pronunciation" },
        { "Tab, arrows", "move over the cards" },
        { "Return", "open the card" },
        { "Escape", "back to the statistics" },
        { "F1, ?", "these keys" },
    };
    return kKeys;
}

}
