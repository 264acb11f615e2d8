#pragma once

#include "quiz/MissedCards.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quillora {

class Database;
class Random;
struct QuizKind;

// One quiz: every question of its kind and groups once, in a random order, each
// with its choices for the five places down the screen, the score and the
// seconds the stopwatch counted. The quiz screen builds it in its create step:
//
//     std::optional<Database> shipped = m_app.content.openShipped();
//     m_run = QuizRun::load(shipped ? &*shipped : nullptr, *m_kind, m_vowels, m_sofits, engine().random());
//
// then shows what it holds, passes it every answer and every second, and asks
// it what to store at the end. The random source must outlive the run. A run
// whose questions could not be read (no shipped file, failed statements) is
// empty: it asks nothing.
class QuizRun {
public:
    static constexpr int choiceCount = 5;

    // A row of the kind's table: the card, the picture asked about, and the
    // picture that stands for the card among the choices.
    struct Question {
        int id = 0;
        std::string question;
        std::string answer;
    };
    // What one place shows: the card it stands for, and its picture.
    struct Choice {
        int id = 0;
        std::string picture;
    };

    // The letters, then the vowel signs and the final forms when included, from
    // the kind's table, shuffled; the first question's choices are drawn.
    [[nodiscard]] static QuizRun load(Database* shipped, const QuizKind& kind, bool vowels, bool sofits, Random& random);

    bool empty() const { return m_pool.empty(); }
    int questionCount() const { return static_cast<int>(m_pool.size()); }

    // The question being asked; nothing when the run is empty.
    const Question* question() const;
    // The places from the top; one that shows nothing is empty. Exactly one
    // place shows the answer.
    const std::array<std::optional<Choice>, choiceCount>& choices() const { return m_choices; }

    // Answers the question with the choice at `place`, 1 to 5 from the top:
    // true when it is the answer, which the score counts. Nothing when there is
    // no question, the question has had its answer, or there is no such place.
    [[nodiscard]] std::optional<bool> answer(int place);
    // Moves on to the next question and draws its choices; false when the one
    // before was the last, and the quiz is over.
    bool next();

    // The quiz begins as its screen comes into place: score, seconds and misses from 0.
    void start();
    void countSecond() { ++m_seconds; }

    int score() const { return m_score; }
    // The cards of the questions answered wrongly so far, in the order missed.
    const MissedCards& missed() const { return m_missed; }
    int seconds() const { return m_seconds; }
    // The score in percent of the questions, not rounded; 0 when there were none.
    double percentage() const;

private:
    QuizRun(const QuizKind& kind, Random& random);

    void loadQuestions(Database& shipped, bool vowels, bool sofits);
    void shuffle(std::vector<int>& values);
    void drawChoices();
    const Question* rowOf(int id) const;

    const QuizKind* m_kind;
    Random* m_random;
    std::vector<Question> m_pool;
    std::vector<int> m_candidates; // ids the choices are drawn from
    std::vector<int> m_order; // pool positions, in the order asked
    std::size_t m_position = 0; // in m_order
    std::array<std::optional<Choice>, choiceCount> m_choices {};
    int m_rightPlace = 0; // 1 to 5
    bool m_answered = false;
    int m_score = 0;
    int m_seconds = 0;
    MissedCards m_missed;
};

}
