#include "data/ProgressStore.h"
#include "platform/core/Folder.h"
#include "platform/core/Log.h"
#include "quiz/CardRecall.h"
#include "quiz/QuizKind.h"
#include "quiz/ReviewPlan.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quillora::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const ProgressTime kMonday = sys_days { 2026y / March / 2 } + 8h;

const QuizKind& kind(std::string_view name)
{
    return *QuizKind::named(name);
}

// The cards confused with the one asked, from both sides of each wrong answer,
// each as the card whose picture answers it.
TEST(ReviewPlan, TheCardsLeanedTowardAreThoseConfusedWithTheOneAskedMostOftenFirst)
{
    struct Case {
        const char* name;
        const char* kind;
        int card;
        std::vector<ConfusedPair> pairs;
        std::vector<int> leaning;
    };
    const Case cases[] = {
        { "none confused", "CHARACTER QUIZ", 4, { { 2, 3, 5 } }, {} },
        { "chosen for it", "CHARACTER QUIZ", 4, { { 4, 20, 2 }, { 4, 9, 3 } }, { 9, 20 } },
        { "it chosen for another", "NAME QUIZ", 4, { { 20, 4, 1 } }, { 20 } },
        { "both sides add up", "NAME QUIZ", 4, { { 4, 20, 1 }, { 20, 4, 2 }, { 4, 9, 2 } }, { 20, 9 } },
        { "equals by the lower card", "NAME QUIZ", 4, { { 4, 20, 1 }, { 4, 9, 1 }, { 12, 4, 1 } }, { 9, 12, 20 } },
        // In the pronunciation quiz 36 is answered by 11's picture: a card
        // that took 11's place was confused with 36, and 36 itself stands as 11.
        { "a shared answer", "PRONUNCIATION QUIZ", 36, { { 36, 17, 2 }, { 5, 11, 1 } }, { 17, 5 } },
        { "its answer's own card", "PRONUNCIATION QUIZ", 11, { { 36, 5, 1 }, { 5, 11, 3 } }, { 5 } },
        { "a card that shares the answer is no confusion", "PRONUNCIATION QUIZ", 24, { { 31, 23, 4 }, { 24, 25, 1 } }, { 25 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReviewPlan::leaningFor(kind(c.kind), c.card, c.pairs), c.leaning);
    }
}

// A store of the test's own, answers kept with a plain schedule: a right
// answer is next due two days on, a wrong one a day on.
struct Progress {
    TempFolder folder;
    DiskFolder documents { folder.path() };
    ProgressStore store { documents };

    void answer(std::string_view kind, int asked, int chosen, ProgressTime at)
    {
        const std::int64_t quiz = store.beginQuiz(kind, 1, at).value();
        const bool right = asked == chosen;
        ASSERT_TRUE(store.keep({ at, std::string(kind), quiz, asked, chosen, right, 1s }, [&](const CardMemory& before) {
            CardMemory after = before;
            after.stability = right ? 3.0 : 0.5;
            after.difficulty = 5.0;
            after.lastReview = at;
            after.due = at + (right ? 48h : 24h);
            after.reviews = before.reviews + 1;
            return after;
        }));
    }
};

std::vector<std::pair<std::string, int>> asked(const ReviewPlan& plan)
{
    std::vector<std::pair<std::string, int>> found;
    for (const ReviewPlan::Item& item : plan.items)
        found.emplace_back(item.kind->name, item.card);
    return found;
}

TEST(ReviewPlan, NoCardEverAnsweredGivesAnEmptyPlan)
{
    Progress p;
    const std::optional<ReviewPlan> plan = ReviewPlan::read(p.store, kMonday);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->empty());
    EXPECT_FALSE(plan->due);
}

