#pragma once

#include "quiz/MissedCards.h"

#include <cstdint>
#include <optional>

namespace quillora {

class SettingsStore;
struct QuizKind;

// A finished quiz on its way from the quiz to the result screen. The quiz
// hands it over in memory, with its kind, its score and its time as it
// counted them, and the result screen shows, counts and shares that and
// nothing else: the store is shared with other copies of the app and may
// refuse a write, so what it holds once the result comes in need not be this
// quiz's. The quiz still stores `currentQuizResult` and `currentQuizTime`,
// which the rest of the app reads as the last result.
struct FinishedQuiz {
    std::optional<std::int64_t> seconds;
    // As the quiz counted it, not rounded.
    std::optional<double> percentage;
    // The percentage rounded up to a whole score; absent with the percentage.
    std::optional<std::int64_t> score;
    // Nothing when no quiz was handed over; the review's own for a review.
    const QuizKind* kind = nullptr;
    // The cards answered wrongly, in the order missed; only this result shows them.
    MissedCards missed;

    // The quiz just ended. A part that no quiz could produce (a percentage
    // outside 0 to 100, a time below 0 or beyond QuizStatistics::longestQuiz)
    // is absent, with one line in the debug log.
    [[nodiscard]] static FinishedQuiz of(const QuizKind& kind, double percentage, std::int64_t seconds, MissedCards missed);

    // Stores the result as the last one; false when it did not reach the store.
    [[nodiscard]] bool store(SettingsStore& settings) const;
};

}
