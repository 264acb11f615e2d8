/*
 * Builds the set in two passes over one ranking from the progress store: the first keeps each card
 * where it first appears, the second tops a short list up with unanswered letters.
 */
#include "quiz/WeakCards.h"

#include "quiz/CardRecall.h"

#include <algorithm>
#include <limits>

namespace quillora {

namespace {

constexpr int kFirstLetter = 1;
constexpr int kLastLetter = 22;

}

std::optional<std::vector<int>> WeakCards::read(const ProgressStore& store, ProgressTime now)
{
    // Every memory, so that a card's weakest kind decides where it stands.
    std::optional<std::vector<CardMemory>> ranked = CardRecall::lowest(store, now, std::numeric_limits<int>::max());
    if (!ranked)
        return std::nullopt;
    std::vector<int> weak;
    for (const CardMemory& memory : *ranked) {
        if (static_cast<int>(weak.size()) == most)
            break;
        if (std::find(weak.begin(), weak.end(), memory.card) == weak.end())
            weak.push_back(memory.card);
    }
    // With memories of cards 3, 3 and 25 only, the first pass leaves 3 and 25, and this one adds
    // 1, 2 and 4.
    for (int id = kFirstLetter; id <= kLastLetter && static_cast<int>(weak.size()) < fewest; ++id) {
        const bool answered = std::any_of(ranked->begin(), ranked->end(), [id](const CardMemory& memory) { return memory.card == id; });
        if (!answered)
            weak.push_back(id);
    }
    return weak;
}

}
