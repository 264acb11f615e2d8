#pragma once

#include "data/Database.h"
#include "data/StoreFile.h"
#include "data/StoreValue.h"
#include "platform/core/Folder.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quillora {

// A persistent map from key to text in an SQLite file of the documents folder,
// the one class behind both of the app's stores, SettingsStore and
// AppPreferences, which differ only by their file and the word for a write. Every write is one
// statement, committed and on the disk before the call returns, so a value
// survives the app being killed right after it was written. Two copies of the
// app may share the file: their connections wait for each other's locks.
//
// A file that cannot serve (not a database, damaged, a table Entries of another
// form, another program's database) is kept aside under a new name, the debug
// log says so, and the store starts with what can still be read of a damaged
// file's entries, so that the app still starts and the learner's answers stay. A file that is only in trouble (a
// lock held past the busy time-out, a full disk, an I/O error, no right to
// write, something other than a file at its name) is left as it is; then, as
// when no file can be made at all, the store lives in memory for this run.
// Only a lock ends by itself: a file that another connection held is tried
// again now and then (see StoreFile), and once it serves it takes the keys of
// the run that it lacks and keeps every value it holds.
class KeyValueStore {
public:
    // `clock` paces the tries at a file that was held; it outlives the store.
    KeyValueStore(const Folder& documents, std::string_view fileName, const Clock* clock = nullptr);

    // The value of a key; nothing when it was never written or cannot be read.
    [[nodiscard]] std::optional<std::string> read(std::string_view key) const;

    // The stored value as a number, with its fraction; nothing when absent or
    // not a number.
    [[nodiscard]] std::optional<double> readNumber(std::string_view key) const;

    // The stored value as a whole number from `min` to `max`. A value that is
    // there but is no such number ("1e300", "4.5", "12abc") counts as absent,
    // and the debug log says so in one line. Counters and ids are read here,
    // never by converting readNumber.
    [[nodiscard]] std::optional<std::int64_t> readInteger(std::string_view key, std::int64_t min,
                                                          std::int64_t max) const;

    // Writes one key at once; false when it did not reach the file.
    [[nodiscard]] bool write(std::string_view key, const StoreValue& value);
    // Writes each pair at once, in order, all of them even when one fails.
    // False when any of them did not reach the file.
    [[nodiscard]] bool write(std::initializer_list<std::pair<std::string_view, StoreValue>> pairs);

    // Whether values reach a file (false for the stand-in in memory).
    bool isPersistent() const { return m_file.isPersistent(); }

private:
    // Makes the table Entries and checks its form.
    static std::optional<StoreProblem> prepare(Database& database);
    // Carries every entry of a damaged file that can still be read.
    static int carry(Database& from, Database& to);
    // Adds the run's entries whose keys the file lacks, in one transaction.
    static std::optional<StoreMerge> merge(Database& from, Database& to);

    StoreFile m_file;
};

}
