/*
 * Checks the scheduler in two ways: against ts-fsrs, step by step over whole review histories, and
 * against fixed expectations that hold without it. The histories are written by hand or drawn at
 * random, and expectAgreement runs each of them through both implementations. The scheduler keeps
 * no card itself: review takes a state and returns the next one, so the tests pass each result on
 * to the following call.
 */
#include "quiz/FsrsScheduler.h"
#include "tests/quiz/FsrsPeer.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace quillora::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using TimePoint = MemoryState::TimePoint;

// A Monday morning in UTC; every history starts here or later.
const TimePoint monday = sys_days { 2026y / March / 2 } + 8h;

// Reviews made `gap` after one another, the first `gap` after the card was made.
struct Step {
    // Nanoseconds, so that minutes, hours and days in the lists below all convert without a cast.
    nanoseconds gap;
    Rating rating;
};

// Each gap is added to the time of the review before it, so gaps of 0 s, 2 days and 10 days give
// reviews on days 0, 2 and 12.
ReviewHistory historyOf(std::string name, TimePoint start, std::initializer_list<Step> steps)
{
    ReviewHistory history { .name = std::move(name), .start = start, .reviews = {} };
    TimePoint at = start;
    for (const Step& step : steps) {
        // The clock's own tick may be coarser than a nanosecond, and such a conversion has to be
        // asked for.
        at += duration_cast<system_clock::duration>(step.gap);
        history.reviews.push_back({ at, step.rating });
    }
    return history;
}

constexpr Rating again = Rating::Again;
constexpr Rating hard = Rating::Hard;
constexpr Rating good = Rating::Good;
constexpr Rating easy = Rating::Easy;

// The cases that matter, each a history of its own.
std::vector<ReviewHistory> namedHistories()
{
    std::vector<ReviewHistory> list;
    for (Rating first : { again, hard, good, easy })
        list.push_back(historyOf("first review rated " + std::to_string(static_cast<int>(first)), monday, { { 1min, first } }));
    list.push_back(historyOf("a lapse after two recalls, then relearnt", monday,
        { { 0s, good }, { days(2), good }, { days(10), again }, { days(1), good }, { days(3), good } }));
    list.push_back(historyOf("lapses again and again", monday,
        { { 0s, again }, { days(1), again }, { days(1), again }, { days(2), again }, { days(5), good } }));
    list.push_back(historyOf("Hard after a lapse", monday,
        { { 0s, good }, { days(3), good }, { days(8), again }, { days(1), hard }, { days(2), hard }, { days(4), good } }));
    list.push_back(historyOf("long gaps: a year, ten years, then a lapse after thirty", monday,
        { { 0s, good }, { days(400), good }, { days(3650), good }, { days(11000), again }, { days(2), good } }));
    list.push_back(historyOf("same-day reviews", monday,
        { { 0s, good }, { 2h, good }, { 3h, again }, { 5min, good }, { 1h, easy }, { days(1), good }, { 30min, hard } }));
    // The start is 23:50, so the second review falls at 00:10 on 3 March and the third at 23:10 on
    // that same day: twenty minutes cross a day boundary and twenty-three hours do not.
    list.push_back(historyOf("across midnight in UTC: twenty minutes are a day", sys_days { 2026y / March / 2 } + 23h + 50min,
        { { 0s, good }, { 20min, good }, { 23h, good } }));
    list.push_back(historyOf("a run of Easy up to the longest interval", monday,
        { { 0s, easy }, { days(8), easy }, { days(60), easy }, { days(400), easy }, { days(2500), easy }, { days(15000), easy }, { days(36500), easy } }));
    list.push_back(historyOf("a run of Hard pushes the difficulty toward 10", monday,
        { { 0s, hard }, { days(1), hard }, { days(2), hard }, { days(3), hard }, { days(4), hard }, { days(5), hard }, { days(6), hard }, { days(8), hard } }));
    list.push_back(historyOf("reviewed early, then late", monday,
        { { 0s, good }, { days(1), good }, { days(1), good }, { days(90), good }, { days(1), easy } }));
    return list;
}

