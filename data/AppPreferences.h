#pragma once

#include "data/KeyValueStore.h"
#include "data/StoreValue.h"
#include "platform/core/Folder.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quillora {

// The app's preferences in their one category, "app": the current screen, the
// audio button choice and the counters of the outreach features (the keys are
// in data/SettingsKeys.h). Every write is on the disk when it returns.
class AppPreferences {
public:
    static constexpr std::string_view category = "app";
    // The category is part of the file's name; no other category exists.
    static constexpr std::string_view fileName = "AppPreferences.app.db";

    explicit AppPreferences(const Folder& documents);

    // The stored text of a key of "app"; nothing for a key never written.
    [[nodiscard]] std::optional<std::string> read(std::string_view key) const;

    // The stored value as a number, with its fraction; nothing when absent or
    // not a number. Whole numbers that are counted or compared go through readInteger.
    [[nodiscard]] std::optional<double> readNumber(std::string_view key) const;

    // The stored value as a whole number from `min` to `max`; anything else that
    // is stored counts as absent, with one line in the debug log.
    [[nodiscard]] std::optional<std::int64_t> readInteger(std::string_view key, std::int64_t min,
                                                          std::int64_t max) const;

    // Writes each pair into "app" at once, in order. False when any of them did
    // not reach the file.
    [[nodiscard]] bool write(std::initializer_list<std::pair<std::string_view, StoreValue>> pairs);
    [[nodiscard]] bool write(std::string_view key, const StoreValue& value);

private:
    KeyValueStore m_store;
};

}
