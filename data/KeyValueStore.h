#pragma once

#include "data/Database.h"
#include "data/StoreValue.h"
#include "platform/core/Folder.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// A persistent map from key to text in an SQLite file of the documents folder,
// the storage behind SettingsStore and AppPreferences. Every write is one
// statement, committed and on the disk before the call returns, so a value
// survives the app being killed right after it was written.
//
// A file that cannot serve (not a database, damaged, a table of another form)
// is kept aside under a new name, the debug log says so, and the store starts
// empty so that the app still starts. When no file can be made at all, the
// store lives in memory for this run.
class KeyValueStore {
public:
    KeyValueStore(const Folder& documents, std::string_view fileName);

    // The value of a key; nothing when it was never written or cannot be read.
    [[nodiscard]] std::optional<std::string> read(std::string_view key) const;

    // Writes one key at once; false when it did not reach the file.
    [[nodiscard]] bool write(std::string_view key, const StoreValue& value);

    // Whether values reach a file (false for the in-memory stand-in).
    bool isPersistent() const { return m_persistent; }

private:
    std::optional<Database> openFile(const std::filesystem::path& path);

    std::string m_name;
    // Reading runs a statement on the connection, which SQLite does not count
    // as a change of the store.
    mutable std::optional<Database> m_database;
    bool m_persistent = false;
};

}
