#include "scenes/quizStats.h"

#include "platform/core/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Panel.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "data/ProgressStore.h"
#include "platform/core/TextButton.h"
#include "quiz/QuizKind.h"
#include "quiz/QuizStatistics.h"
#include "quiz/ReviewPlan.h"
#include "services/AppContext.h"
#include "ui/AppButtonLook.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"
#include "ui/ThreeButtons.h"
#include "ui/TimeText.h"
#include "ui/TopBar.h"

#include <algorithm>
#include <array>

namespace quillora {

namespace {

constexpr const char* kTitle = "Quiz Statistics";
constexpr float kTitleSize = 30;
constexpr const char* kTopBarImage = "Images/QuizSetting/QuizStats/topbar.png";
constexpr const char* kBestBox = "Images/QuizSetting/QuizStats/bestresulbox@4x.png";
constexpr const char* kMiddleBestBox = "Images/QuizSetting/QuizStats/bestresulbox.png";
constexpr const char* kTakenBox = "Images/QuizSetting/QuizStats/quizztakenbox@4x.png";

struct ColumnKind {
    const char* name;
    const char* header;
};
// In the order of the quiz kinds, left to right.
constexpr std::array<ColumnKind, 3> kColumns = { {
    { "characterQuiz", "Images/QuizSetting/QuizStats/characterquiz.png" },
    { "nameQuiz", "Images/QuizSetting/QuizStats/namequiz.png" },
    { "pronunciationQuiz", "Images/QuizSetting/QuizStats/proniciationquiz.png" },
} };

// The content area is 320 units high and 427 to 640 wide. The three columns
// take the width less the margins, up to the headings' own width of 176; a
// heading keeps its shape (176 x 28) at any width. Lines are as tall as the
// highlights (18).
constexpr float kMargin = 6;
constexpr float kColumnGap = 6;
constexpr Size kHeaderSize { 176, 28 };
constexpr float kColumnsTop = 44;
constexpr float kHeaderGap = 4;
constexpr float kLineHeight = 18;
constexpr float kGlobalGap = 8;
constexpr float kTakeThisQuizGap = 6;
// Labels are a size smaller than their values; narrower columns take smaller type.
constexpr float kValueSize = 10;
constexpr float kNarrowValueSize = 9;
constexpr float kNarrowColumn = 160;
// The way to the letters page, under the left column, level with take this
// quiz, in the room the global total leaves beside it.
constexpr const char* kLettersLabel = "Your Letters";
constexpr Size kLettersButton { 120, 30 };
constexpr float kLettersLabelSize = 13;
// The review's drawn heading, in fractions of its height and width.
constexpr const char* kReviewTitle = "Review Quiz";
constexpr const char* kListeningTitle = "Listening Quiz";
constexpr Color kReviewHeading { 16, 62, 140, 255 };
constexpr float kReviewTitleSize = 0.55f;
constexpr float kReviewTitleRow = 0.45f;
constexpr float kUnderlineRow = 0.82f;
constexpr float kUnderlineWidth = 0.6f;
constexpr float kUnderlineHeight = 2;

// A time not known shows as a dash.
std::string percentAndTime(std::int64_t percent, std::optional<std::int64_t> seconds)
{
    return std::to_string(percent) + "%(" + (seconds ? shortTime(*seconds) : std::string("-")) + ")";
}

}

QuizStats::QuizStats(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::quizStats })
{
}

