#pragma once

#include <cmath>
#include <optional>
#include <string_view>

namespace quillora {

// The value of `key` in SettingsStore or AppPreferences as a whole number from
// `low` to `high`: nothing when it is absent, not a number, fractional or out
// of range. The practice reads every stored number through here, so that a
// damaged value is never taken for a choice.
template<typename Store>
[[nodiscard]] std::optional<int> storedWholeNumber(const Store& store, std::string_view key, int low, int high)
{
    const std::optional<double> number = store.readNumber(key);
    if (!number || *number < low || *number > high || std::trunc(*number) != *number)
        return std::nullopt;
    return static_cast<int>(*number);
}

}
