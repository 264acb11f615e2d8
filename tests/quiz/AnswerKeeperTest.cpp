#include "data/ProgressStore.h"
#include "platform/core/Folder.h"
#include "quiz/AnswerKeeper.h"
#include "quiz/AnswerRating.h"
#include "quiz/CardRecall.h"
#include "quiz/FsrsScheduler.h"
#include "quiz/QuizKind.h"
#include "quiz/StoredMemory.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quillora::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const WallClock::TimePoint kMonday = sys_days { 2026y / March / 2 } + 8h;

// A quiz's keeper on a store of its own, its clock and date moved by the test.
struct Keeping {
    TempFolder folder;
    DiskFolder documents { folder.path() };
    ProgressStore store { documents };
    VirtualClock clock;
    VirtualWallClock wall { clock, kMonday };
    const QuizKind& kind = *QuizKind::named("NAME QUIZ");
};

// Each answer's row carries its moment, its time from the question shown and
// its quiz; the card's state is the scheduler's, from the rating of the answer.
TEST(AnswerKeeper, EachAnswerIsKeptWithItsTimeAndTheStateTheSchedulerGives)
{
    Keeping k;
    k.clock.set(5000);
    AnswerKeeper keeper(k.store, k.wall, k.kind, 22);
    keeper.start(k.clock.now());
    ASSERT_TRUE(keeper.quizId());

    // Card 3 right at once (Good); card 8 wrong (Again); card 3 again, two
    // days on, right after a long wait (Hard).
    k.clock.set(6200);
    EXPECT_TRUE(keeper.keep(k.kind, 3, 3, true, k.clock.now()));
    k.clock.set(7200);
    keeper.questionShown(k.clock.now());
    k.clock.set(9700);
    EXPECT_TRUE(keeper.keep(k.kind, 8, 5, false, k.clock.now()));
    k.wall.shift(days(2));
    k.clock.set(10700);
    keeper.questionShown(k.clock.now());
    k.clock.set(10700 + 12500);
    EXPECT_TRUE(keeper.keep(k.kind, 3, 3, true, k.clock.now()));

    const std::string name(k.kind.name);
    const auto at = [](Millis clock, days shifted) { return kMonday + milliseconds(clock) + shifted; };
    const std::int64_t quiz = *keeper.quizId();
    EXPECT_EQ(k.store.answersOf(quiz), (std::vector<AnswerRow> {
                                           { at(6200, days(0)), name, quiz, 3, 3, true, 1200ms },
                                           { at(9700, days(0)), name, quiz, 8, 5, false, 2500ms },
                                           { at(23200, days(2)), name, quiz, 3, 3, true, 12500ms },
                                       }));

    MemoryState three = FsrsScheduler::review({}, Rating::Good, at(6200, days(0)));
    three = FsrsScheduler::review(three, Rating::Hard, at(23200, days(2)));
    const MemoryState eight = FsrsScheduler::review({}, Rating::Again, at(9700, days(0)));
    EXPECT_EQ(k.store.memories(), (std::vector<CardMemory> { withState({ 3, name }, three), withState({ 8, name }, eight) }));
    EXPECT_EQ(AnswerRating::of(true, 12500ms), Rating::Hard) << "the case the third answer stands for";
}

// A quiz quit midway keeps what it kept and is never finished; one ended is.
TEST(AnswerKeeper, OnlyAQuizThatEndsCountsAmongTheFinished)
{
    Keeping k;
    AnswerKeeper quit(k.store, k.wall, k.kind, 22);
    quit.start(0);
    EXPECT_TRUE(quit.keep(k.kind, 1, 1, true, 100));
    AnswerKeeper ended(k.store, k.wall, k.kind, 22);
    ended.start(0);
    EXPECT_TRUE(ended.keep(k.kind, 2, 4, false, 100));
    ended.finish();
    ASSERT_NE(quit.quizId(), ended.quizId());
    EXPECT_EQ(k.store.answersOf(*quit.quizId())->size(), 1u);
    const auto scores = k.store.recentScores(k.kind.name, 30);
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->size(), 1u);
    EXPECT_EQ(scores->front().quizId, *ended.quizId());
    EXPECT_EQ(scores->front().right, 0);
}

// When no card is due, the cards likeliest forgotten come first: a card of
// low stability long unreviewed before a stable one seen yesterday.
TEST(CardRecall, TheLowestPredictedRecallComesFirst)
{
    const std::string kind = "CHARACTER QUIZ";
    auto card = [&](int id, std::initializer_list<std::pair<Rating, days>> reviews) {
        MemoryState state;
        for (auto [rating, after] : reviews)
            state = FsrsScheduler::review(state, rating, kMonday + after);
        return withState({ id, kind }, state);
    };
    const std::vector<CardMemory> cards {
        card(1, { { Rating::Good, days(0) }, { Rating::Good, days(3) }, { Rating::Good, days(12) } }),
        card(2, { { Rating::Again, days(0) } }),
        card(3, { { Rating::Good, days(0) } }),
        card(4, { { Rating::Again, days(0) }, { Rating::Again, days(1) } }),
    };
    const auto now = kMonday + days(13);
    std::vector<std::pair<double, int>> expected;
    for (const CardMemory& c : cards)
        expected.emplace_back(FsrsScheduler::retrievability(memoryStateOf(c), now), c.card);
    std::sort(expected.begin(), expected.end());

    std::vector<int> ranked;
    for (const CardMemory& c : CardRecall::lowestFirst(cards, now, 10))
        ranked.push_back(c.card);
    std::vector<int> byRecall;
    for (auto [recall, id] : expected)
        byRecall.push_back(id);
    EXPECT_EQ(ranked, byRecall);
    EXPECT_EQ(ranked.back(), 1) << "the card reviewed yesterday with the most stability";
    EXPECT_EQ(CardRecall::lowestFirst(cards, now, 2).size(), 2u);
    EXPECT_EQ(CardRecall::lowestFirst(cards, now, 2).front().card, ranked.front());

    // The same, read from a store.
    Keeping k;
    AnswerKeeper keeper(k.store, k.wall, *QuizKind::named(kind), 22);
    keeper.start(0);
    EXPECT_TRUE(keeper.keep(*QuizKind::named(kind), 6, 6, true, 0));
    k.wall.shift(days(1));
    EXPECT_TRUE(keeper.keep(*QuizKind::named(kind), 7, 2, false, 0));
    const auto lowest = CardRecall::lowest(k.store, kMonday + days(2), 5);
    ASSERT_TRUE(lowest);
    ASSERT_EQ(lowest->size(), 2u);
    EXPECT_EQ(lowest->front().card, 7) << "a lapse yesterday is likelier forgotten than a first Good the day before";
}

}
}
