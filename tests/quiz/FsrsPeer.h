#pragma once

#include "quiz/MemoryState.h"
#include "quiz/Rating.h"

#include <string>
#include <vector>

namespace quillora::testing {

// One card's answers, from the moment it was made.
struct ReviewHistory {
    struct Review {
        MemoryState::TimePoint at;
        Rating rating = Rating::Good;
    };
    std::string name;
    MemoryState::TimePoint start;
    std::vector<Review> reviews;
};

// What ts-fsrs says of a card after one review.
struct PeerStep {
    double stability = 0.0;
    double difficulty = 0.0;
    int scheduledDays = 0;
    MemoryState::TimePoint due;
    int reviews = 0;
    int lapses = 0;
    // The predicted recall three whole days after the review.
    double recallLater = 0.0;
};

struct PeerAnswer {
    std::string version;
    // One list of steps per history, in order.
    std::vector<std::vector<PeerStep>> histories;
};

// ts-fsrs, installed by npm ci into the build tree, run by Node.js on the
// given histories through tests/quiz/fsrs-peer/schedule.js. Any failure (no
// Node.js, no ts-fsrs, a reply that is not what the script prints) fails the
// calling test with the reason.
PeerAnswer runFsrsPeer(const std::vector<ReviewHistory>& histories);

inline constexpr int peerProbeDays = 3;

}
