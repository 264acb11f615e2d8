#pragma once

#include "quiz/MemoryState.h"
#include "quiz/Rating.h"

#include <chrono>

namespace quillora {

// Schedules a card's next review by FSRS-6, the open-spaced-repetition
// project's model of memory, with these options:
//
// - the 21 default weights of FSRS-6 (those ts-fsrs 5.4.2 ships), untrained;
// - a desired retention of 0.9: a card is due when its predicted recall has
//   fallen to 90 %;
// - a longest interval of 36500 days;
// - no fuzz: the same answers at the same times give the same due times;
// - no short-term (same-day) steps: every answer schedules the card whole days
//   ahead, and a review on the day of the one before counts 0 days elapsed
//   (which leaves the stability of a remembered card as it was). The quiz's
//   sessions ask a card when its kind's turn comes, not minutes after a miss,
//   and a card missed today is still found the same day as the one of lowest
//   predicted recall.
//
// Days elapsed between two reviews are counted as calendar days in UTC, as
// FSRS's weights were fitted: a review late on Monday and one early on Tuesday
// are one day apart. The predicted recall, which only orders cards, uses the
// exact time elapsed instead.
//
// Nothing here reads a clock: the caller passes the moment of the answer.
class FsrsScheduler {
public:
    using TimePoint = MemoryState::TimePoint;

    static constexpr double desiredRetention = 0.9;
    static constexpr int maximumIntervalDays = 36500;

    // The card's state after an answer rated `rating` at `now`: new stability
    // and difficulty, the review counted (and the lapse, for Again on a card
    // seen before), and the next due time whole days after `now`.
    [[nodiscard]] static MemoryState review(const MemoryState& state, Rating rating, TimePoint now);

    // The predicted probability, from 0 to 1, that the learner recalls the card
    // at `now`; 0 for a card never reviewed.
    [[nodiscard]] static double retrievability(const MemoryState& state, TimePoint now);

    // The whole days from the last review to the due time.
    [[nodiscard]] static int intervalDays(const MemoryState& state);
};

}
