#pragma once

#include "data/ProgressRows.h"
#include "quiz/MemoryState.h"

namespace quillora {

// A card's memory state as the scheduler takes it, from the row the progress
// store keeps, and back.
inline MemoryState memoryStateOf(const CardMemory& stored)
{
    return MemoryState { stored.stability, stored.difficulty, stored.lastReview, stored.due, stored.reviews, stored.lapses };
}

inline CardMemory withState(CardMemory stored, const MemoryState& state)
{
    stored.stability = state.stability;
    stored.difficulty = state.difficulty;
    stored.lastReview = state.lastReview;
    stored.due = state.due;
    stored.reviews = state.reviews;
    stored.lapses = state.lapses;
    return stored;
}

}
