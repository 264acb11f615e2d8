/*
 * Checks how an answer's correctness and time turn into a rating, a negative time included,
 * through direct calls to AnswerRating::of.
 */
#include "quiz/AnswerRating.h"
#include "tests/quiz/PrintRating.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;

TEST(AnswerRating, WrongIsAgainRightIsGoodAndRightAfterAHesitationIsHard)
{
    struct Case {
        bool right;
        std::chrono::milliseconds time;
        Rating rating;
    };
    // For a right answer exactly 10 s is still Good and one millisecond more is Hard, so the limit
    // itself belongs to Good.
    const Case cases[] = {
        { false, 300ms, Rating::Again },
        { false, 4s, Rating::Again },
        { false, 60s, Rating::Again },
        { true, 0ms, Rating::Good },
        { true, 400ms, Rating::Good },
        { true, 4s, Rating::Good },
        { true, 10s, Rating::Good },
        { true, 10001ms, Rating::Hard },
        { true, 90s, Rating::Hard },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerRating::of(c.right, c.time), c.rating) << c.right << " after " << c.time.count() << " ms";
}

TEST(AnswerRating, ARightAnswerTimedBeforeItsQuestionIsGoodWithALogLine)
{
    // Must exist before the calls below, because it is searched for what they log.
    log::LogCapture capture;
    EXPECT_EQ(AnswerRating::of(true, -5s), Rating::Good);
    EXPECT_EQ(AnswerRating::of(false, -5s), Rating::Again);
    EXPECT_TRUE(capture.contains("answerRating")) << capture.text();
}

}
}
