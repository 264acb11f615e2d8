#pragma once

#include <chrono>

namespace quillora {

// What the scheduler knows of one card's place in the learner's memory: a plain
// value that the progress store keeps per card and kind, and hands back to
// FsrsScheduler with each new answer.
//
// A card never reviewed has no stability or difficulty yet (both 0) and no
// last review; the scheduler tells it apart by `reviews`, which counts every
// answer it has rated.
struct MemoryState {
    using TimePoint = std::chrono::system_clock::time_point;

    // Days until the predicted recall falls to 90 %.
    double stability = 0.0;
    // From 1 (easy to keep) to 10 (hard to keep).
    double difficulty = 0.0;
    TimePoint lastReview {};
    // When the next review is wanted: the last review plus the interval.
    TimePoint due {};
    int reviews = 0;
    // Reviews rated Again after the first one.
    int lapses = 0;

    bool isNew() const { return reviews == 0; }

    friend bool operator==(const MemoryState&, const MemoryState&) = default;
};

}
