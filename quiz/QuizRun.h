#pragma once

#include "quiz/MissedCards.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillora {

class Database;
class Random;
struct QuizKind;
struct ReviewPlan;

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
//
// A review run asks the cards of a ReviewPlan in its order, each in the form
// of its own kind, and draws each question's wrong choices from the cards the
// plan leans toward first, then as the kind draws them.
class QuizRun {
public:
    static constexpr int choiceCount = 5;

    // A row of the kind's table: the card, the picture asked about, and the
    // picture that stands for the card among the choices.
    struct Question {
        int id = 0;
        std::string question;
        std::string answer;
        // The kind it is asked in.
        const QuizKind* kind = nullptr;
        // A listening question's recording, and whether it is the card's
        // sound rather than its name; empty for the other kinds.
        std::string recording;
        bool bySound = false;
    };
    // What a listening quiz may ask of one card: its two recordings, each
    // empty when it does not ship, and the picture of its face.
    struct Heard {
        int card = 0;
        std::string name;
        std::string sound;
        std::string face;
    };
    // What one place shows: the card it stands for, and its picture.
    struct Choice {
        int id = 0;
        std::string picture;
    };

    // The letters, then the vowel signs and the final forms when included, from
    // the kind's table, shuffled; the first question's choices are drawn.
    [[nodiscard]] static QuizRun load(Database* shipped, const QuizKind& kind, bool vowels, bool sofits, Random& random);
    // The cards of a letter set, shuffled, in the form of `kind`. The wrong
    // choices are the set's other cards first; a set too small to fill the
    // five places is filled up from the kind's letters (and from its vowel
    // signs or final forms when the set holds one of those), drawn at random,
    // so that the look-alikes always stand side by side. A card without a row
    // is left out (logged).
    [[nodiscard]] static QuizRun loadSet(Database* shipped, const QuizKind& kind, std::span<const int> cards, Random& random);
    // The cards in a random order, each asked by its name or its sound, drawn
    // for each question; a card whose drawn recording does not ship is asked
    // by the other, and one with neither is left out (logged). The choices
    // are the other cards' faces, never a card that sounds the same when the
    // question plays a sound.
    [[nodiscard]] static QuizRun loadListening(std::span<const Heard> cards, Random& random);
    // The plan's cards in its order; a card whose row is missing is left out (logged).
    [[nodiscard]] static QuizRun loadReview(Database* shipped, const ReviewPlan& plan, Random& random);

    bool empty() const { return m_asked.empty(); }
    int questionCount() const { return static_cast<int>(m_asked.size()); }

    // The question being asked; nothing when the run is empty.
    const Question* question() const;
    // The places from the top; one that shows nothing is empty. Exactly one
    // place shows the answer.
    const std::array<std::optional<Choice>, choiceCount>& choices() const { return m_choices; }
    // The place that shows the answer, 1 to 5; 0 when there is no question.
    int rightPlace() const { return question() ? m_rightPlace : 0; }

    // Answers the question with the choice at `place`, 1 to 5 from the top:
    // true when it is the answer, which the score counts. Nothing when there is
    // no question, the question has had its answer, or there is no such place.
    [[nodiscard]] std::optional<bool> answer(int place);
    // Moves on to the next question and draws its choices, unless they were
    // drawn ahead; false when the one before was the last, and the quiz is over.
    bool next();
    // The next question and its choices, drawn now (the same draw that next()
    // would make), so that its screen can have their pictures ready before it
    // shows them; nothing after the last question.
    struct Upcoming {
        const Question* question = nullptr;
        std::array<std::optional<Choice>, choiceCount> choices {};
        int rightPlace = 0;
    };
    const Upcoming* drawAhead();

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
    // A kind's rows and the ids its choices are drawn from.
    struct Table {
        const QuizKind* kind = nullptr;
        std::vector<Question> rows;
        std::vector<int> candidates;
    };
    // A question to ask: a row of a table, and the cards its wrong choices lean toward.
    struct Asked {
        std::size_t table = 0;
        std::size_t row = 0;
        std::vector<int> leaning;
    };

    explicit QuizRun(Random& random);

    static Table loadTable(Database& shipped, const QuizKind& kind, bool vowels, bool sofits);
    void shuffle(std::vector<int>& values);
    // Shuffles the questions and draws the first one's choices.
    void askInRandomOrder();
    void drawChoices();
    // The review's draw: the cards leaned toward first, then the others shuffled.
    void drawLeaning(const Asked& asked);
    const Asked& current() const { return m_asked[static_cast<std::size_t>(m_order[m_position])]; }
    const Table& tableOf(const Asked& asked) const { return m_tables[asked.table]; }
    static const Question* rowOf(const Table& table, int id);
    // Whether two cards say the same, so that one may not stand for the other.
    static bool soundsAlike(int a, int b);

    Random* m_random;
    bool m_review = false;
    // A set's run draws the cards leaned toward in a fresh order each question.
    bool m_shuffleLeaning = false;
    std::vector<Table> m_tables;
    std::vector<Asked> m_asked;
    std::vector<int> m_order; // positions in m_asked, in the order asked
    std::size_t m_position = 0; // in m_order
    std::array<std::optional<Choice>, choiceCount> m_choices {};
    int m_rightPlace = 0; // 1 to 5
    bool m_answered = false;
    std::optional<Upcoming> m_upcoming;
    int m_score = 0;
    int m_seconds = 0;
    MissedCards m_missed;
};

}
