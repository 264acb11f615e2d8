/*
 * Feeds lists of ids to MissedCards one by one and compares what it keeps with what add() reported
 * as accepted.
 */
#include "quiz/MissedCards.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillora::testing {
namespace {

// Each card once, in the order first missed; what is no card's id is left out.
TEST(MissedCards, KeepsEachCardOnceInTheOrderMissed)
{
    struct Case {
        std::vector<int> added;
        std::vector<int> kept;
    };
    // The last row tries both ends of the range: 1 and 40 are kept, while 0, 41 and -3 are dropped
    // without disturbing the order.
    const Case cases[] = {
        { {}, {} },
        { { 5, 2, 40 }, { 5, 2, 40 } },
        { { 5, 2, 5, 2, 7 }, { 5, 2, 7 } },
        { { 0, 1, 41, -3, 40 }, { 1, 40 } },
    };
    for (const Case& c : cases) {
        MissedCards missed;
        std::vector<int> accepted;
        for (int id : c.added) {
            if (missed.add(id))
                accepted.push_back(id);
        }
        EXPECT_EQ(missed.ids(), c.kept);
        EXPECT_EQ(accepted, c.kept) << "add() says whether the card was counted";
        EXPECT_EQ(missed.size(), c.kept.size());
        EXPECT_EQ(missed.empty(), c.kept.empty());
    }
}

}
}
