#pragma once

#include "quiz/Rating.h"

#include <chrono>

namespace quillora {

// The rating a quiz answer gives its card: wrong is Again, right is Good, and
// right after a long hesitation is Hard. A quick right answer is only Good: the
// quiz's stopwatch makes every learner hurry, and one choice in five is a lucky
// guess that can be quick too, so speed is no proof that recall was easy.
//
// `answerTime` runs from the question drawn to the choice tapped.
struct AnswerRating {
    // Longer than any recording of a card takes to play and the eye to run
    // down the five choices.
    static constexpr std::chrono::milliseconds hesitation { 10'000 };

    [[nodiscard]] static Rating of(bool right, std::chrono::milliseconds answerTime);
};

}
