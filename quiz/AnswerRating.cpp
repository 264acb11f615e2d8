#include "quiz/AnswerRating.h"

#include "platform/core/Log.h"

#include <string>

namespace quillora {

Rating AnswerRating::of(bool right, std::chrono::milliseconds answerTime)
{
    if (!right)
        return Rating::Again;
    if (answerTime < std::chrono::milliseconds::zero()) {
        // A clock set back between question and answer; the answer still counts.
        log::debug("answerRating", "an answer time of " + std::to_string(answerTime.count()) + " ms is before its question; rated as a plain right answer");
        return Rating::Good;
    }
    return answerTime > hesitation ? Rating::Hard : Rating::Good;
}

}
