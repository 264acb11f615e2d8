#pragma once

#include "data/Database.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// Why a store's file cannot serve.
struct StoreProblem {
    bool damaged = false; // the file itself: set it aside
    std::string reason;
    bool foreign = false; // another program's file: nothing of it is carried into the fresh one
};

// The connection a store of the documents folder works on: its file when that
// serves, else a database in memory that lasts for the run.
struct StoreConnection {
    std::optional<Database> database;
    bool persistent = false;
};

// Opens the SQLite file `name` of the folder at `folder` for a store of the
// app, under the rules every store follows. A file that cannot serve (not a
// database, damaged, or of another form by `prepare`) is kept aside under a new
// name, the debug log says so, and a fresh file takes its place. A file that
// is only in trouble (a lock held past the busy time-out, a full disk, an I/O
// error, no right to write, something other than a file at its name) is left
// as it is; then, as when no folder is known, the store works in memory for
// the run, `prepare` making its tables there too.
//
// `prepare` makes the store's tables and checks their form. It gives nothing
// when the file serves, and a problem otherwise; a problem without a reason
// stands for one of its statements that failed, and SQLite's word on that
// failure decides whether the file is damaged.
using PrepareStore = std::function<std::optional<StoreProblem>(Database& database)>;

// Carries what can still be read of a damaged store file that was set aside
// (`from`, a connection that reads past the damage and writes nothing) into the
// fresh file (`to`), checking every value on the way. Gives how many came over.
using CarryStore = std::function<int(Database& from, Database& to)>;

// A file that was set aside as damaged, not as another program's, has what
// `carry` can read of it carried into the fresh file, and the log's line says
// how many values came over. An empty file, whose values are all gone, is
// taken as a fresh one and the log says so.
[[nodiscard]] StoreConnection openStoreFile(const std::filesystem::path& folder, std::string_view name,
                                            const PrepareStore& prepare, const CarryStore& carry = {});

// A store's connection, opened by openStoreFile at the first read or write and
// not when the store is made: start-up makes the stores before the splash is
// on screen and uses none of them until after it.
class StoreFile {
public:
    StoreFile(const std::filesystem::path& folder, std::string_view name, PrepareStore prepare, CarryStore carry = {})
        : m_folder(folder)
        , m_name(name)
        , m_prepare(std::move(prepare))
        , m_carry(std::move(carry))
    {
    }

    // The connection; null only when not even a database in memory could be made.
    Database* database() const;
    // Whether writes reach the file (false for the stand-in in memory).
    bool isPersistent() const
    {
        (void)database();
        return m_connection.persistent;
    }
    const std::string& name() const { return m_name; }

private:
    // The documents folder's place on disk; empty when it has none.
    std::filesystem::path m_folder;
    std::string m_name;
    PrepareStore m_prepare;
    CarryStore m_carry;
    // Reading runs a statement on the connection, which SQLite does not count
    // as a change of the store; opening on first use is not one either.
    mutable StoreConnection m_connection;
    mutable bool m_opened = false;
};

}
