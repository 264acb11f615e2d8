#include "scenes/quizWord.h"

#include "app/AppContext.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "quiz/QuizKind.h"
#include "services/UsageCounters.h"
#include "ui/Navigation.h"

#include <algorithm>

namespace quillora {

namespace {

// The statements: the kind's table, then the letters always, the vowel signs
// and the final forms when chosen, in that order.
constexpr std::string_view kLetters = "WHERE ID < 23";
constexpr std::string_view kVowels = "WHERE ID > 22 AND ID < 36";
constexpr std::string_view kSofits = "WHERE ID > 35";

constexpr Millis kPause = 1000;
constexpr Millis kSecond = 1000;
// The result screen slides in first; the quiz is dropped once it is covered.
constexpr Millis kDiscardAfterResult = 150;

// Five bars of 60 units and four gaps of 5 fill the 320 units of the screen's height.
constexpr Size kBarSize { 210, 60 };
constexpr float kBarGap = 5;
constexpr float kQuestionX = 0.3f; // of the screen width
constexpr float kMenuInset = 6;

// The quit popup, on its 320 x 190 panel.
constexpr std::string_view kQuitQuestion = "Are you sure you want to quit? Your quiz results will be lost.";
constexpr float kQuitTextY = -35;
constexpr float kQuitTextWidth = 270;
constexpr float kQuitButtonsY = 50;
constexpr float kQuitButtonX = 60;

const char* truth(bool value)
{
    return value ? "true" : "false";
}

}

QuizWord::QuizWord(AppContext& app)
    : m_app(app)
{
}

void QuizWord::onCreate(const SceneParams&)
{
    m_phase = Phase::Building;
    m_position = 0;
    m_score = 0;
    m_elapsed = 0;
    m_stopwatch = 0;
    build();
    readSettings();
    m_database = m_app.content.openShipped();
    loadPool();
    m_order.resize(m_pool.size());
    for (std::size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = static_cast<int>(i);
    shuffle(m_order);
    if (m_pool.empty()) {
        // Nothing to ask: the bars stay dead and the menu button still quits.
        log::debug(sceneName::quizWord, "no questions for " + std::string(m_kind->name) + "; the quiz cannot start");
        return;
    }
    ask();
}

void QuizWord::build()
{
    Size area = engine().contentSize();
    view().add<Image>("background", "Images/main-bg.png", area);
    m_question = &view().add<Image>("question", "");
    m_question->setAnchor(0.5f, 0.5f);
    m_question->setPosition(area.width * kQuestionX, area.height / 2);
    m_question->setVisible(false);

    m_bars = &view().add<Group>("bars");
    m_choiceGroup = &view().add<Group>("choices");
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::string number = std::to_string(slot);
        auto& bar = m_bars->add<Image>("bar" + number, "Images/QuizSetting/bar.png", kBarSize);
        bar.setPosition(area.width - kBarSize.width, static_cast<float>(slot - 1) * (kBarSize.height + kBarGap));
        // The answer is taken as the finger comes down; the rest of the touch is the bar's too.
        bar.onTouch = [this, slot](const TouchEvent& touch) {
            if (touch.phase == TouchPhase::Began)
                answer(slot);
            return true;
        };
        auto& choice = m_choiceGroup->add<Image>("choice" + number, "");
        choice.setAnchor(0.5f, 0.5f);
        choice.setPosition(bar.x() + kBarSize.width / 2, bar.y() + kBarSize.height / 2);
        choice.setVisible(false);
        m_choices[static_cast<std::size_t>(slot - 1)] = &choice;
    }
    m_bars->setInputEnabled(false);

    m_mark = &view().add<Image>("mark", "Images/QuizSetting/correct.png", kBarSize);
    m_mark->setVisible(false);

    m_menu = &view().add<ImageButton>("menu", "Images/PracticeSetting/btns/menu-btn.png", "Images/PracticeSetting/btns/menu-btn-selected.png");
    m_menu->setPosition(kMenuInset, kMenuInset);
    m_menu->onRelease = [this] { openQuitPopup(); };
}

void QuizWord::readSettings()
{
    std::optional<std::string> type = m_app.settings.read(settingsKey::quizType);
    m_kind = type ? QuizKind::named(*type) : nullptr;
    if (!m_kind) {
        // The result screen reads the kind too, so it learns what was asked.
        m_kind = &QuizKind::first();
        log::debug(sceneName::quizWord, "quizType held no quiz type; a character quiz is asked");
        if (!m_app.settings.save(settingsKey::quizType, m_kind->name))
            log::debug(sceneName::quizWord, "could not store quizType");
    }
    m_vowels = m_app.settings.readInteger(settingsKey::include_Vowels, 0, 1) == 1;
    m_sofits = m_app.settings.readInteger(settingsKey::include_Sofits, 0, 1) == 1;
}

void QuizWord::loadPool()
{
    m_pool.clear();
    m_candidates.clear();
    if (!m_database)
        return;
    std::string prefix(m_kind->selectQuestions);
    std::vector<std::string_view> conditions { kLetters };
    if (m_vowels)
        conditions.push_back(kVowels);
    if (m_sofits)
        conditions.push_back(kSofits);
    for (std::string_view condition : conditions) {
        // A failed statement is logged by the database; the quiz asks what it has.
        auto rows = m_database->query(prefix + std::string(condition));
        if (!rows)
            continue;
        for (const Record& row : *rows) {
            auto id = row.integer("Id");
            auto question = row.text("Question");
            auto answer = row.text("Answer");
            if (!id || !question || !answer) {
                log::debug(sceneName::quizWord, "a row of " + prefix + "lacks its Id, Question or Answer; it is left out");
                continue;
            }
            m_pool.push_back({ static_cast<int>(*id), *question, *answer });
        }
    }
    for (const Question& record : m_pool) {
        if (m_kind->offersAsChoice(record.id))
            m_candidates.push_back(record.id);
    }
}

void QuizWord::shuffle(std::vector<int>& values)
{
    // Each position in turn takes an entry drawn from it and those after it.
    int n = static_cast<int>(values.size());
    for (int i = 0; i < n - 1; ++i)
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(engine().random().between(i, n - 1))]);
}

