#include "scenes/quizResult.h"

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "quiz/FinishedQuiz.h"
#include "quiz/QuizKind.h"
#include "quiz/QuizStatistics.h"
#include "quiz/ResultCount.h"
#include "scenes/MissedLetters.h"
#include "services/AppContext.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"
#include "ui/RateUsPopup.h"
#include "ui/ThreeButtons.h"
#include "ui/TimeText.h"
#include "ui/WaitingSign.h"

#include <algorithm>
#include <string_view>

namespace quillora {

namespace {

constexpr std::string_view kSource = "quizResult";

// The content area is 320 units high and 427 to 640 wide. Top to bottom: the
// logo, the two lines, the two buttons, the share row, then the bottom bar
// (from 275.5 down). Full-size art leaves no room for clear gaps, so the logo
// and the buttons are drawn smaller; each row keeps 10 units from the next.
constexpr float kLogoY = 29;
constexpr Size kLogoSize { 180, 48 };
constexpr float kTimeY = 71.5;
constexpr float kResultY = 102.5;
constexpr float kTakeAgainY = 139;
constexpr float kViewStatisticsY = 181;
constexpr Size kButtonSize { 120, 32 };
constexpr float kShareTextY = 215;
constexpr float kShareButtonsY = 249;
constexpr Size kShareButtonSize { 32, 32 };
constexpr float kShareButtonPitch = 50;
// The labels end and the values begin this far right of the centre.
constexpr float kAlignOffset = 12;
constexpr float kLineTextSize = 20;
constexpr float kShareTextSize = 15;
// The message popup's text and OK button, from the popup's centre.
constexpr float kMessageTextSize = 20;
constexpr float kMessageTextWidth = 280;
constexpr float kMessageTextY = -30;
constexpr float kOkButtonY = 50;
constexpr std::string_view kCheckingMessage = "Checking the connection\u2026";
// Said when another copy of the app holds the statistics, and when a result
// cannot be counted at all.
constexpr std::string_view kCountedLater = "Your statistics are busy. This result will be counted as soon as they are free.";
constexpr std::string_view kNotCounted = "This result could not be counted in your statistics.";
// The letters missed stand right of the screen's column, this far from it and
// from the screen's right edge, between the logo and the share row's foot.
constexpr float kMissedGap = 10;

// The right edge of an object of the content, in the content's units.
float rightEdge(const DisplayObject& object)
{
    return object.x() + (1 - object.anchor().x) * object.size().width * object.xScale();
}

TextStyle lineStyle(float size, TextAlign align)
{
    return { "AdobeHebrew-Bold", size, 0, align, kInk };
}

}

QuizResult::QuizResult(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::quizResult })
{
}

QuizResult::~QuizResult() = default;

void QuizResult::onBuild(const SceneParams& params)
{
    // The popup is decided before anything else is built; its layer is brought
    // in front of the rest once the screen is complete.
    auto& popupLayer = view().add<Group>("rateUsLayer");
    m_rateUs.reset();
    if (RateUsPopup::countResult(m_app.settings)) {
        m_rateUs = std::make_unique<RateUsPopup>(m_app, popupLayer);
        offerKeysWhileUp([this] { return m_rateUs && m_rateUs->isOpen(); },
            [this](const KeyEvent& event) { static_cast<void>(m_rateUs->key(event)); });
    }

    Size area = engine().contentSize();
    addBackground("Images/PracticeSetting/practicesettings-bg.png");
    auto& logo = view().add<Image>("logo", "Images/QuizSetting/quizResultLogo.png", kLogoSize);
    logo.setAnchor(0.5f, 0.5f);
    logo.setPosition(area.width / 2, kLogoY);

    // Only the quiz that has just ended is shown and counted, as it handed
    // itself over; the shared store may hold another copy's kind or, after a
    // failed write, an earlier quiz's result. Without one, or with a part that
    // no quiz could produce, that part is a dash and nothing is counted.
    const FinishedQuiz* handed = params.get<FinishedQuiz>();
    if (!handed)
        log::debug(kSource, "no finished quiz was handed over; nothing is shown, counted or shared");
    m_quiz = handed ? *handed : FinishedQuiz {};
    addLines(m_quiz.seconds, m_quiz.score);

    if (m_quiz.seconds && m_quiz.score)
        countInStatistics(*m_quiz.seconds, *m_quiz.percentage, *m_quiz.score);
    else
        log::debug(kSource, "this result is not counted in the statistics");

    // Each visit shares afresh.
    m_sharing.emplace(m_app, work(), timers(), static_cast<ResultSharing::Screen&>(*this), kSource);

    m_focus = FocusChain(view());
    addButtons();
    addShareRow();
    addMissedLetters(m_quiz.missed);
    auto& bar = view().add<ThreeButtons>(engine(), sceneName::quizResult);
    m_menu = &bar.menu();
    bar.addTo(m_focus);
    popupLayer.toFront();
}

