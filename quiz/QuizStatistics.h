#pragma once

#include <cstdint>
#include <optional>

namespace quillora {

class Database;

// One row of Results: the statistics of one kind of quiz, whole numbers. The
// result screen adds each finished quiz to its kind's row; the statistics
// screen reads the three rows.
struct QuizStatistics {
    std::int64_t attempts = 0;
    std::int64_t totalTime = 0;  // seconds
    std::int64_t avgResult = 0;  // percent
    std::int64_t avgTime = 0;    // seconds
    std::int64_t bestResult = 0; // percent
    // Seconds; none when not known (a working copy that gained the column
    // after more than one quiz), until the next quiz sets it.
    std::optional<std::int64_t> bestTime = 0;
    bool operator==(const QuizStatistics&) const = default;

    // A finished quiz as it enters the statistics.
    struct Quiz {
        std::int64_t score = 0; // percent, rounded up
        std::int64_t seconds = 0;
    };

    // A stored time beyond this (over thirty years) is taken for damage.
    static constexpr std::int64_t longestQuiz = 1'000'000'000;

    // The whole percent that a quiz's percentage is shown and counted as:
    // rounded up. Nothing for what no quiz could score (below 0, above 100,
    // not a number).
    [[nodiscard]] static std::optional<std::int64_t> scoreOf(double percentage);

    // The Results row of that Id, read with one bound SELECT. Nothing when the
    // statement fails or the row is missing or holds anything but whole numbers
    // from 0 up (logged), but for a best time that is none.
    [[nodiscard]] static std::optional<QuizStatistics> read(Database& workingCopy, std::int64_t rowId);

    // The row with the quiz added. Nothing when a sum would not fit.
    [[nodiscard]] std::optional<QuizStatistics> folded(Quiz quiz) const;

    // Adds the quiz to the row: reads it, then sets its six columns one
    // statement each, all in one transaction, so that a crash or a kill at any
    // moment leaves the row wholly as it was or wholly updated. Gives the row as
    // it was read; nothing when the quiz was not counted (logged).
    //
    // A quiz that carries its `number` has it join CountedQuizzes in the same
    // transaction, and one whose number is there already is not counted again:
    // `already`, when given, says so (the row read is still given).
    [[nodiscard]] static std::optional<QuizStatistics> record(Database& workingCopy, std::int64_t rowId, Quiz quiz,
        std::optional<std::int64_t> number = std::nullopt, bool* already = nullptr);
};

}