void QuizWord::ask()
{
    const Question& asked = m_pool[static_cast<std::size_t>(m_order[m_position])];
    m_question->setImagePath(asked.question);
    m_question->setVisible(true);

    std::vector<int> drawn = m_candidates;
    shuffle(drawn);
    int shown = std::min<int>(kSlots, static_cast<int>(drawn.size()));
    if (shown < kSlots)
        log::debug(sceneName::quizWord, "only " + std::to_string(shown) + " choices to draw from");
    // The answer keeps its place when it was drawn; else it takes the place of
    // a drawn choice, each place as likely as the others.
    int answerId = m_kind->answerIdOf(asked.id);
    int spare = engine().random().between(1, kSlots);
    auto found = std::find(drawn.begin(), drawn.begin() + shown, answerId);
    if (found != drawn.begin() + shown)
        m_correctSlot = static_cast<int>(found - drawn.begin()) + 1;
    else
        m_correctSlot = shown < kSlots ? shown + 1 : spare;
    const Question* answerRecord = recordOf(answerId);
    if (!answerRecord)
        log::debug(sceneName::quizWord, "no row for answer " + std::to_string(answerId) + "; the question's own answer picture is shown");
    for (int slot = 1; slot <= kSlots; ++slot) {
        auto index = static_cast<std::size_t>(slot - 1);
        bool correct = slot == m_correctSlot;
        m_slotIds[index] = correct ? answerId : slot <= shown ? drawn[index] : 0;
        m_choices[index]->setVisible(correct || slot <= shown);
        if (correct)
            m_choices[index]->setImagePath(answerRecord ? answerRecord->answer : asked.answer);
        else if (slot <= shown)
            m_choices[index]->setImagePath(recordOf(drawn[index])->answer);
    }
    m_phase = Phase::Asking;
    m_bars->setInputEnabled(true);
}

const QuizWord::Question* QuizWord::recordOf(int id) const
{
    auto found = std::find_if(m_pool.begin(), m_pool.end(), [id](const Question& q) { return q.id == id; });
    return found == m_pool.end() ? nullptr : &*found;
}

void QuizWord::answer(int slot)
{
    if (m_phase != Phase::Asking || quitPopupOpen())
        return;
    bool right = slot == m_correctSlot;
    if (right)
        ++m_score;
    Image& bar = *static_cast<Image*>(m_bars->children()[static_cast<std::size_t>(slot - 1)].get());
    m_mark->setImagePath(right ? "Images/QuizSetting/correct.png" : "Images/QuizSetting/incorrect.png");
    m_mark->setPosition(bar.x(), bar.y());
    m_mark->setVisible(true);
    // In the same step as the score, so no question is scored twice.
    m_bars->setInputEnabled(false);
    m_phase = Phase::Pausing;
    timers().after(kPause, [this] { pauseOver(); });
}