void QuizStats::onBuild(const SceneParams&)
{
    Size area = engine().contentSize();
    addBackground("Images/main-bg.png");
    // A plain bar across the full width, the title set on it as a text, so that
    // neither is stretched out of shape at any window shape. There is no back
    // button: the ways out are the take-this-quiz button and the bottom bar.
    view().add<TopBar>(engine(), TopBar::Options { .title = kTitle, .titleSize = kTitleSize, .backButton = false, .image = kTopBarImage });

    // A row that cannot be read shows dashes, and then so does the global
    // total, which would otherwise leave it out without a word; the database
    // layer or the reader has logged why.
    m_database = m_app.content.openWorkingCopy();
    std::array<std::optional<QuizStatistics>, 3> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (m_database)
            rows[i] = QuizStatistics::read(*m_database, QuizKind::all()[i].resultsRowId);
    }

    float columnWidth = std::min(kHeaderSize.width, (area.width - 2 * kMargin - 2 * kColumnGap) / 3);
    float headerHeight = kHeaderSize.height * columnWidth / kHeaderSize.width;
    float pitch = columnWidth + kColumnGap;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const std::optional<QuizStatistics>& row = rows[i];
        auto shown = [&row](auto value) { return row ? value(*row) : std::string("-"); };
        using S = QuizStatistics;
        std::vector<Line> lines {
            { "average", "Average Result/Time: ", shown([](const S& s) { return percentAndTime(s.avgResult, s.avgTime); }) },
            { "best", "Best Result: ", shown([](const S& s) { return percentAndTime(s.bestResult, s.bestTime); }), i == 1 ? kMiddleBestBox : kBestBox },
            { "totalTime", "Total Time: ", shown([](const S& s) { return longTime(s.totalTime); }) },
            { "quizzesTaken", "Quizzes Taken: ", shown([](const S& s) { return std::to_string(s.attempts); }), kBestBox },
        };
        addColumn(kColumns[i].name, kColumns[i].header, area.width / 2 + pitch * (static_cast<float>(i) - 1), kColumnsTop, lines);
    }

    std::int64_t totalTime = 0;
    std::int64_t attempts = 0;
    bool summed = true;
    for (const auto& row : rows) {
        summed = summed && row && !__builtin_add_overflow(totalTime, row->totalTime, &totalTime)
            && !__builtin_add_overflow(attempts, row->attempts, &attempts);
    }
    float globalTop = kColumnsTop + headerHeight + kHeaderGap + 4 * kLineHeight + kGlobalGap;
    addColumn("globalTotal", "Images/QuizSetting/QuizStats/globaltotal.png", area.width / 2, globalTop,
        { { "totalTime", "Total Time: ", summed ? longTime(totalTime) : "-" },
            { "quizzesTaken", "Quizzes Taken: ", summed ? std::to_string(attempts) : "-", kTakenBox } });
    // Beside the global total, under the pronunciation column: the review
    // quiz is counted in the learner's progress, apart from the three rows.
    addReviewColumn(area.width / 2 + pitch, globalTop);
    // And under the character column, the listening quiz, counted the same way.
    addListeningColumn(area.width / 2 - pitch, globalTop);

    auto& takeThisQuiz = view().add<ImageButton>("takeThisQuiz", "Images/QuizSetting/QuizStats/take-thisquiz.png",
        "Images/QuizSetting/QuizStats/take-thisquiz-select.png");
    takeThisQuiz.setAnchor(0.5f, 0);
    takeThisQuiz.setPosition(area.width / 2, globalTop + headerHeight + kHeaderGap + 2 * kLineHeight + kTakeThisQuizGap);
    // The quiz settings start again from their defaults.
    takeThisQuiz.onRelease = [this] {
        discardAndGo(engine().scenes(), sceneName::quizStats, sceneName::quizSetting, { .effect = SceneEffect::SlideDown });
    };
    m_takeThisQuiz = &takeThisQuiz;

    // No wider than the left column, nor than the room left of take this quiz.
    float takeLeft = takeThisQuiz.x() - takeThisQuiz.size().width / 2;
    float lettersWidth = std::min({ kLettersButton.width, columnWidth, takeLeft - 2 * kMargin });
    auto& letters = view().add<TextButton>("letters", kLettersLabel, Size { lettersWidth, kLettersButton.height },
        appButtonLook(kLettersLabelSize));
    letters.setAnchor(0.5f, 0.5f);
    letters.setPosition(std::min(area.width / 2 - pitch, takeLeft - kMargin - lettersWidth / 2),
        takeThisQuiz.y() + takeThisQuiz.size().height / 2);
    letters.onRelease = [this] {
        discardAndGo(engine().scenes(), sceneName::quizStats, sceneName::quizLetters, { .effect = SceneEffect::SlideUp });
    };

    auto& bar = view().add<ThreeButtons>(engine(), sceneName::quizStats);
    m_menu = &bar.menu();
    m_focus = FocusChain(view());
    m_focus.add(takeThisQuiz);
    m_focus.add(letters);
    bar.addTo(m_focus);
}

Size QuizStats::headerSize() const
{
    float width = std::min(kHeaderSize.width, (engine().contentSize().width - 2 * kMargin - 2 * kColumnGap) / 3);
    return { width, kHeaderSize.height * width / kHeaderSize.width };
}

void QuizStats::addColumn(const std::string& name, const std::string& header, float centreX, float top, const std::vector<Line>& lines)
{
    auto& column = view().add<Group>(name);
    auto& heading = column.add<Image>("header", header, headerSize());
    heading.setAnchor(0.5f, 0);
    heading.setPosition(centreX, top);
    addLines(column, centreX, top, lines);
}

void QuizStats::addProgressHeading(Group& column, const char* title, float centreX, float top)
{
    // A heading without a picture is drawn in the headings' look, a dark pill
    // with a light title and an orange line under it.
    const Size size = headerSize();
    auto& heading = column.add<Panel>("header", size,
        PanelLook { .paper = kReviewHeading, .edge = kReviewHeading, .edgeWidth = 0, .cornerRadius = size.height / 2 });
    heading.setPosition(centreX - size.width / 2, top);
    auto& line = column.add<Rectangle>("underline", Size { size.width * kUnderlineWidth, kUnderlineHeight }, kPopupAccent);
    line.setPosition(centreX - line.size().width / 2, top + size.height * kUnderlineRow);
    auto& text = column.add<Text>("title", title,
        TextStyle { "AdobeCaslonPro-Bold.ttf", size.height * kReviewTitleSize, 0, TextAlign::Center, kLightInk });
    text.setAnchor(0.5f, 0.5f);
    text.setPosition(centreX, top + size.height * kReviewTitleRow);
}

