#pragma once

#include "tests/app/QuizCards.h"
#include "tests/app/RealWindow.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora {
class Database;
}

namespace quillora::testing {

inline constexpr const char* kCharacter = "CHARACTER QUIZ";
inline constexpr const char* kName = "NAME QUIZ";
inline constexpr const char* kPronunciation = "PRONUNCIATION QUIZ";
inline constexpr std::array<const char*, 3> kKinds { kCharacter, kName, kPronunciation };

// A question answered wrong: of which kind, which card was asked and which
// card's answer was chosen.
struct Miss {
    std::string kind;
    int asked = 0;
    int chosen = 0;
};

// A learner at the real app's window, by keys: starts a quiz of a chosen kind
// from the home screen and answers each question right or wrong by the
// pictures shown, as one who knows the cards would.
class WindowLearner {
public:
    WindowLearner(WindowedApp& app, Database& shipped);

    const std::vector<Miss>& misses() const { return m_misses; }

    void dismissPrivacyNotice();
    // The home screen, with the privacy notice and the rating alert that may
    // come over it turned down: a run of many launches reaches the entry that
    // asks for a rating.
    void awaitHome();

    // From the home screen to the quiz settings, with the cross-promotion over
    // them closed, `kind` chosen from the list, and Start pressed.
    void startQuiz(const std::string& kind);

    // Answers every question, wrong at the question numbers (from 1) in
    // `wrongAt`; a pronunciation question whose card sounds as another's is
    // answered right and the miss moves to the next. Gives the cards missed,
    // in the order missed. `kind` is the quiz's, or empty for a review, whose
    // questions may come in any kind: then the cards asked go to `asked`.
    // With `upTo`, stops once question `upTo` is answered and its mark shown.
    std::vector<int> answerQuiz(const std::string& kind, std::set<int> wrongAt, std::vector<int>* asked = nullptr, int upTo = 50);

    // What became of one answer.
    struct Answer {
        int card = 0;
        bool right = false;
        // A wrong answer was asked for, but the card sounds as another's: it
        // was answered right.
        bool missMoved = false;
    };
    // Waits for the next question of this quiz, answers it (wrong when `wrong`)
    // and, with `awaitMark`, waits for its mark. Nothing, with the test
    // failed, when no question came; nothing too when the result came instead
    // (`ended` is then set).
    std::optional<Answer> answerNext(const std::string& kind, bool wrong, bool awaitMark = true, bool* ended = nullptr);

    // The result screen, with a rating prompt over it turned down.
    std::optional<ShownReport> awaitResult();

private:
    // What a question shows: the question's picture, the five choices'
    // pictures, and, once the question's kind is known, the cards they are the
    // answers of.
    struct Question {
        std::string picture;
        std::array<std::string, 5> choicePictures;
        std::array<int, 5> choices {};
    };
    static Question read(const ShownReport& shown);

    struct Identified {
        std::string kind;
        int card = 0;
        int rightSlot = 0;
    };
    // The kind whose question picture this is and whose answer to it one
    // choice shows: in a review, questions of the three kinds come mixed.
    Identified identify(const std::string& quizKind, Question& question) const;

    WindowedApp& m_app;
    std::map<std::string, QuizCards> m_cards;
    std::vector<Miss> m_misses;
    // The question answered last in this quiz, and its picture: the next one
    // is the next picture shown.
    int m_number = 0;
    std::string m_previous;
};

}
