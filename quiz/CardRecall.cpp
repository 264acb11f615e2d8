/*
 * Ranks cards by the recall FsrsScheduler predicts: lowest reads them from the store, and
 * lowestFirst scores, sorts and cuts the list.
 */
#include "quiz/CardRecall.h"

#include "data/ProgressStore.h"
#include "quiz/FsrsScheduler.h"
#include "quiz/StoredMemory.h"

#include <algorithm>
#include <utility>

namespace quillora {

std::vector<CardMemory> CardRecall::lowestFirst(std::vector<CardMemory> cards, ProgressTime now, int limit)
{
    std::vector<std::pair<double, CardMemory>> ranked;
    ranked.reserve(cards.size());
    for (CardMemory& card : cards) {
        // Worked out once per card, and before the move below may empty it. A new card, or one
        // whose state is out of bounds, gets 0 and so ranks first.
        const double recall = FsrsScheduler::retrievability(memoryStateOf(card), now);
        ranked.emplace_back(recall, std::move(card));
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CardMemory> lowest;
    // A negative limit becomes 0 before the cast; as a size_t, -1 would be huge and keep every
    // card.
    const std::size_t kept = std::min(ranked.size(), static_cast<std::size_t>(std::max(limit, 0)));
    lowest.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        lowest.push_back(std::move(ranked[i].second));
    return lowest;
}

std::optional<std::vector<CardMemory>> CardRecall::lowest(const ProgressStore& store, ProgressTime now, int limit,
    std::optional<std::string_view> kind)
{
    std::optional<std::vector<CardMemory>> cards = store.memories(kind);
    if (!cards)
        return std::nullopt;
    return lowestFirst(std::move(*cards), now, limit);
}

}
