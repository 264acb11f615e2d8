#pragma once

#include "data/KeyValueStore.h"

namespace quillora {

// The learner's practice and quiz choices and the values one screen hands to
// the next (the keys are in data/SettingsKeys.h), in a store file of its own.
// Every save is on the disk when it returns; nothing is saved on exit.
class SettingsStore : private KeyValueStore {
public:
    static constexpr std::string_view fileName = "SettingsStore.db";

    // `clock` paces the tries at a file that another connection held; it outlives the store.
    explicit SettingsStore(const Folder& documents, const Clock* clock = nullptr)
        : KeyValueStore(documents, fileName, clock)
    {
    }

    using KeyValueStore::read;
    using KeyValueStore::readInteger;
    using KeyValueStore::readNumber;

    // Stores each pair at once, in order. False when any of them did not reach the file.
    [[nodiscard]] bool save(std::initializer_list<std::pair<std::string_view, StoreValue>> pairs) { return write(pairs); }
    [[nodiscard]] bool save(std::string_view key, const StoreValue& value) { return write(key, value); }
};

}
