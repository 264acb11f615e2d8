#pragma once

#include "data/Database.h"
#include "platform/core/Clock.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// Why a store's file cannot serve.
struct StoreProblem {
    bool damaged = false; // the file itself: set it aside
    std::string reason;
    bool foreign = false; // another program's file: nothing of it is carried into the fresh one
    bool busy = false;    // another connection held the file past the busy time-out: it may serve later
};

// The connection a store of the documents folder works on: its file when that
// serves, else a database in memory that lasts for the run.
struct StoreConnection {
    std::optional<Database> database;
    bool persistent = false;
    // In memory because another connection held the file: worth another try.
    bool fileBusy = false;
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
// taken as a fresh one and the log says so. `triedAgainWhenBusy` only words
// that line for a file another connection held, which the caller tries again.
[[nodiscard]] StoreConnection openStoreFile(const std::filesystem::path& folder, std::string_view name,
                                            const PrepareStore& prepare, const CarryStore& carry = {},
                                            bool triedAgainWhenBusy = false);

// What a store kept in memory while its file was held, as it went into the file.
struct StoreMerge {
    int carried = 0;               // values the file lacked, which it now holds
    std::vector<std::string> kept; // what the file held already, and keeps as it was
};

// Takes what the run kept in memory (`from`) into the store's file (`to`) once
// the file serves again. The run wrote without having read the file, so what
// the file holds stays as it is: a default written at start-up or a count
// begun from nothing must not replace the learner's. Gives nothing when the
// file could not take it, in which case the file is as it was.
using MergeStore = std::function<std::optional<StoreMerge>(Database& from, Database& to)>;

// A store's connection, opened by openStoreFile at the first read or write and
// not when the store is made: start-up makes the stores before the splash is
// on screen and uses none of them until after it.
//
// A store with a `merge` whose file another connection held at that first
// open tries the file again on a read or write, at most once every
// retryAfterMs by `clock`, each time waiting only retryWaitMs for the lock, so
// that the window never stops for the full busy time-out again. Once the file
// serves, the run's values go into it by `merge` and the store works on the
// file. A store in memory for any other reason, or without a `merge`, stays
// there for the run.
class StoreFile {
public:
    static constexpr Millis retryAfterMs = 1000;
    static constexpr int retryWaitMs = 20;

    // `clock` outlives the store; without one the system's steady clock is read.
    StoreFile(const std::filesystem::path& folder, std::string_view name, PrepareStore prepare, CarryStore carry = {},
              MergeStore merge = {}, const Clock* clock = nullptr)
        : m_folder(folder)
        , m_name(name)
        , m_prepare(std::move(prepare))
        , m_carry(std::move(carry))
        , m_merge(std::move(merge))
        , m_clock(clock)
    {
    }

    // The connection, after another try at the file when one is due; null
    // only when not even a database in memory could be made.
    Database* database() const;
    // Whether writes reach the file (false for the stand-in in memory). Asking
    // never tries the file again, so a write's answer is about its own connection.
    bool isPersistent() const
    {
        openOnFirstUse();
        return m_connection.persistent;
    }
    const std::string& name() const { return m_name; }

private:
    void openOnFirstUse() const;
    void tryFileAgain() const;
    Millis now() const;

    // The documents folder's place on disk; empty when it has none.
    std::filesystem::path m_folder;
    std::string m_name;
    PrepareStore m_prepare;
    CarryStore m_carry;
    MergeStore m_merge;
    const Clock* m_clock;
    // Reading runs a statement on the connection, which SQLite does not count
    // as a change of the store; opening on first use, or going back to the
    // file, is not one either.
    mutable StoreConnection m_connection;
    mutable bool m_opened = false;
    // When the file was last tried.
    mutable Millis m_triedAt = 0;
};

}
