#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace quillora {

// The rows of the learner's progress as the progress store keeps and gives
// them back. A kind is the name of a quiz kind ("NAME QUIZ"); a card is its id
// as the content database names it (1 to 40). Times are UTC and kept in whole
// milliseconds.
using ProgressTime = std::chrono::system_clock::time_point;

// One answer of a quiz.
struct AnswerRow {
    ProgressTime answeredAt {};
    // The kind the card was asked in.
    std::string kind;
    std::int64_t quizId = 0;
    int asked = 0;
    int chosen = 0;
    bool right = false;
    // From the question drawn to the answer.
    std::chrono::milliseconds answerTime {0};

    friend bool operator==(const AnswerRow&, const AnswerRow&) = default;
};

// What the scheduler knows of one card in one kind: its memory state.
struct CardMemory {
    int card = 0;
    std::string kind;
    double stability = 0.0;
    double difficulty = 0.0;
    ProgressTime lastReview {};
    ProgressTime due {};
    int reviews = 0;
    int lapses = 0;

    friend bool operator==(const CardMemory&, const CardMemory&) = default;
};

// How often one card was asked in one kind, and answered right.
struct CardTally {
    int card = 0;
    std::string kind;
    int answers = 0;
    int right = 0;

    friend bool operator==(const CardTally&, const CardTally&) = default;
};

// A card asked and the card wrongly chosen for it, and how often.
struct ConfusedPair {
    int asked = 0;
    int chosen = 0;
    int times = 0;

    friend bool operator==(const ConfusedPair&, const ConfusedPair&) = default;
};

// One finished quiz: its questions and the answers it kept.
struct QuizScore {
    std::int64_t quizId = 0;
    ProgressTime startedAt {};
    int questions = 0;
    int answers = 0;
    int right = 0;

    // Right answers in percent of the questions, as the result screen counts
    // them; 0 for a quiz of no questions.
    double percentage() const { return questions > 0 ? right * 100.0 / questions : 0.0; }

    friend bool operator==(const QuizScore&, const QuizScore&) = default;
};

}
