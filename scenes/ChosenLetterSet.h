#pragma once

#include "data/ProgressRows.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quillora {

struct AppContext;

// The cards of the letter set a settings screen stored under `key`, for the
// flash cards and the quiz: a family's own cards, or the learner's weak
// letters read from the progress at `now`. Nothing when no set is chosen, and
// nothing (with a line in the debug log under `source`) when the stored name
// is no set's or the progress cannot be read: the groups ticked apply then.
[[nodiscard]] std::optional<std::vector<int>> chosenLetterSet(const AppContext& app, std::string_view key, ProgressTime now,
    std::string_view source);

}