// Random ratings at random gaps, a third of them on the same day. The gaps
// stay short enough for the last due time to be held by a system_clock time
// point (nanoseconds up to the year 2262).
std::vector<ReviewHistory> randomHistories(int count, std::uint64_t seed)
{
    // The fixed seed makes a failing history come back on the next run. The order of the draws is
    // part of that: adding, removing or moving one changes every history after it.
    std::mt19937_64 engine(seed);
    std::uniform_int_distribution<int> length(1, 25);
    std::uniform_int_distribution<int> rating(1, 4);
    std::uniform_int_distribution<int> kindOfGap(0, 5);
    std::uniform_int_distribution<long long> withinDay(0, 24LL * 3600 * 1000 - 1);
    std::uniform_int_distribution<int> fewDays(1, 14);
    // The upper bounds keep dates within the clock's range. At worst 24 gaps of almost 1501 days
    // end about 99 years after March 2026, and an interval of 36500 days from there ends around
    // 2224. Redo this sum before raising the length or the gap.
    std::uniform_int_distribution<int> manyDays(15, 1500);
    std::vector<ReviewHistory> list;
    for (int i = 0; i < count; ++i) {
        ReviewHistory history { .name = "random history " + std::to_string(i), .start = monday + milliseconds(withinDay(engine)), .reviews = {} };
        TimePoint at = history.start;
        const int reviews = length(engine);
        for (int r = 0; r < reviews; ++r) {
            const int kind = kindOfGap(engine);
            // Kinds 0 and 1 give a gap under four hours, kinds 2 to 4 one to fourteen days and
            // part of a day, and kind 5 fifteen to 1500 days and part of a day.
            const milliseconds gap = kind <= 1 ? milliseconds(withinDay(engine) / 6)
                : kind <= 4 ? days(fewDays(engine)) + milliseconds(withinDay(engine))
                            : days(manyDays(engine)) + milliseconds(withinDay(engine));
            // The first review comes less than an hour after the card was made; the gap drawn for
            // it above goes unused.
            at += r == 0 ? milliseconds(withinDay(engine) / 24) : gap;
            history.reviews.push_back({ at, static_cast<Rating>(rating(engine)) });
        }
        list.push_back(std::move(history));
    }
    return list;
}

// Stability spans 0.001 to 36500 days, so it is compared relative to its size
// above 1 and absolutely below; difficulty (1 to 10) and recall (0 to 1)
// absolutely.
constexpr double tolerance = 1e-6;

bool stabilityAgrees(double ours, double theirs)
{
    // At a stability of 36500 days a difference of 0.0365 days passes, while at 0.2 days only
    // 0.000001 does. A NaN on either side makes the comparison false and so fails.
    return std::abs(ours - theirs) <= tolerance * std::max(1.0, std::abs(theirs));
}

