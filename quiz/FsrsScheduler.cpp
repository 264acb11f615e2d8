#include "quiz/FsrsScheduler.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace quillora {
namespace {

using Days = std::chrono::duration<double, std::ratio<86400>>;

// FSRS-6's default weights, w0 to w20, by what each one shapes:
constexpr std::array<double, 21> w {
    // w0-w3: the stability after a first review rated Again, Hard, Good, Easy.
    0.212, 1.2931, 2.3065, 8.2956,
    // w4-w5: the difficulty after a first review, and how it falls with the rating.
    6.4133, 0.8334,
    // w6: how far one rating moves the difficulty; w7: the pull back toward
    // the difficulty of a first Easy.
    3.0194, 0.001,
    // w8-w10: the growth of stability on a recall: its scale, its fall as the
    // stability grows, its rise as the recall was less likely.
    1.8722, 0.1666, 0.796,
    // w11-w14: the stability after a lapse: its scale, and the weight of the
    // difficulty, of the stability before, and of the recall that was likely.
    1.4835, 0.0614, 0.2629, 1.6483,
    // w15: the growth on Hard, w16 on Easy, as factors of the growth on Good.
    0.6014, 1.8729,
    // w17-w19: same-day reviews; unused since short-term steps are off, except
    // that a lapse may not raise the stability.
    0.5425, 0.0912, 0.0658,
    // w20: the decay of the forgetting curve.
    0.1542,
};

constexpr double minimumStability = 0.001;
constexpr double maximumStability = 36500.0;
constexpr double minimumDifficulty = 1.0;
constexpr double maximumDifficulty = 10.0;

// The forgetting curve R(t, S) = (1 + factor * t / S) ^ decay, with the factor
// chosen so that R(S, S) = 0.9 whatever the decay.
double decay() { return -w[20]; }
double curveFactor() { return std::pow(0.9, 1.0 / decay()) - 1.0; }

double recallAfter(double elapsedDays, double stability)
{
    return std::pow(1.0 + curveFactor() * elapsedDays / stability, decay());
}

double weight(Rating rating) { return static_cast<double>(rating); }

double firstStability(Rating rating)
{
    return w[static_cast<std::size_t>(rating) - 1];
}

// Unclamped, as the pull of every later difficulty uses it.
double firstDifficulty(Rating rating)
{
    return w[4] - std::exp(w[5] * (weight(rating) - 1.0)) + 1.0;
}

double nextDifficulty(double difficulty, Rating rating)
{
    // The step shrinks as the difficulty nears 10, so it never overshoots.
    const double step = -w[6] * (weight(rating) - 3.0);
    const double moved = difficulty + step * (maximumDifficulty - difficulty) / 9.0;
    const double pulled = w[7] * firstDifficulty(Rating::Easy) + (1.0 - w[7]) * moved;
    return std::clamp(pulled, minimumDifficulty, maximumDifficulty);
}

double stabilityAfterRecall(double difficulty, double stability, double recall, Rating rating)
{
    const double hardFactor = rating == Rating::Hard ? w[15] : 1.0;
    const double easyFactor = rating == Rating::Easy ? w[16] : 1.0;
    const double growth = std::exp(w[8]) * (11.0 - difficulty) * std::pow(stability, -w[9])
        * (std::exp(w[10] * (1.0 - recall)) - 1.0) * hardFactor * easyFactor;
    return stability * (1.0 + growth);
}

double stabilityAfterLapse(double difficulty, double stability, double recall)
{
    const double relearnt = w[11] * std::pow(difficulty, -w[12]) * (std::pow(stability + 1.0, w[13]) - 1.0)
        * std::exp(w[14] * (1.0 - recall));
    // With same-day steps the bound is S / e^(w17 * w18); without them it is S.
    return std::min(relearnt, stability);
}

double nextStability(const MemoryState& state, double recall, Rating rating)
{
    const double next = rating == Rating::Again
        ? stabilityAfterLapse(state.difficulty, state.stability, recall)
        : stabilityAfterRecall(state.difficulty, state.stability, recall, rating);
    return std::clamp(next, minimumStability, maximumStability);
}

// The days until the recall falls to the desired retention, whole and within
// bounds.
int intervalFor(double stability)
{
    const double days = stability / curveFactor() * (std::pow(FsrsScheduler::desiredRetention, 1.0 / decay()) - 1.0);
    return std::clamp(static_cast<int>(std::lround(days)), 1, FsrsScheduler::maximumIntervalDays);
}

// The interval of `rating`, among those all four ratings would give: a better
// rating never waits less than a day longer than a worse one, and Again never
// longer than Hard.
int orderedInterval(const std::array<double, 4>& stabilities, Rating rating)
{
    int again = intervalFor(stabilities[0]);
    int hard = intervalFor(stabilities[1]);
    int good = intervalFor(stabilities[2]);
    int easy = intervalFor(stabilities[3]);
    again = std::min(again, hard);
    hard = std::max(hard, again + 1);
    good = std::max(good, hard + 1);
    easy = std::max(easy, good + 1);
    const std::array<int, 4> intervals { again, hard, good, easy };
    return intervals[static_cast<std::size_t>(rating) - 1];
}

bool isRating(Rating rating)
{
    return rating >= Rating::Again && rating <= Rating::Easy;
}

// A stored state that no review could have produced, as a damaged store might
// hand back.
bool isSound(const MemoryState& state)
{
    return std::isfinite(state.stability) && state.stability >= minimumStability && state.stability <= maximumStability
        && std::isfinite(state.difficulty) && state.difficulty >= minimumDifficulty && state.difficulty <= maximumDifficulty;
}

// Calendar days in UTC from one review to the next.
int calendarDaysBetween(FsrsScheduler::TimePoint from, FsrsScheduler::TimePoint to)
{
    const auto fromDay = std::chrono::floor<std::chrono::days>(from);
    const auto toDay = std::chrono::floor<std::chrono::days>(to);
    return static_cast<int>((toDay - fromDay).count());
}

std::string secondsText(FsrsScheduler::TimePoint time)
{
    return std::to_string(std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count());
}

}

