#pragma once

#include "data/ProgressRows.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

class ProgressStore;

// The cards a learner is likeliest to have forgotten, for a review when no
// card is due: ordered by the recall FsrsScheduler predicts for them at a
// moment, the lowest first.
struct CardRecall {
    // `cards` ordered by their predicted recall at `now`, lowest first, at most
    // `limit` of them; cards of equal recall keep their order.
    [[nodiscard]] static std::vector<CardMemory> lowestFirst(std::vector<CardMemory> cards, ProgressTime now, int limit);

    // The cards of the store with a memory state (of one kind, or of all),
    // lowest recall first; nothing when the store could not be read.
    [[nodiscard]] static std::optional<std::vector<CardMemory>> lowest(const ProgressStore& store, ProgressTime now, int limit,
        std::optional<std::string_view> kind = {});
};

}