void QuizResult::addLines(const std::optional<std::int64_t>& seconds, const std::optional<std::int64_t>& score)
{
    addLine("time", "Time: ", seconds ? shortTime(*seconds) : "-", kTimeY);
    addLine("result", "Result: ", score ? std::to_string(*score) + "%" : "-", kResultY);
}

void QuizResult::addLine(const std::string& name, const std::string& label, const std::string& value, float centreY)
{
    float point = engine().contentSize().width / 2 + kAlignOffset;
    auto& labelText = view().add<Text>(name + "Label", label, lineStyle(kLineTextSize, TextAlign::Right));
    labelText.setAnchor(1, 0.5f);
    labelText.setPosition(point, centreY);
    auto& valueText = view().add<Text>(name + "Value", value, lineStyle(kLineTextSize, TextAlign::Left));
    valueText.setAnchor(0, 0.5f);
    valueText.setPosition(point, centreY);
    m_column.push_back(&labelText);
    m_column.push_back(&valueText);
}

void QuizResult::countInStatistics(std::int64_t seconds, double percentage, std::int64_t score)
{
    m_app.flurry.quizResult(shortTime(seconds), percentage);

    // A handed-over quiz always has its kind.
    if (!m_quiz.kind)
        return;
    // The three kinds' rows count only their own quizzes; a review's and a
    // listening quiz's answers are in the learner's progress, and their lines
    // on the statistics count them.
    if (!m_quiz.kind->hasResultsRow())
        return;
    // Another copy of the app may hold the working copy a while; the window
    // waits a fifth of a second for it at most, then the writer tries again off
    // this thread until the count lands. The screen hears how it went while it
    // is there; the count lands whether or not it is.
    const std::filesystem::path workingCopy = m_app.content.workingCopyPath();
    if (workingCopy.empty()) {
        log::debug(kSource, "the documents folder is unknown; the result is not counted");
        return;
    }
    // Almost always it lands at once; only a busy file goes to the writer.
    PendingResult result { ResultCount::newNumber(), m_quiz.kind->resultsRowId, score, seconds };
    ResultCount::Done done;
    if (ResultCount::tryOnce(workingCopy, result, done) != PatientWriter::Attempt::Busy) {
        counted(done);
        return;
    }
    ResultCount::keepWaiting(m_app.documents.path(), result);
    showMessage(kCountedLater);
    Job<ResultCount::Done> job = work().start<ResultCount::Done>([this](ResultCount::Done later) { counted(later); });
    m_app.statistics.post(ResultCount::write(workingCopy, m_app.documents.path(), result, [job](ResultCount::Done later) { job.reply(later); }));
}

void QuizResult::counted(const ResultCount::Done& done)
{
    if (done.outcome == ResultCount::Outcome::Failed) {
        showMessage(kNotCounted);
        return;
    }
    if (!done.before)
        return;
    const QuizStatistics* before = &*done.before;
    m_app.flurry.userQuizStats({
        { "attempt_count", std::to_string(before->attempts) },
        { "total_quiz_time_consumed", std::to_string(before->totalTime) },
        { "average_result", std::to_string(before->avgResult) },
        { "average_time", std::to_string(before->avgTime) },
        { "best_result", std::to_string(before->bestResult) },
        // A best time not known yet is an empty text.
        { "best_time", before->bestTime ? std::to_string(*before->bestTime) : std::string() },
    });
}

