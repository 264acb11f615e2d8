#pragma once

#include <cstdint>
#include <optional>

namespace quillora {

class SettingsStore;
struct QuizKind;

// A finished quiz on its way from the quiz to the result screen, which learn of
// it only through the store: `currentQuizResult` (the score in percent, with
// its fraction), `currentQuizTime` (whole seconds) and `quizType`. The quiz
// stores it; the result screen reads it back once, and every part is checked
// there: what no finished quiz could have left reads as absent, with one line
// in the debug log.
struct FinishedQuiz {
    std::optional<std::int64_t> seconds;
    // As the quiz stored it, not rounded.
    std::optional<double> percentage;
    // The percentage rounded up to a whole score; absent with the percentage.
    std::optional<std::int64_t> score;
    // Nothing for a kind the app does not know; the review's own for a review.
    const QuizKind* kind = nullptr;

    // Stores the quiz just ended; false when it did not reach the store.
    [[nodiscard]] static bool store(SettingsStore& settings, double percentage, int seconds);
    [[nodiscard]] static FinishedQuiz read(const SettingsStore& settings);
};

}
