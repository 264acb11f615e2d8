#include "scenes/quizWord.h"

#include "data/Database.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/TextButton.h"
#include "quiz/FinishedQuiz.h"
#include "quiz/QuizKind.h"
#include "quiz/ReviewPlan.h"
#include "scenes/ChosenLetterSet.h"
#include "services/AppContext.h"
#include "services/UsageCounters.h"
#include "ui/AppButtonLook.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"

#include <algorithm>

namespace quillora {

namespace {

constexpr Millis kPause = 1000;
constexpr Millis kSecond = 1000;
// The result screen slides in first; the quiz is dropped once it is covered.
constexpr Millis kDiscardAfterResult = 150;

// The column of five bars stands down the right edge, clear of the screen's
// top, right and bottom by a margin of its own; the bars and four gaps fill
// the screen's height between the margins.
constexpr float kBarWidth = 210;
constexpr float kBarMargin = 10;
constexpr float kBarGap = 5;
constexpr float kQuestionX = 0.3f; // of the screen width
constexpr float kMenuInset = 6;

// The quit popup, on its 320 x 190 panel.
constexpr std::string_view kQuitQuestion = "Are you sure you want to quit? Your quiz results will be lost.";
constexpr float kQuitTextY = -35;
constexpr float kQuitTextWidth = 270;
constexpr float kQuitButtonsY = 50;
constexpr float kQuitButtonX = 60;

// The listening question's button, under where a question picture stands.
constexpr std::string_view kReplayLabel = "Hear It Again";
constexpr Size kReplaySize { 200, 56 };
constexpr float kReplayLabelSize = 20;

// The alert of a listening quiz entered muted, and its buttons in order.
constexpr std::string_view kSoundTitle = "Sound Needed";
constexpr std::string_view kSoundMessage = "The listening quiz plays a recording for every question. Turn the sound on to take it.";
constexpr std::string_view kTurnSoundOn = "Turn Sound On";
constexpr std::string_view kCancel = "Cancel";

// The groups of the card ids.
constexpr int kLastLetter = 22;
constexpr int kLastVowel = 35;
constexpr int kLastCard = 40;

const char* truth(bool value)
{
    return value ? "true" : "false";
}

}

QuizWord::QuizWord(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::quizWord })
{
}

void QuizWord::onBuild(const SceneParams&)
{
    m_phase = Phase::Building;
    m_stopwatch = 0;
    build();
    readSettings();
    loadRun();
    if (m_run->empty()) {
        // Nothing to ask: the bars stay dead and the menu button still quits.
        log::debug(sceneName::quizWord, "no questions for " + std::string(m_kind->name) + "; the quiz cannot start");
        return;
    }
    m_answers.emplace(m_app.progress, engine().wallClock(), *m_kind, m_run->questionCount());
    // Muted, a listening question could not be heard: it waits for the sound.
    if (m_kind->isListening() && m_app.settings.readInteger(settingsKey::isMuted, 0, 1).value_or(1) != 0)
        return;
    ask();
}

void QuizWord::loadRun()
{
    m_database = m_app.content.openShipped();
    Database* shipped = m_database ? &*m_database : nullptr;
    if (m_kind->isListening()) {
        m_run = QuizRun::loadListening(listeningCards(), engine().random());
        m_audio.emplace(engine().audio(), m_app.settings, m_app.preferences);
        addReplay();
        return;
    }
    if (!m_kind->isReview()) {
        // A letter set chosen on the settings screen takes the place of the groups.
        const std::optional<std::vector<int>> set
            = chosenLetterSet(m_app, settingsKey::quizLetterSet, engine().wallClock().now(), sceneName::quizWord);
        m_run = set ? QuizRun::loadSet(shipped, *m_kind, *set, engine().random())
                    : QuizRun::load(shipped, *m_kind, m_vowels, m_sofits, engine().random());
        return;
    }
    // A store that cannot be read has said why; the review then asks nothing.
    std::optional<ReviewPlan> plan = ReviewPlan::read(m_app.progress, engine().wallClock().now());
    m_run = QuizRun::loadReview(shipped, plan.value_or(ReviewPlan {}), engine().random());
    m_audio.emplace(engine().audio(), m_app.settings, m_app.preferences);
}