void QuizWord::pauseOver()
{
    m_mark->setVisible(false);
    m_question->setVisible(false);
    for (Image* choice : m_choices)
        choice->setVisible(false);
    ++m_position;
    if (m_position < m_order.size())
        ask();
    else
        end();
}

void QuizWord::end()
{
    // A quit popup still open goes with the quiz: nothing of it may stay over the result.
    if (m_quitPopup)
        m_quitPopup->close();
    std::size_t asked = m_pool.size();
    tearDown();
    m_phase = Phase::Ended;
    double percent = asked ? m_score * 100.0 / static_cast<double>(asked) : 0.0;
    if (!m_app.settings.save({ { settingsKey::currentQuizResult, percent }, { settingsKey::currentQuizTime, m_elapsed } }))
        log::debug(sceneName::quizWord, "could not store the quiz result");
    engine().scenes().gotoScene(sceneName::quizResult, { .effect = SceneEffect::SlideDown });
    timers().after(kDiscardAfterResult, [this] { engine().scenes().discardScene(sceneName::quizWord); });
}

void QuizWord::tearDown()
{
    if (m_stopwatch)
        timers().cancel(m_stopwatch);
    m_stopwatch = 0;
    m_database.reset();
    for (DisplayObject* object : std::initializer_list<DisplayObject*> { m_bars, m_choiceGroup, m_menu }) {
        if (object)
            object->removeSelf();
    }
    m_bars = nullptr;
    m_choiceGroup = nullptr;
    m_menu = nullptr;
    m_choices = {};
    m_pool.clear();
    m_candidates.clear();
    m_order.clear();
}

void QuizWord::onEnter()
{
    if (m_phase == Phase::Ended || m_phase == Phase::Quit || m_stopwatch)
        return;
    m_app.flurry.quizSessionStarted(m_kind->name, truth(m_sofits), truth(m_vowels));
    m_stopwatch = timers().every(kSecond, [this] { ++m_elapsed; });
    m_elapsed = 0;
    m_score = 0;
    countPracticeOrQuizStart(m_app.preferences);
}

void QuizWord::onDestroy()
{
    m_database.reset();
    m_pool.clear();
    m_candidates.clear();
    m_order.clear();
    m_stopwatch = 0;
    m_bars = nullptr;
    m_choiceGroup = nullptr;
    m_choices = {};
    m_question = nullptr;
    m_mark = nullptr;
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
        TextStyle { "AdobeHebrew-Regular", 16, kQuitTextWidth, TextAlign::Center, Color { 30, 30, 30, 255 } }, kQuitTextY);
    m_ok = &m_quitPopup->addButton("ok", "Images/PracticeSetting/Popup/ok-btn.png", "Images/PracticeSetting/Popup/ok-btn-selected.png",
        -kQuitButtonX, kQuitButtonsY);
    m_ok->onRelease = [this] { confirmQuit(); };
    m_cancel = &m_quitPopup->addButton("cancel", "Images/PracticeSetting/Popup/cancel-btn.png",
        "Images/PracticeSetting/Popup/cancel-btn-selected.png", kQuitButtonX, kQuitButtonsY);
    m_cancel->onRelease = [this] { cancelQuit(); };
}

void QuizWord::confirmQuit()
{
    // The pause's end must never run on a quiz that is gone.
    if (m_phase == Phase::Pausing)
        return;
    m_app.flurry.quizSessionCancelled();
    tearDown();
    m_phase = Phase::Quit;
    m_quitPopup->close();
    engine().scenes().gotoScene(sceneName::hebrewHomeScene);
    engine().scenes().discardScene(sceneName::quizWord);
}

void QuizWord::cancelQuit()
{
    m_quitPopup->close();
}

void QuizWord::onKey(const KeyEvent& event)
{
    if (event.repeat || m_phase == Phase::Ended || m_phase == Phase::Quit)
        return;
    if (quitPopupOpen()) {
        if (event.isEnter())
            m_ok->onRelease();
        else if (event.key == "Escape")
            m_cancel->onRelease();
        return;
    }
    if (event.key == "Escape") {
        m_menu->onRelease();
        return;
    }
    std::string_view key = event.key;
    if (key.starts_with("Keypad "))
        key.remove_prefix(7);
    if (key.size() == 1 && key[0] >= '1' && key[0] < '1' + kSlots)
        answer(key[0] - '0');
}

}