// The cards due, across kinds, the most overdue first, each with the cards
// confused with it in its own kind; a card not due is not asked while any is.
// The choices of a kind come from the groups the learner has met in it.
TEST(ReviewPlan, TheCardsDueAcrossKindsMostOverdueFirstWithTheirConfusions)
{
    Progress p;
    p.answer("NAME QUIZ", 7, 9, kMonday); // due Tuesday 8:00
    p.answer("CHARACTER QUIZ", 7, 7, kMonday + 1h); // due Wednesday
    p.answer("CHARACTER QUIZ", 3, 20, kMonday + 2h); // due Tuesday 10:00
    p.answer("PRONUNCIATION QUIZ", 36, 14, kMonday + 30min); // due Tuesday 8:30
    p.answer("CHARACTER QUIZ", 20, 3, kMonday + 3h); // due Tuesday 11:00
    p.answer("NAME QUIZ", 25, 25, kMonday + 4h); // due Wednesday

    struct Case {
        ProgressTime at;
        bool due;
        std::vector<std::pair<std::string, int>> asked;
    };
    const Case cases[] = {
        // None due yet: every card, the lowest predicted recall first.
        { kMonday + 5h, false, {} },
        { kMonday + 24h + 9min, true, { { "NAME QUIZ", 7 } } },
        { kMonday + 27h, true, { { "NAME QUIZ", 7 }, { "PRONUNCIATION QUIZ", 36 }, { "CHARACTER QUIZ", 3 }, { "CHARACTER QUIZ", 20 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.time_since_epoch().count());
        const std::optional<ReviewPlan> plan = ReviewPlan::read(p.store, c.at);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->due, c.due);
        if (c.due) {
            EXPECT_EQ(asked(*plan), c.asked);
        } else {
            const std::optional<std::vector<CardMemory>> ranked = CardRecall::lowest(p.store, c.at, ReviewPlan::longest);
            ASSERT_TRUE(ranked);
            std::vector<std::pair<std::string, int>> lowest;
            for (const CardMemory& card : *ranked)
                lowest.emplace_back(card.kind, card.card);
            EXPECT_EQ(lowest.size(), 6u);
            EXPECT_EQ(asked(*plan), lowest);
        }
    }

    const ReviewPlan plan = ReviewPlan::read(p.store, kMonday + 27h).value();
    EXPECT_EQ(plan.items[0].leaning, (std::vector<int> { 9 }));
    // 36 is answered by 11's picture in the pronunciation quiz.
    EXPECT_EQ(plan.items[1].leaning, (std::vector<int> { 14 }));
    // 3 and 20 were taken for each other, and only in the character quiz.
    EXPECT_EQ(plan.items[2].leaning, (std::vector<int> { 20 }));
    EXPECT_EQ(plan.items[3].leaning, (std::vector<int> { 3 }));
    EXPECT_EQ(plan.groupsOf(kind("CHARACTER QUIZ")), (ReviewPlan::Groups { false, false }));
    EXPECT_EQ(plan.groupsOf(kind("NAME QUIZ")), (ReviewPlan::Groups { true, false }));
    EXPECT_EQ(plan.groupsOf(kind("PRONUNCIATION QUIZ")), (ReviewPlan::Groups { false, true }));
}

// However many are due, a review asks twenty, the most overdue; a card kept
// under a kind the app does not know is left out with a line in the log.
TEST(ReviewPlan, AtMostTwentyAndOnlyKindsTheAppKnows)
{
    Progress p;
    // Every card missed in two kinds, so all 44 are due a day on.
    for (int card = 1; card <= 22; ++card) {
        p.answer("CHARACTER QUIZ", card, card % 22 + 1, kMonday + minutes(card));
        p.answer("NAME QUIZ", card, card % 22 + 1, kMonday + minutes(card) + 30s);
    }
    p.answer("SPELLING QUIZ", 5, 6, kMonday - 1h);
    log::LogCapture log;
    const ReviewPlan plan = ReviewPlan::read(p.store, kMonday + 48h).value();
    ASSERT_EQ(plan.items.size(), static_cast<std::size_t>(ReviewPlan::longest));
    EXPECT_TRUE(log.contains("\"SPELLING QUIZ\", which is no quiz kind")) << log.text();
    // Card by card, each kind in its turn, as the answers were given.
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        EXPECT_EQ(plan.items[i].card, static_cast<int>(i / 2) + 1) << i;
        EXPECT_EQ(plan.items[i].kind->name, i % 2 == 0 ? "CHARACTER QUIZ" : "NAME QUIZ") << i;
    }
}

}
}
