#pragma once

namespace quillora {

// How well a card was remembered at one review, in FSRS's four grades. The
// numbers are FSRS's own (1 to 4): its formulas use them as they are.
enum class Rating {
    Again = 1, // forgotten: a lapse
    Hard = 2, // remembered with serious difficulty
    Good = 3, // remembered
    Easy = 4, // remembered without effort
};

}