MemoryState FsrsScheduler::review(const MemoryState& state, Rating rating, TimePoint now)
{
    if (!isRating(rating)) {
        log::debug("fsrsScheduler", "rating " + std::to_string(static_cast<int>(rating)) + " is none of Again, Hard, Good, Easy; the answer is not counted");
        return state;
    }
    const bool seen = !state.isNew() && isSound(state);
    if (!state.isNew() && !seen)
        log::debug("fsrsScheduler", "a stored stability of " + std::to_string(state.stability) + " and difficulty of " + std::to_string(state.difficulty) + " are out of bounds; the card starts over as at its first review");

    std::array<double, 4> stabilities {};
    double difficulty = 0.0;
    if (!seen) {
        for (Rating each : { Rating::Again, Rating::Hard, Rating::Good, Rating::Easy })
            stabilities[static_cast<std::size_t>(each) - 1] = firstStability(each);
        difficulty = std::clamp(firstDifficulty(rating), minimumDifficulty, maximumDifficulty);
    } else {
        int elapsed = calendarDaysBetween(state.lastReview, now);
        if (elapsed < 0) {
            log::debug("fsrsScheduler", "an answer at " + secondsText(now) + " s comes before the last review at " + secondsText(state.lastReview) + " s; counted as the same day");
            elapsed = 0;
        }
        const double recall = recallAfter(elapsed, state.stability);
        for (Rating each : { Rating::Again, Rating::Hard, Rating::Good, Rating::Easy })
            stabilities[static_cast<std::size_t>(each) - 1] = nextStability(state, recall, each);
        difficulty = nextDifficulty(state.difficulty, rating);
    }

    MemoryState next = state;
    next.stability = stabilities[static_cast<std::size_t>(rating) - 1];
    next.difficulty = difficulty;
    next.lastReview = now;
    next.due = now + std::chrono::days(orderedInterval(stabilities, rating));
    next.reviews = state.reviews + 1;
    if (seen && rating == Rating::Again)
        ++next.lapses;
    return next;
}

double FsrsScheduler::retrievability(const MemoryState& state, TimePoint now)
{
    if (state.isNew() || !isSound(state))
        return 0.0;
    const double elapsed = std::max(0.0, std::chrono::duration_cast<Days>(now - state.lastReview).count());
    return recallAfter(elapsed, state.stability);
}

int FsrsScheduler::intervalDays(const MemoryState& state)
{
    return static_cast<int>(std::chrono::floor<std::chrono::days>(state.due - state.lastReview).count());
}

}
