#pragma once

#include "data/Record.h"
#include "data/SqlValue.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace quillora {

// What kind of trouble a failed call met, from SQLite's result code. Only
// Damaged says that the file's bytes cannot serve; every other kind is a passing
// or outside trouble that setting the file aside would not mend, and would turn
// into lost data.
enum class DatabaseFault {
    Damaged,    // SQLITE_NOTADB or SQLITE_CORRUPT: not a database, or malformed
    Busy,       // SQLITE_BUSY or SQLITE_LOCKED: another connection kept the file past the busy time-out
    Full,       // SQLITE_FULL: no room left on the disk
    ReadOnly,   // SQLITE_READONLY, SQLITE_PERM or SQLITE_AUTH: the file or its folder may not be written
    CannotOpen, // SQLITE_CANTOPEN, no path, or something other than a regular file at the path
    Io,         // SQLITE_IOERR: the device failed, or a write went past a file-size limit
    Statement,  // anything else: the statement itself, a constraint, memory
};

std::string_view toString(DatabaseFault fault);

// One failure, as reported to a failure sink.
struct DatabaseFailure {
    // SQLite's extended result code; SQLITE_CANTOPEN when the path was refused
    // before SQLite saw it.
    int code = 0;
    DatabaseFault fault = DatabaseFault::Statement;
    // What happened, in words, with the statement when there was one; without the path.
    std::string message;

    bool isDamage() const { return fault == DatabaseFault::Damaged; }
};

// The kind of failure a result code stands for.
DatabaseFault faultOf(int resultCode);

// An identifier (table or column name) in double quotes, with its own double
// quotes doubled, for the names that a statement cannot take as parameters.
// Only names of our own, or of the shipped file's schema, ever go through it.
std::string quotedIdentifier(std::string_view name);

enum class OpenMode {
    ReadOnly,        // the shipped file, which lives where nothing may be written
    ReadWrite,       // a file that must already exist, such as the working copy
    ReadWriteCreate, // a file made on first use, such as a settings store
};

// One connection to an SQLite file, closed when it goes. A screen opens its own
// in its create step and drops it when it leaves; nothing keeps one for the
// whole run. Every failure is returned and reported once, with the file's path,
// SQLite's own message and the kind of failure; none is thrown.
//
// Several connections, in this process or another copy of the app, may use one
// file: each waits up to busyTimeoutMs for the others' locks before a statement
// fails as busy, so that they take turns instead of failing.
class Database {
public:
    // Where failures are reported. Left empty, they go to the debug log; a caller
    // that folds a failure into a line of its own passes a sink instead.
    using FailureSink = std::function<void(const DatabaseFailure& failure)>;

    // How long a statement waits for another connection's lock. Long enough for
    // any write of ours to finish, short enough to leave the app responsive.
    static constexpr int busyTimeoutMs = 5000;

    // Opens the file and checks that it is a database. A file that is not one
    // (SQLite opens anything) fails here rather than at the first statement.
    // A path where something other than a regular file lies (a folder, a FIFO)
    // is refused before SQLite sees it, since SQLite would block on a FIFO.
    // `waitMs` is how long its statements, the checks of this open among them,
    // wait for another connection's lock: a caller that tries again later
    // waits less than busyTimeoutMs.
    [[nodiscard]] static std::optional<Database> open(const std::filesystem::path& path, OpenMode mode,
                                                      FailureSink onFailure = {}, int waitMs = busyTimeoutMs);

    // A read-only connection to a file that was set aside as damaged, to take
    // from it what can still be read. SQLite's own relaxed reading (writable_schema)
    // lets the schema be read although the file is shorter than its header says
    // or a table's root page is gone, so that the tables on intact pages can
    // still be queried; the connection can write nothing. Every row it gives
    // must be checked before it is used.
    [[nodiscard]] static std::optional<Database> openDamaged(const std::filesystem::path& path,
                                                             FailureSink onFailure = {});

    // A database that lives in memory only, for a store whose file cannot be made.
    [[nodiscard]] static std::optional<Database> openInMemory(FailureSink onFailure = {});

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Runs exactly one statement, with its `?` parameters bound in order, and
    // gives the rows it produced (none for statements other than SELECT).
    // Text holding a second statement is refused unrun.
    [[nodiscard]] std::optional<std::vector<Record>> query(std::string_view sql,
                                                           std::initializer_list<SqlValue> parameters = {});

    // As query, for statements whose rows are of no interest.
    [[nodiscard]] bool execute(std::string_view sql, std::initializer_list<SqlValue> parameters = {});

    // Makes a copy in memory of the database held in `bytes` readable on this
    // connection as the schema `schema` ("shipped.Cards"). The copy has no file
    // (the shipped file may live inside a package, where it has no path), so
    // nothing done to it reaches any file. It is writable only so that a
    // transaction that writes to the other schemas may take all their locks.
    [[nodiscard]] bool attachCopy(std::string_view schema, std::string_view bytes);

    const std::filesystem::path& path() const { return m_path; }

    // Whether SQLite opened the file for reading only: one it may not write,
    // or a connection opened read-only.
    bool isReadOnly() const;

    // Sends later failures to `onFailure`, or to the debug log when it is empty.
    void setFailureSink(FailureSink onFailure) { m_onFailure = std::move(onFailure); }
    // How long this connection's statements wait for another's lock, in place
    // of busyTimeoutMs: a writer that tries again later waits less each time.
    void setBusyTimeout(int ms);

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    Database(std::unique_ptr<sqlite3, Closer> handle, std::filesystem::path path, FailureSink onFailure);

    static std::optional<Database> openWith(const std::filesystem::path& path, OpenMode mode, bool relaxedSchema,
                                            FailureSink onFailure, int waitMs = busyTimeoutMs);

    void reportFailure(int code, std::string_view what, std::string_view sql) const;

    std::unique_ptr<sqlite3, Closer> m_handle;
    std::filesystem::path m_path;
    FailureSink m_onFailure;
};

}