void QuizResult::addButtons()
{
    float centreX = engine().contentSize().width / 2;
    m_takeAgain = &view().add<ImageButton>("takeAgain", "Images/QuizSetting/take-again-btn.png", "Images/QuizSetting/take-again-btn-select.png", kButtonSize);
    m_takeAgain->setAnchor(0.5f, 0.5f);
    m_takeAgain->setPosition(centreX, kTakeAgainY);
    // The same quiz again: its kind and groups are still in the store.
    m_takeAgain->onRelease = [this] {
        discardAndGo(engine().scenes(), sceneName::quizResult, sceneName::quizWord, { .effect = SceneEffect::SlideDown });
    };
    m_viewStatistics = &view().add<ImageButton>("viewStatistics", "Images/QuizSetting/viewquizstats-btn.png",
        "Images/QuizSetting/viewquizstats-btn-select.png", kButtonSize);
    m_viewStatistics->setAnchor(0.5f, 0.5f);
    m_viewStatistics->setPosition(centreX, kViewStatisticsY);
    m_viewStatistics->onRelease = [this] {
        discardAndGo(engine().scenes(), sceneName::quizResult, sceneName::quizStats, { .effect = SceneEffect::SlideUp });
    };
    m_focus.add(*m_takeAgain);
    m_focus.add(*m_viewStatistics);
    m_column.push_back(m_takeAgain);
    m_column.push_back(m_viewStatistics);
}

void QuizResult::addShareRow()
{
    float centreX = engine().contentSize().width / 2;
    auto& row = view().add<Group>("shareRow");
    auto& text = row.add<Text>("text", "Share your results!", lineStyle(kShareTextSize, TextAlign::Center));
    text.setAnchor(0.5f, 0.5f);
    text.setPosition(centreX, kShareTextY);
    m_column.push_back(&text);
    struct Entry {
        const char* name;
        const char* image;
        const char* pressed;
        void (ResultSharing::*share)();
    };
    const Entry entries[] = {
        { "facebook", "Images/QuizSetting/facebook.png", "Images/QuizSetting/facebook-selected.png", &ResultSharing::shareOnFacebook },
        { "twitter", "Images/QuizSetting/twitter.png", "Images/QuizSetting/twitter-selected.png", &ResultSharing::shareOnTwitter },
        { "email", "Images/QuizSetting/email.png", "Images/QuizSetting/email-selected.png", &ResultSharing::shareByEmail },
    };
    float x = centreX - kShareButtonPitch;
    for (const Entry& entry : entries) {
        auto& button = row.add<ImageButton>(entry.name, entry.image, entry.pressed, kShareButtonSize);
        button.setAnchor(0.5f, 0.5f);
        button.setPosition(x, kShareButtonsY);
        button.onRelease = [this, share = entry.share] {
            if (m_sharing)
                ((*m_sharing).*share)();
        };
        m_focus.add(button);
        m_column.push_back(&button);
        x += kShareButtonPitch;
    }
}

void QuizResult::addMissedLetters(const MissedCards& missed)
{
    // Whatever the lines hold, the column is as wide as its widest object.
    float column = 0;
    for (const DisplayObject* object : m_column)
        column = std::max(column, rightEdge(*object));
    m_column.clear();
    const float left = column + kMissedGap;
    const float top = kLogoY + kLogoSize.height / 2 + kMissedGap;
    const Box band { left, top, engine().contentSize().width - kMissedGap - left, kShareButtonsY + kShareButtonSize.height / 2 - top };
    m_missed.emplace(m_app, view(), missed, band);
    m_missed->addTo(m_focus);
    m_missed->onPopupOpened = [this] {
        offerKeysWhileUp([this] { return m_missed && m_missed->popupOpen(); }, [this](const KeyEvent& event) { m_missed->popupKey(event); });
    };
}

std::string QuizResult::shareText(std::int64_t score, std::int64_t seconds, const QuizKind& kind, const std::string& link)
{
    return "Learning Hebrew with Quillora! I Scored " + std::to_string(score) + "% on the " + std::string(kind.sharedName) + " in "
        + shortTime(seconds) + ", Give it a try! " + link;
}