std::vector<QuizRun::Heard> QuizWord::listeningCards()
{
    // A letter set chosen on the settings screen takes the place of the groups.
    std::optional<std::vector<int>> ids = chosenLetterSet(m_app, settingsKey::quizLetterSet, engine().wallClock().now(), sceneName::quizWord);
    if (!ids) {
        ids.emplace();
        for (int id = 1; id <= kLastCard; ++id) {
            if (id <= kLastLetter || (id <= kLastVowel ? m_vowels : m_sofits))
                ids->push_back(id);
        }
    }
    // A recording that does not ship is no question: the quiz asks the other.
    auto shipped = [this](int id, RecordingKind kind) {
        std::string path = LetterAudio::fileOf(id, kind);
        if (!path.empty() && engine().resources().canRead(path))
            return path;
        log::debug(sceneName::quizWord, "the recording " + (path.empty() ? std::string("of card ") + std::to_string(id) : path) + " does not ship");
        return std::string();
    };
    std::vector<QuizRun::Heard> cards;
    for (int id : *ids)
        cards.push_back({ id, shipped(id, RecordingKind::Name), shipped(id, RecordingKind::Sound), "Words/" + std::to_string(id) + ".png" });
    return cards;
}

void QuizWord::addReplay()
{
    Size area = engine().contentSize();
    // In the room left of the bars, narrowed where that room is small (4:3),
    // so that no bar is covered.
    const float room = area.width - kBarMargin - kBarWidth;
    const Size size { std::min(kReplaySize.width, room - 4 * kBarMargin), kReplaySize.height };
    m_replay = &view().add<TextButton>("replay", std::string(kReplayLabel), size, appButtonLook(kReplayLabelSize));
    m_replay->setAnchor(0.5f, 0.5f);
    m_replay->setPosition(room / 2, area.height / 2);
    m_replay->onRelease = [this] { replay(); };
}

void QuizWord::replay()
{
    if ((m_phase != Phase::Asking && m_phase != Phase::Pausing) || !m_run || !m_run->question())
        return;
    m_audio->playRecording(m_run->question()->recording);
}

void QuizWord::build()
{
    Size area = engine().contentSize();
    addBackground("Images/main-bg.png");
    m_question = &view().add<Image>("question", "");
    m_question->setAnchor(0.5f, 0.5f);
    m_question->setPosition(area.width * kQuestionX, area.height / 2);
    m_question->setVisible(false);

    Size barSize { kBarWidth, (area.height - 2 * kBarMargin - static_cast<float>(kSlots - 1) * kBarGap) / static_cast<float>(kSlots) };
    m_bars = &view().add<Group>("bars");
    m_choiceGroup = &view().add<Group>("choices");
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string number = std::to_string(slot);
        auto& bar = m_bars->add<Image>("bar" + number, "Images/QuizSetting/bar.png", barSize);
        bar.setPosition(area.width - kBarMargin - barSize.width, kBarMargin + static_cast<float>(slot - 1) * (barSize.height + kBarGap));
        // The answer is taken as the finger comes down; the rest of the touch is the bar's too.
        bar.onTouch = [this, slot](const TouchEvent& touch) {
            if (touch.phase == TouchPhase::Began)
                answer(slot);
            return true;
        };
        auto& choice = m_choiceGroup->add<Image>("choice" + number, "");
        choice.setAnchor(0.5f, 0.5f);
        choice.setPosition(bar.x() + barSize.width / 2, bar.y() + barSize.height / 2);
        choice.setVisible(false);
        m_choices[static_cast<std::size_t>(slot - 1)] = &choice;
    }
    m_bars->setInputEnabled(false);

    m_mark = &view().add<Image>("mark", "Images/QuizSetting/correct.png", barSize);
    m_mark->setVisible(false);
    m_rightMark = &view().add<Image>("rightMark", "Images/QuizSetting/correct.png", barSize);
    m_rightMark->setVisible(false);

    m_menu = &view().add<ImageButton>("menu", "Images/PracticeSetting/btns/menu-btn.png", "Images/PracticeSetting/btns/menu-btn-selected.png");
    m_menu->setPosition(kMenuInset, kMenuInset);
    m_menu->onRelease = [this] { openQuitPopup(); };
}