// Feeds every history to ours and to ts-fsrs and compares them after every
// review; each disagreement is reported with its history and step.
void expectAgreement(const std::vector<ReviewHistory>& histories)
{
    const PeerAnswer peer = runFsrsPeer(histories);
    // A peer that failed has no histories, so this returns before the loop can index into them. It
    // leaves only this function, which has to return void for that.
    ASSERT_EQ(peer.histories.size(), histories.size());
    for (std::size_t h = 0; h < histories.size(); ++h) {
        const ReviewHistory& history = histories[h];
        ASSERT_EQ(peer.histories[h].size(), history.reviews.size()) << history.name;
        // Each history starts from an empty state, the same one that stands for a card never
        // reviewed.
        MemoryState state;
        for (std::size_t r = 0; r < history.reviews.size(); ++r) {
            const ReviewHistory::Review& review = history.reviews[r];
            // Our own result is fed back in, not the peer's, so a small error in one step would
            // carry on into the later ones.
            state = FsrsScheduler::review(state, review.rating, review.at);
            const PeerStep& theirs = peer.histories[h][r];
            SCOPED_TRACE(history.name + ", review " + std::to_string(r + 1) + " rated " + std::to_string(static_cast<int>(review.rating)));
            EXPECT_PRED2(stabilityAgrees, state.stability, theirs.stability);
            EXPECT_NEAR(state.difficulty, theirs.difficulty, tolerance);
            EXPECT_EQ(FsrsScheduler::intervalDays(state), theirs.scheduledDays);
            // Only the UTC day of the due time has to match; a difference within the day passes.
            EXPECT_EQ(floor<days>(state.due), floor<days>(theirs.due));
            EXPECT_EQ(state.reviews, theirs.reviews);
            EXPECT_EQ(state.lapses, theirs.lapses);
            // peerProbeDays has to equal the number of days after which the script predicts its
            // recall, or the two sides answer different questions.
            EXPECT_NEAR(FsrsScheduler::retrievability(state, review.at + days(peerProbeDays)), theirs.recallLater, tolerance);
        }
    }
}

TEST(FsrsScheduler, ThePeerIsTsFsrsOnFsrs6)
{
    // The history is there only to get a reply; its steps are not looked at.
    const PeerAnswer peer = runFsrsPeer({ historyOf("one review", monday, { { 0s, good } }) });
    // Pins both the package and its algorithm, so that an update shows up here by name and not
    // only as differing numbers elsewhere.
    EXPECT_EQ(peer.version, "v5.4.2 using FSRS-6.0");
}

TEST(FsrsScheduler, AgreesWithTsFsrsOnTheCasesThatMatter)
{
    expectAgreement(namedHistories());
}

TEST(FsrsScheduler, AgreesWithTsFsrsOnTwoHundredRandomHistories)
{
    expectAgreement(randomHistories(200, 20260302));
}

// What ours must do whatever the peer says. A first Easy waits its stability
// (w3 = 8.2956 days) rounded, when its recall has fallen to 90 %; the first
// stabilities of Again, Hard and Good (0.212, 1.2931, 2.3065) round to 0, 1
// and 2 days, but each rating waits at least a day, and a day longer than the
// rating below it.
TEST(FsrsScheduler, AFirstReviewWaitsItsStabilityAndABetterRatingADayLongerThanAWorse)
{
    struct Case {
        Rating rating;
        int days;
    };
    // The minimum passes upward: Again goes from 0 to 1, which pushes Hard from 1 to 2, which
    // pushes Good from 2 to 3. Easy's 8 is already longer than Good's 3 and stays.
    const Case cases[] = { { again, 1 }, { hard, 2 }, { good, 3 }, { easy, 8 } };
    for (const Case& c : cases) {
        const MemoryState state = FsrsScheduler::review({}, c.rating, monday);
        SCOPED_TRACE(static_cast<int>(c.rating));
        EXPECT_EQ(FsrsScheduler::intervalDays(state), c.days);
        EXPECT_EQ(state.due, monday + days(c.days));
        EXPECT_EQ(state.lastReview, monday);
        EXPECT_EQ(state.reviews, 1);
        EXPECT_EQ(state.lapses, 0);
        // Stability is a fractional number of days, hence a duration of doubles in units of 86400
        // seconds. The cast cuts it to whole clock ticks, which the tolerance below allows for.
        const auto whenStable = monday + duration_cast<system_clock::duration>(duration<double, std::ratio<86400>>(state.stability));
        EXPECT_NEAR(FsrsScheduler::retrievability(state, whenStable), FsrsScheduler::desiredRetention, 1e-9);
        EXPECT_EQ(FsrsScheduler::retrievability(state, monday), 1.0);
    }
    // A card never reviewed has no recall at all, unlike one reviewed this very moment, which has
    // 1.
    EXPECT_EQ(FsrsScheduler::retrievability({}, monday), 0.0);
}