std::optional<std::string> QuizResult::textToShare()
{
    if (!m_quiz.score || !m_quiz.seconds || !m_quiz.kind) {
        log::debug(kSource, "no whole result was handed over, so there is nothing to share");
        return std::nullopt;
    }
    return shareText(*m_quiz.score, *m_quiz.seconds, *m_quiz.kind, m_app.sharing.shareLinkUrl);
}

// A clear layer over the screen holds every touch, and the screen hears no key.
void QuizResult::networkTestStarted()
{
    auto& layer = view().add<Group>("connectivityTest");
    auto& shield = layer.add<Rectangle>("shield", engine().contentSize(), kClear);
    shield.setHitTestable(true);
    shield.onTouch = [](const TouchEvent&) { return true; };
    shield.onTap = [](const TapEvent&) { return true; };
    m_probeShield = &layer;
    offerKeysWhileUp([this] { return m_probeShield != nullptr; }, [](const KeyEvent&) {});
}

// The sign stands on the shield, so it goes with it when the test ends; it
// covers the share row's line, which the share under way answers.
void QuizResult::networkTestIsSlow()
{
    if (!m_probeShield)
        return;
    m_probeShield->add<WaitingSign>("checking", std::string(kCheckingMessage), engine().contentSize().width / 2, kShareTextY);
}

void QuizResult::networkTestEnded()
{
    if (m_probeShield)
        m_probeShield->removeSelf();
    m_probeShield = nullptr;
}

void QuizResult::showMessage(std::string_view message)
{
    // One message at a time, the latest on top.
    if (m_messagePopup)
        m_messagePopup->close();
    m_messagePopup.emplace(engine(), view(), "messagePopup", "Images/PracticeSetting/Popup/popup-bg.png");
    m_messagePopup->addText("message", std::string(message),
        TextStyle { "AdobeHebrew-Regular", kMessageTextSize, kMessageTextWidth, TextAlign::Center, kInk }, kMessageTextY);
    auto& ok = m_messagePopup->addButton("ok", "Images/PracticeSetting/Popup/ok-btn.png", "Images/PracticeSetting/Popup/ok-btn-selected.png", 0,
        kOkButtonY);
    ok.onRelease = [this] { closeMessage(); };
    // Enter and Escape are its OK.
    offerKeysWhileUp([this] { return m_messagePopup && m_messagePopup->isOpen(); }, [this](const KeyEvent& event) {
        if (!event.repeat && (event.isEnter() || event.isBack()))
            closeMessage();
    });
}

void QuizResult::closeMessage()
{
    if (m_messagePopup)
        m_messagePopup->close();
    m_messagePopup.reset();
    if (m_sharing)
        m_sharing->messageClosed();
}

void QuizResult::onExit()
{
    // What Twitter or Facebook tell after this reaches nobody.
    if (m_sharing)
        m_sharing->stopListening();
    // Only the bottom bar's buttons stay while the screen slides out.
    if (m_takeAgain)
        m_takeAgain->removeSelf();
    if (m_viewStatistics)
        m_viewStatistics->removeSelf();
    m_takeAgain = nullptr;
    m_viewStatistics = nullptr;
}

void QuizResult::onDestroy()
{
    m_missed.reset();
    m_rateUs.reset();
    m_sharing.reset();
    m_messagePopup.reset();
    m_probeShield = nullptr;
    m_takeAgain = nullptr;
    m_viewStatistics = nullptr;
    m_menu = nullptr;
    m_focus = {};
}

void QuizResult::onScreenKey(const KeyEvent& event)
{
    if (!m_menu)
        return;
    // With nothing focused, Return is take again, which is gone once the screen is left.
    m_focus.screenKey(event, m_menu->onRelease, m_takeAgain ? m_takeAgain->onRelease : std::function<void()> {});
}

std::span<const KeyHelp> QuizResult::keysHelp() const
{
    static constexpr KeyHelp kKeys[] = {
        { "Return", "take again, when nothing is focused" },
        { "Escape", "the menu" },
        { "Tab, arrows", "move the focus over the buttons and the letters missed" },
        { "Return, Space", "press the focused button, open the focused letter" },
        { "On a popup", "Return is its first choice, Escape closes it" },
        { "F1, ?", "these keys" },
    };
    return kKeys;
}

}
