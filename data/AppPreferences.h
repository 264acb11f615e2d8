#pragma once

#include "data/KeyValueStore.h"

namespace quillora {

// The app's preferences in their one category, "app": the current screen, the
// audio button choice and the counters of the outreach features (the keys are
// in data/SettingsKeys.h). Every write is on the disk when it returns.
class AppPreferences : private KeyValueStore {
public:
    static constexpr std::string_view category = "app";
    // The category is part of the file's name; no other category exists.
    static constexpr std::string_view fileName = "AppPreferences.app.db";

    // `clock` paces the tries at a file that another connection held; it outlives the store.
    explicit AppPreferences(const Folder& documents, const Clock* clock = nullptr)
        : KeyValueStore(documents, fileName, clock)
    {
    }

    using KeyValueStore::read;
    using KeyValueStore::readInteger;
    using KeyValueStore::readNumber;
    // Into "app", at once.
    using KeyValueStore::write;
};

}