void QuizWord::readSettings()
{
    std::optional<std::string> type = m_app.settings.read(settingsKey::quizType);
    m_kind = type ? QuizKind::typeNamed(*type) : nullptr;
    if (!m_kind) {
        // The settings screen shows the kind stored, so it shows what was asked.
        m_kind = &QuizKind::first();
        log::debug(sceneName::quizWord, "quizType held no quiz type; a character quiz is asked");
        if (!m_app.settings.save(settingsKey::quizType, m_kind->name))
            log::debug(sceneName::quizWord, "could not store quizType");
    }
    m_vowels = m_app.settings.readInteger(settingsKey::include_Vowels, 0, 1) == 1;
    m_sofits = m_app.settings.readInteger(settingsKey::include_Sofits, 0, 1) == 1;
}

void QuizWord::ask()
{
    const QuizRun::Question& question = *m_run->question();
    // A listening question is heard, not seen.
    if (question.recording.empty()) {
        m_question->setImagePath(question.question);
        m_question->setVisible(true);
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto index = static_cast<std::size_t>(slot - 1);
        const std::optional<QuizRun::Choice>& choice = m_run->choices()[index];
        m_choices[index]->setVisible(choice.has_value());
        if (choice)
            m_choices[index]->setImagePath(choice->picture);
    }
    m_phase = Phase::Asking;
    m_bars->setInputEnabled(true);
    m_answers->questionShown(engine().clock().now());
    if (!question.recording.empty())
        m_audio->playRecording(question.recording);
}

void QuizWord::answer(int slot)
{
    if (m_phase != Phase::Asking || quitPopupOpen())
        return;
    const int asked = m_run->question()->id;
    // In a review each card is asked, and kept, in its own kind.
    const QuizKind& kind = *m_run->question()->kind;
    std::optional<bool> right = m_run->answer(slot);
    if (!right)
        return;
    const std::optional<QuizRun::Choice>& chosen = m_run->choices()[static_cast<std::size_t>(slot - 1)];
    // A place that shows no card chooses none.
    (void)m_answers->keep(kind, asked, chosen ? chosen->id : 0, *right, engine().clock().now());
    Image& bar = *static_cast<Image*>(m_bars->children()[static_cast<std::size_t>(slot - 1)].get());
    m_mark->setImagePath(*right ? "Images/QuizSetting/correct.png" : "Images/QuizSetting/incorrect.png");
    m_mark->setPosition(bar.x(), bar.y());
    m_mark->setVisible(true);
    if (!*right && (m_kind->isReview() || m_kind->isListening()))
        showRightAnswer(asked, kind);
    // In the same step as the score, so no question is scored twice.
    m_bars->setInputEnabled(false);
    m_phase = Phase::Pausing;
    timers().after(kPause, [this] { pauseOver(); });
    prefetchNextQuestion();
}

void QuizWord::prefetchNextQuestion()
{
    const QuizRun::Upcoming* upcoming = m_run->drawAhead();
    if (!upcoming)
        return;
    // Shown at their own sizes, as ask() shows them.
    std::vector<PictureAhead> pictures;
    if (upcoming->question->recording.empty())
        pictures.push_back({ upcoming->question->question, {} });
    for (const std::optional<QuizRun::Choice>& choice : upcoming->choices) {
        if (choice)
            pictures.push_back({ choice->picture, {} });
    }
    engine().stage().assets().prefetch(pictures);
}