void QuizStats::addReviewColumn(float centreX, float top)
{
    auto& column = view().add<Group>("reviewQuiz");
    addProgressHeading(column, kReviewTitle, centreX, top);
    // A store that cannot be read shows dashes; it has logged why. The
    // listening quiz's cards due are on its own line, not the review's.
    const std::optional<int> done = m_app.progress.finishedQuizzes(QuizKind::review().name);
    const auto due = ReviewPlan::dueForReview(m_app.progress, engine().wallClock().now());
    addLines(column, centreX, top,
        { { "reviewsDone", "Reviews Done: ", done ? std::to_string(*done) : "-" },
            { "cardsDue", "Cards Due Now: ", due ? std::to_string(due->size()) : "-", kBestBox } });
}

void QuizStats::addListeningColumn(float centreX, float top)
{
    auto& column = view().add<Group>("listeningQuiz");
    addProgressHeading(column, kListeningTitle, centreX, top);
    const std::string_view kind = QuizKind::listening().name;
    const std::optional<int> done = m_app.progress.finishedQuizzes(kind);
    const auto due = m_app.progress.dueCards(engine().wallClock().now(), kind);
    addLines(column, centreX, top,
        { { "quizzesDone", "Quizzes Done: ", done ? std::to_string(*done) : "-" },
            { "cardsDue", "Cards Due Now: ", due ? std::to_string(due->size()) : "-", kBestBox } });
}

void QuizStats::addLines(Group& column, float centreX, float top, const std::vector<Line>& lines)
{
    const auto [width, headerHeight] = headerSize();
    float valueSize = width < kNarrowColumn ? kNarrowValueSize : kValueSize;
    TextStyle labelStyle { "AdobeHebrew-Bold", valueSize - 1, 0, TextAlign::Right, kInk };
    TextStyle valueStyle { "AdobeHebrew-Bold", valueSize, 0, TextAlign::Left, kInk };

    // Labels end and values begin on one point, placed so that the widest label
    // and the widest value together sit centred in the column.
    struct Placed {
        Text* label;
        Text* value;
        float y;
    };
    std::vector<Placed> placed;
    float widestLabel = 0;
    float widestValue = 0;
    float y = top + headerHeight + kHeaderGap + kLineHeight / 2;
    for (const Line& line : lines) {
        auto& group = column.add<Group>(line.name);
        if (line.highlight) {
            auto& box = group.add<Image>("highlight", line.highlight, Size { width, kLineHeight });
            box.setAnchor(0.5f, 0.5f);
            box.setPosition(centreX, y);
        }
        auto& label = group.add<Text>("label", line.label, labelStyle);
        auto& value = group.add<Text>("value", line.value, valueStyle);
        widestLabel = std::max(widestLabel, label.size().width);
        widestValue = std::max(widestValue, value.size().width);
        placed.push_back({ &label, &value, y });
        y += kLineHeight;
    }
    float point = centreX - (widestLabel + widestValue) / 2 + widestLabel;
    // A line's label and value stand on one baseline, placed so that their ink
    // is centred on the line, and so in its highlight: their line boxes leave
    // room for glyphs these texts do not have, and centred by those boxes the
    // texts sit low, the smaller label higher than its value.
    Assets& assets = engine().stage().assets();
    for (const Placed& line : placed) {
        TextInk labelInk = assets.measureInk(line.label->text(), labelStyle);
        TextInk valueInk = assets.measureInk(line.value->text(), valueStyle);
        float above = std::max(labelInk.above, valueInk.above);
        float below = std::max(labelInk.below, valueInk.below);
        float baseline = line.y + (above - below) / 2;
        line.label->setAnchor(1, 0);
        line.label->setPosition(point, baseline - labelInk.baseline);
        line.value->setAnchor(0, 0);
        line.value->setPosition(point, baseline - valueInk.baseline);
    }
}

void QuizStats::onExit()
{
    m_database.reset();
}

void QuizStats::onDestroy()
{
    m_takeThisQuiz = nullptr;
    m_menu = nullptr;
    m_focus = {};
    // After the statistics every screen starts afresh.
    engine().scenes().removeHiddenScenes();
}

void QuizStats::onScreenKey(const KeyEvent& event)
{
    if (m_menu)
        m_focus.screenKey(event, m_menu->onRelease, m_takeThisQuiz->onRelease);
}

std::span<const KeyHelp> QuizStats::keysHelp() const
{
    static constexpr KeyHelp kKeys[] = {
        { "Return", "take this quiz, when nothing is focused" },
        { "Escape", "the menu" },
        { "Tab, arrows", "move the focus over the buttons" },
        { "Return, Space", "press the focused button" },
        { "F1, ?", "these keys" },
    };
    return kKeys;
}

}
