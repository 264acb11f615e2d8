#pragma once

#include "data/Database.h"
#include "platform/core/Scheduler.h"
#include "practice/LetterAudio.h"
#include "quiz/AnswerKeeper.h"
#include "quiz/QuizRun.h"
#include "ui/AppScreen.h"
#include "ui/ModalPopup.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

struct AppContext;
class Group;
class Image;
class ImageButton;
class TextButton;
struct QuizKind;

// The timed quiz. It asks every question of the chosen kind and groups once, in
// a new random order, each with five picture choices on the bars down the right
// edge ("bar1" at the top to "bar5"). A finger coming down on a bar answers: the
// score counts it, the bar shows its mark, and every bar goes dead for the
// 1000 ms pause before the next question. A stopwatch counts whole seconds from
// the moment the screen is in place until the last pause is over. The end stores
// the score in percent and the time and opens the result, handing it the cards
// missed; quitting through the menu button's popup goes home and stores nothing
// of the result. Every answer, of a quiz ended or quit, is kept in the learner's
// progress as it is given.
//
// The review quiz asks, in the same way, the cards the learner's progress has
// due (or, with none due, those of lowest predicted recall), each in the form
// of the kind it is due in. After a wrong answer it marks the right bar too
// and, with the sound on, plays the recording that says the answer.
//
// The listening quiz plays each card of the chosen groups (or letter set),
// by its name or its sound, in place of a question picture, with a button
// under it that plays it again; the choices are the cards' faces. After a wrong
// answer it marks the right bar and plays the recording again. It needs the
// sound: entered muted, it asks first, in an alert, to turn the sound on, and
// Cancel goes back to the settings; nothing runs, the stopwatch included,
// until the sound is on.
//
// On a keyboard, 1 to 5 answer, Space plays a listening question again, with the bars from the top, and Escape opens the
// quit popup; on the popup Return is OK and Escape is Cancel.
//
// Closing the window during the quiz quits it, as OK on the quit popup does,
// even in a pause: the app ends, so no pause is left to run on a quiz that is gone.
class QuizWord final : public AppScreen {
public:
    explicit QuizWord(AppContext& app);

protected:
    void onBuild(const SceneParams&) override;
    void onShown() override;
    void onDestroy() override;
    void onAppEnding() override;
    void onScreenKey(const KeyEvent& event) override;
    std::span<const KeyHelp> keysHelp() const override;

private:
    enum class Phase { Building, Asking, Pausing, Ended, Quit };

    static constexpr int kSlots = QuizRun::choiceCount;

    void build();
    // The listening question's button that plays it again.
    void addReplay();
    // The cards of a listening quiz, with what of them ships to be heard.
    std::vector<QuizRun::Heard> listeningCards();
    void replay();
    // The quiz begins, as its screen is in place and, for a listening quiz, the sound on.
    void begin();
    void askForSound();
    void soundAnswered(bool turnOn);
    void readSettings();
    void loadRun();
    void ask();
    void answer(int slot);
    // A review and a listening quiz show what was right after a wrong answer.
    void showRightAnswer(int asked, const QuizKind& kind);
    // Asks for the next question's pictures during the pause before it.
    void prefetchNextQuestion();
    void pauseOver();
    void end();
    void tearDown();
    void openQuitPopup();
    void confirmQuit();
    // The quit itself: reported and torn down, nothing stored.
    void quit();
    void cancelQuit();
    void quitPopupKey(const KeyEvent& event);
    bool keysAreDead(const KeyEvent& event) const;
    bool quitPopupOpen() const { return m_quitPopup && m_quitPopup->isOpen(); }

    // The quiz as chosen on the settings screen; the review's own for a review.
    const QuizKind* m_kind = nullptr;
    bool m_vowels = false;
    bool m_sofits = false;
    // The shipped file, open from the create step until the quiz ends or is quit.
    std::optional<Database> m_database;
    // The questions, from the create step until the quiz ends or is quit.
    std::optional<QuizRun> m_run;
    // Keeps each answer of the run in the learner's progress; none for an empty run.
    std::optional<AnswerKeeper> m_answers;
    // Plays the right answer's recording in a review.
    std::optional<LetterAudio> m_audio;
    Phase m_phase = Phase::Building;
    TimerId m_stopwatch = 0;
    // A listening quiz entered muted waits here for the alert's answer.
    bool m_waitingForSound = false;

    Group* m_bars = nullptr;
    Group* m_choiceGroup = nullptr;
    std::array<Image*, kSlots> m_choices {};
    Image* m_question = nullptr;
    Image* m_mark = nullptr;
    // On the right bar after a wrong answer in a review.
    Image* m_rightMark = nullptr;
    ImageButton* m_menu = nullptr;
    TextButton* m_replay = nullptr;
    std::optional<ModalPopup> m_quitPopup;
    ImageButton* m_ok = nullptr;
    ImageButton* m_cancel = nullptr;
};

}
