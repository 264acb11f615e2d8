/*
 * Checks bandOf, which turns counts of answers and right answers into a band, and accuracyOf,
 * which turns a list of tallies into one entry per card.
 */
#include "quiz/CardAccuracy.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillora {
namespace {

TEST(CardAccuracy, BandsBeginAtHalfAndAtFourInFive)
{
    struct Case {
        int answers;
        int right;
        AccuracyBand band;
    };
    // The rows stand on both sides of each limit: 49 of 100 is Weak but 1 of 2 is Fair; 79 of 100
    // is Fair but 4 of 5 is Strong.
    const Case cases[] = {
        { 0, 0, AccuracyBand::Unasked },
        { 1, 0, AccuracyBand::Weak },
        { 3, 1, AccuracyBand::Weak },
        { 100, 49, AccuracyBand::Weak },
        { 2, 1, AccuracyBand::Fair },
        { 3, 2, AccuracyBand::Fair },
        { 100, 79, AccuracyBand::Fair },
        { 5, 4, AccuracyBand::Strong },
        { 1, 1, AccuracyBand::Strong },
        { 1000000, 800000, AccuracyBand::Strong },
    };
    for (const Case& c : cases)
        EXPECT_EQ(bandOf(c.answers, c.right), c.band) << c.right << " of " << c.answers;
}

TEST(CardAccuracy, GivesEveryCardInIdOrderWithTheTalliesOfItsKindOnly)
{
    const std::vector<CardTally> tallies {
        { 4, "CHARACTER QUIZ", 3, 0 },
        { 4, "NAME QUIZ", 2, 2 },
        { 8, "CHARACTER QUIZ", 3, 2 },
        { 40, "CHARACTER QUIZ", 5, 5 },
        { 41, "CHARACTER QUIZ", 1, 1 }, // no card's
        { 0, "CHARACTER QUIZ", 1, 0 },
    };
    const std::vector<CardAccuracy> cards = accuracyOf(tallies, "CHARACTER QUIZ");
    // A wrong size ends the test here, because the lines below index up to cards[39].
    ASSERT_EQ(cards.size(), 40u);
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i].card, static_cast<int>(i) + 1);
    EXPECT_EQ(cards[3], (CardAccuracy { 4, 3, 0, AccuracyBand::Weak }));
    EXPECT_EQ(cards[7], (CardAccuracy { 8, 3, 2, AccuracyBand::Fair }));
    EXPECT_EQ(cards[39], (CardAccuracy { 40, 5, 5, AccuracyBand::Strong }));
    EXPECT_EQ(cards[0], (CardAccuracy { 1, 0, 0, AccuracyBand::Unasked }));
    // Adding up both kinds for card 4 would give 2 right of 5, which is Weak; kept apart they are
    // 0 of 3 and 2 of 2.
    EXPECT_EQ(accuracyOf(tallies, "NAME QUIZ")[3], (CardAccuracy { 4, 2, 2, AccuracyBand::Strong }));
}

}
}