// The review quiz ranks cards by recall within a day, so the recall falls
// with every hour, not only at midnight.
TEST(FsrsScheduler, TheRecallFallsHourByHourAfterAMiss)
{
    const MemoryState missed = FsrsScheduler::review({}, again, monday);
    const double afterOneHour = FsrsScheduler::retrievability(missed, monday + 1h);
    const double afterFiveHours = FsrsScheduler::retrievability(missed, monday + 5h);
    // Counting elapsed time in whole days would give 1.0 at both times and fail here.
    EXPECT_LT(afterOneHour, 1.0);
    EXPECT_LT(afterFiveHours, afterOneHour);
}

TEST(FsrsScheduler, AStoredStateNoReviewCouldMakeStartsOverWithALogLine)
{
    struct Case {
        double stability;
        double difficulty;
    };
    // Each row spoils one value and leaves the other valid, so neither check can hide behind the
    // other. Difficulty is tried just outside its range of 1 to 10.
    const Case cases[] = { { 0.0, 5.0 }, { -3.0, 5.0 }, { NAN, 5.0 }, { 10.0, 0.5 }, { 10.0, 11.0 }, { INFINITY, 5.0 } };
    // The yardstick for a restart: a first review with the same rating at the same time, so that
    // even the due times must be equal.
    const MemoryState fresh = FsrsScheduler::review({}, good, monday + days(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stability) + ", " + std::to_string(c.difficulty));
        MemoryState damaged { .stability = c.stability, .difficulty = c.difficulty, .lastReview = monday, .due = monday, .reviews = 4, .lapses = 1 };
        // A new capture for each row, so that one row's log line cannot satisfy the next.
        log::LogCapture capture;
        const MemoryState next = FsrsScheduler::review(damaged, good, monday + days(3));
        EXPECT_TRUE(capture.contains("fsrsScheduler")) << capture.text();
        EXPECT_EQ(next.stability, fresh.stability);
        EXPECT_EQ(next.difficulty, fresh.difficulty);
        EXPECT_EQ(next.due, fresh.due);
        // Only the memory starts over. The counts are kept and go on from the stored 4 reviews and
        // 1 lapse.
        EXPECT_EQ(next.reviews, 5);
        EXPECT_EQ(next.lapses, 1);
        EXPECT_EQ(FsrsScheduler::retrievability(damaged, monday + days(1)), 0.0);
    }
}

TEST(FsrsScheduler, AnAnswerBeforeTheLastReviewCountsAsTheSameDayWithALogLine)
{
    const MemoryState first = FsrsScheduler::review({}, good, monday);
    log::LogCapture capture;
    const MemoryState earlier = FsrsScheduler::review(first, good, monday - days(2));
    // The same review with no time passed, which is what a negative gap should be reduced to.
    const MemoryState sameDay = FsrsScheduler::review(first, good, monday);
    EXPECT_TRUE(capture.contains("comes before the last review")) << capture.text();
    EXPECT_EQ(earlier.stability, sameDay.stability);
    EXPECT_EQ(earlier.difficulty, sameDay.difficulty);
    // The early answer still counts as a review.
    EXPECT_EQ(earlier.reviews, 2);
}

TEST(FsrsScheduler, ARatingOutsideTheFourIsNotCountedAndIsLogged)
{
    const MemoryState first = FsrsScheduler::review({}, good, monday);
    log::LogCapture capture;
    // Compares the whole state: neither the counts nor the last review or due time may move. The
    // ratings 7 and 0 lie on either side of the valid 1 to 4.
    EXPECT_EQ(FsrsScheduler::review(first, static_cast<Rating>(7), monday + days(1)), first);
    EXPECT_EQ(FsrsScheduler::review(first, static_cast<Rating>(0), monday + days(1)), first);
    EXPECT_TRUE(capture.contains("rating 7")) << capture.text();
}

}
}