void QuizWord::showRightAnswer(int asked, const QuizKind& kind)
{
    const Image& bar = *static_cast<Image*>(m_bars->children()[static_cast<std::size_t>(m_run->rightPlace() - 1)].get());
    m_rightMark->setPosition(bar.x(), bar.y());
    m_rightMark->setVisible(true);
    // The question's own recording says what the right face is.
    if (m_kind->isListening()) {
        m_audio->playRecording(m_run->question()->recording);
        return;
    }
    // The recording that says the answer: the card's name for a name shown or
    // asked for, its pronunciation for a pronunciation. Muted, nothing plays.
    const RecordingKind recording = kind.heard == QuizKind::Heard::Pronunciation ? RecordingKind::Pronunciation : RecordingKind::Name;
    m_audio->playRecording(LetterAudio::fileOf(asked, recording));
}

void QuizWord::pauseOver()
{
    m_mark->setVisible(false);
    m_rightMark->setVisible(false);
    m_question->setVisible(false);
    for (Image* choice : m_choices)
        choice->setVisible(false);
    if (m_run->next())
        ask();
    else
        end();
}

void QuizWord::end()
{
    // A quit popup still open goes with the quiz: nothing of it may stay over the result.
    if (m_quitPopup)
        m_quitPopup->close();
    m_answers->finish();
    // The result goes on in memory, with the letters missed: the result screen
    // counts this quiz, whatever the shared store holds by then.
    FinishedQuiz finished = FinishedQuiz::of(*m_kind, m_run->percentage(), m_run->seconds(), m_run->missed());
    tearDown();
    m_phase = Phase::Ended;
    if (!finished.store(m_app.settings))
        log::debug(sceneName::quizWord, "could not store the quiz result; it is shown and counted all the same");
    engine().scenes().gotoScene(sceneName::quizResult, { .effect = SceneEffect::SlideDown, .params = std::move(finished) });
    timers().after(kDiscardAfterResult, [this] { engine().scenes().discardScene(sceneName::quizWord); });
}

void QuizWord::tearDown()
{
    if (m_stopwatch)
        timers().cancel(m_stopwatch);
    m_stopwatch = 0;
    m_database.reset();
    for (DisplayObject* object : std::initializer_list<DisplayObject*> { m_bars, m_choiceGroup, m_menu, m_replay }) {
        if (object)
            object->removeSelf();
    }
    m_replay = nullptr;
    m_bars = nullptr;
    m_choiceGroup = nullptr;
    m_menu = nullptr;
    m_choices = {};
    m_run.reset();
    m_answers.reset();
    m_audio.reset();
}

void QuizWord::onShown()
{
    if (m_phase == Phase::Ended || m_phase == Phase::Quit || m_stopwatch || m_waitingForSound)
        return;
    if (m_phase == Phase::Building && m_answers && m_kind->isListening()) {
        askForSound();
        return;
    }
    begin();
}

void QuizWord::askForSound()
{
    m_waitingForSound = true;
    Alert alert { std::string(kSoundTitle), std::string(kSoundMessage), { std::string(kTurnSoundOn), std::string(kCancel) } };
    engine().dialogs().showAlert(std::move(alert), [this](AlertAnswer answer) {
        soundAnswered(answer.outcome == AlertAnswer::Outcome::Pressed && answer.button == 0);
    });
}

void QuizWord::soundAnswered(bool turnOn)
{
    // The app may have ended, or the quiz been quit, while the alert was up.
    if (!m_waitingForSound)
        return;
    m_waitingForSound = false;
    if (m_phase != Phase::Building)
        return;
    if (!turnOn) {
        log::debug(sceneName::quizWord, "the listening quiz was left for the settings, the sound being off");
        m_app.flurry.quizSessionCancelled();
        tearDown();
        m_phase = Phase::Quit;
        discardAndGo(engine().scenes(), sceneName::quizWord, sceneName::quizSetting, { .effect = SceneEffect::SlideDown });
        return;
    }
    // The same switch as the flash cards' sound: it stays on after the quiz.
    if (!m_app.settings.save(settingsKey::isMuted, 0))
        log::debug(sceneName::quizWord, "could not store isMuted; the quiz plays while the store says muted");
    ask();
    begin();
}

void QuizWord::begin()
{
    m_app.flurry.quizSessionStarted(m_kind->name, truth(m_sofits), truth(m_vowels));
    m_stopwatch = timers().every(kSecond, [this] { m_run->countSecond(); });
    m_run->start();
    if (m_answers)
        m_answers->start(engine().clock().now());
    countPracticeOrQuizStart(m_app.preferences);
}

