#pragma once

#include "data/ProgressRows.h"

#include <optional>
#include <vector>

namespace quillora {

class ProgressStore;

// The learner's weakest cards, for the "My weak letters" set: the cards of
// lowest predicted recall at a moment, a card answered in several kinds
// counted by its weakest kind, the weakest first.
struct WeakCards {
    static constexpr int fewest = 5;
    static constexpr int most = 8;

    // From `fewest` to `most` cards. While fewer than `fewest` cards were ever
    // answered, the letters never answered fill the set up, in id order: a card
    // not yet met is one the learner cannot be said to know, and the letters
    // are what every learner meets first. Nothing when the store could not be
    // read (the store has logged why).
    [[nodiscard]] static std::optional<std::vector<int>> read(const ProgressStore& store, ProgressTime now);
};

}
