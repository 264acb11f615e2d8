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

// The learner's practice and quiz choices and the values one screen hands to
// the next (the keys are in data/SettingsKeys.h). Every save is on the disk when
// it returns; nothing is saved on exit.
class SettingsStore {
public:
    static constexpr std::string_view fileName = "SettingsStore.db";

    explicit SettingsStore(const Folder& documents);

    // The stored text; nothing for a key never written.
    [[nodiscard]] std::optional<std::string> read(std::string_view key) const;

    // The stored value as a number, with its fraction; nothing when absent or
    // not a number. Whole numbers that are counted or compared go through readInteger.
    [[nodiscard]] std::optional<double> readNumber(std::string_view key) const;

    // The stored value as a whole number from `min` to `max`; anything else that
    // is stored counts as absent, with one line in the debug log.
    [[nodiscard]] std::optional<std::int64_t> readInteger(std::string_view key, std::int64_t min,
                                                          std::int64_t max) const;

    // Stores each pair at once, in order. False when any of them did not reach the file.
    [[nodiscard]] bool save(std::initializer_list<std::pair<std::string_view, StoreValue>> pairs);
    [[nodiscard]] bool save(std::string_view key, const StoreValue& value);

private:
    KeyValueStore m_store;
};

}