void QuizWord::onDestroy()
{
    m_waitingForSound = false;
    m_replay = nullptr;
    m_database.reset();
    m_run.reset();
    m_answers.reset();
    m_audio.reset();
    m_stopwatch = 0;
    m_bars = nullptr;
    m_choiceGroup = nullptr;
    m_choices = {};
    m_question = nullptr;
    m_mark = nullptr;
    m_rightMark = nullptr;
    m_menu = nullptr;
    m_quitPopup.reset();
    m_ok = nullptr;
    m_cancel = nullptr;
}

void QuizWord::openQuitPopup()
{
    if (quitPopupOpen() || (m_phase != Phase::Asking && m_phase != Phase::Pausing && m_phase != Phase::Building))
        return;
    m_quitPopup.emplace(engine(), view(), "quitPopup", "Images/PracticeSetting/Popup/popup-bg.png");
    m_quitPopup->addText("message", std::string(kQuitQuestion),
        TextStyle { "AdobeHebrew-Regular", 16, kQuitTextWidth, TextAlign::Center, kQuestionInk }, kQuitTextY);
    m_ok = &m_quitPopup->addButton("ok", "Images/PracticeSetting/Popup/ok-btn.png", "Images/PracticeSetting/Popup/ok-btn-selected.png",
        -kQuitButtonX, kQuitButtonsY);
    m_ok->onRelease = [this] { confirmQuit(); };
    m_cancel = &m_quitPopup->addButton("cancel", "Images/PracticeSetting/Popup/cancel-btn.png",
        "Images/PracticeSetting/Popup/cancel-btn-selected.png", kQuitButtonX, kQuitButtonsY);
    m_cancel->onRelease = [this] { cancelQuit(); };
    // Return is OK and Escape Cancel; no other key acts while it is up.
    offerKeysWhileUp([this] { return quitPopupOpen(); }, [this](const KeyEvent& event) { quitPopupKey(event); });
}

void QuizWord::confirmQuit()
{
    // The pause's end must never run on a quiz that is gone.
    if (m_phase == Phase::Pausing)
        return;
    quit();
    m_quitPopup->close();
    engine().scenes().gotoScene(sceneName::hebrewHomeScene);
    engine().scenes().discardScene(sceneName::quizWord);
}

void QuizWord::quit()
{
    m_app.flurry.quizSessionCancelled();
    tearDown();
    m_phase = Phase::Quit;
}

void QuizWord::onAppEnding()
{
    // Once the quiz has ended or been quit there is nothing left to quit.
    if (m_phase == Phase::Ended || m_phase == Phase::Quit)
        return;
    // Nothing of the quiz runs after its quit, the pause's end included.
    timers().cancelAll();
    quit();
}

void QuizWord::cancelQuit()
{
    m_quitPopup->close();
}

bool QuizWord::keysAreDead(const KeyEvent& event) const
{
    return event.repeat || m_phase == Phase::Ended || m_phase == Phase::Quit;
}

void QuizWord::quitPopupKey(const KeyEvent& event)
{
    if (keysAreDead(event))
        return;
    if (event.isEnter())
        m_ok->onRelease();
    else if (event.isBack())
        m_cancel->onRelease();
}

std::span<const KeyHelp> QuizWord::keysHelp() const
{
    static constexpr KeyHelp kKeys[] = {
        { "1 to 5", "the answers, from the top" },
        { "Space", "hear a listening question again" },
        { "Escape", "quit" },
        { "On the quit popup", "Return is OK, Escape Cancel" },
        { "F1, ?", "these keys" },
    };
    return kKeys;
}

void QuizWord::onScreenKey(const KeyEvent& event)
{
    if (keysAreDead(event))
        return;
    if (event.isBack()) {
        m_menu->onRelease();
        return;
    }
    std::string_view key = event.key;
    if (key == "Space" && m_kind && m_kind->isListening()) {
        replay();
        return;
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] < '1' + kSlots)
        answer(key[0] - '0');
}

}
