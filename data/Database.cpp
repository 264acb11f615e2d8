/*
 * Opens SQLite connections and runs single statements on them, turning results into rows of typed
 * values and errors into classified reports. The ways of opening all end in openWith, which
 * refuses unsuitable paths, configures the connection and reads the schema once before handing the
 * object out. From then on execute and attachCopy send their SQL through query, which prepares,
 * checks, binds and steps one statement. Failures end in report, which sorts the code with faultOf
 * and passes it to the caller's sink or the debug log, while the caller gets an empty optional or
 * false. The object owns its connection; a moved-from one has none and must not be queried.
 */
#include "data/Database.h"

#include "platform/core/Folder.h"
#include "platform/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

namespace quillora {

namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Goes to the sink or to the log, never to both. The sink is not given the path, so a caller that
// needs it must know it already.
void report(const Database::FailureSink& sink, const std::filesystem::path& path, int code, std::string message)
{
    const DatabaseFailure failure{code, faultOf(code), std::move(message)};
    if (sink)
        sink(failure);
    else
        log::debug(path.empty() ? "database" : path.string(), failure.message);
}

int openFlags(OpenMode mode)
{
    switch (mode) {
    case OpenMode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    // Without SQLITE_OPEN_CREATE a missing file is an error, rather than a new empty database that
    // would pass for the expected one.
    case OpenMode::ReadWrite:
        return SQLITE_OPEN_READWRITE;
    case OpenMode::ReadWriteCreate:
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    assert(false && "unknown open mode");
    // With asserts compiled out, an unknown mode falls back to the one that can neither write nor
    // create a file.
    return SQLITE_OPEN_READONLY;
}

std::string_view modeName(OpenMode mode)
{
    switch (mode) {
    case OpenMode::ReadOnly:
        return "read-only";
    case OpenMode::ReadWrite:
        return "read-write";
    case OpenMode::ReadWriteCreate:
        return "read-write, create";
    }
    return "?";
}

bool onlyBlanksAndSemicolons(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n;") == std::string_view::npos;
}

// Picks the variant's alternative from the type stored in this row, since SQLite types values and
// not columns: one column may give an integer in one row and text in the next. Text and blobs both
// come out as std::string, so the caller cannot tell them apart by type.
SqlValue columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        // The text is fetched before its length, because the fetch may convert the value and the
        // byte count must be that of the converted form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        // SQLite gives a null pointer for a blob of zero length; the empty literal stands in, as
        // std::string may not be built from null.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    default:
        return std::monostate{};
    }
}

int bind(sqlite3_stmt* statement, int index, const SqlValue& value)
{
    struct Binder {
        sqlite3_stmt* statement;
        int index;
        int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
        int operator()(std::int64_t v) const { return sqlite3_bind_int64(statement, index, v); }
        int operator()(double v) const { return sqlite3_bind_double(statement, index, v); }
        int operator()(const std::string& v) const
        {
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the string need not
            // outlive it. An empty string has a non-null data pointer and is therefore bound as
            // empty text, not as NULL.
            return sqlite3_bind_text64(statement, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    };
    return std::visit(Binder{statement, index}, value);
}

}

DatabaseFault faultOf(int resultCode)
{
    // The low byte of an extended code is its primary code. SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, which is SQLITE_IOERR, so it counts as Io. Plain codes pass through unchanged.
    switch (resultCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DatabaseFault::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseFault::Busy;
    case SQLITE_FULL:
        return DatabaseFault::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DatabaseFault::ReadOnly;
    case SQLITE_CANTOPEN:
        return DatabaseFault::CannotOpen;
    case SQLITE_IOERR:
        return DatabaseFault::Io;
    default:
        return DatabaseFault::Statement;
    }
}

std::string_view toString(DatabaseFault fault)
{
    switch (fault) {
    case DatabaseFault::Damaged:
        return "damaged";
    case DatabaseFault::Busy:
        return "busy";
    case DatabaseFault::Full:
        return "disk full";
    case DatabaseFault::ReadOnly:
        return "read-only";
    case DatabaseFault::CannotOpen:
        return "cannot open";
    case DatabaseFault::Io:
        return "I/O error";
    case DatabaseFault::Statement:
        return "statement failed";
    }
    return "?";
}

std::string quotedIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (char c : name) {
        // An inner quote is written twice so that it does not end the identifier: a"b becomes
        // "a""b".
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

void Database::Closer::operator()(sqlite3* handle) const
{
    // Every statement is finalized before its call returns, so the close succeeds.
    sqlite3_close_v2(handle);
}

Database::Database(std::unique_ptr<sqlite3, Closer> handle, std::filesystem::path path, FailureSink onFailure)
    : m_handle(std::move(handle))
    , m_path(std::move(path))
    , m_onFailure(std::move(onFailure))
{
}

Database::Database(Database&& other) noexcept = default;
// Assigning over an object that still holds a connection closes that connection.
Database& Database::operator=(Database&& other) noexcept = default;
Database::~Database() = default;

std::optional<Database> Database::open(const std::filesystem::path& path, OpenMode mode, FailureSink onFailure,
                                       int waitMs)
{
    return openWith(path, mode, false, std::move(onFailure), waitMs);
}

void Database::setBusyTimeout(int ms)
{
    // Does nothing on a moved-from object, where the other methods assert. SQLite takes zero or
    // less as no waiting at all, so a locked file then fails at once.
    if (m_handle)
        sqlite3_busy_timeout(m_handle.get(), ms);
}

std::optional<Database> Database::openDamaged(const std::filesystem::path& path, FailureSink onFailure)
{
    // The relaxed flag does not skip the schema read in openWith, so a file whose schema still
    // cannot be read gives nothing here too.
    return openWith(path, OpenMode::ReadOnly, true, std::move(onFailure));
}

std::optional<Database> Database::openWith(const std::filesystem::path& path, OpenMode mode, bool relaxedSchema,
                                           FailureSink onFailure, int waitMs)
{
    // SQLite takes an empty name as a private temporary database, which would
    // hide that the folder has no place on disk.
    if (path.empty()) {
        report(onFailure, path, SQLITE_CANTOPEN, "cannot open: no file name given");
        return std::nullopt;
    }
    // The in-memory name is no place on disk, so the check for a regular file is passed over.
    if (path != ":memory:") {
        if (const auto notAFile = nonRegularFileAt(path)) {
            report(onFailure, path, SQLITE_CANTOPEN, "cannot open: " + notAFile->detail);
            return std::nullopt;
        }
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, openFlags(mode), nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must be closed all the
    // same. Owning it before rc is looked at covers both outcomes.
    std::unique_ptr<sqlite3, Closer> handle(raw);
    if (rc != SQLITE_OK) {
        std::string message = "cannot open (";
        message.append(modeName(mode)).append("): ").append(handle ? sqlite3_errmsg(handle.get()) : sqlite3_errstr(rc));
        // Extended codes are not switched on yet, so rc may be just the primary code; the fuller
        // one is asked of the handle. There is no handle when SQLite could not allocate one, and
        // then rc has to do.
        report(onFailure, path, handle ? sqlite3_extended_errcode(handle.get()) : rc, std::move(message));
        return std::nullopt;
    }
    sqlite3_extended_result_codes(handle.get(), 1);
    // Set before the first statement, so that the checks below also wait for another connection's
    // lock.
    sqlite3_busy_timeout(handle.get(), waitMs);

    // The handle and sink are moved in here, so later failures are reported through the object.
    // Leaving early destroys it and closes the connection.
    Database database(std::move(handle), path, std::move(onFailure));
    // Set before the schema is first read: with it SQLite takes a file shorter
    // than its header says at its true length and skips its checks of the
    // schema's root pages, instead of refusing the whole file.
    if (relaxedSchema && !database.execute("PRAGMA writable_schema = ON"))
        return std::nullopt;
    // Reading the schema makes SQLite look at the file's header, so a file that
    // is not a database is found now and not by whichever screen reads first.
    if (!database.execute("SELECT count(*) FROM sqlite_master"))
        return std::nullopt;
    // A write that has returned is on the disk, so a learner's statistics and
    // settings survive the app being killed or the device losing power.
    if (mode != OpenMode::ReadOnly && !database.execute("PRAGMA synchronous = FULL"))
        return std::nullopt;
    return database;
}

std::optional<Database> Database::openInMemory(FailureSink onFailure)
{
    // Each call makes a separate, empty database, which is gone when its connection closes.
    return open(":memory:", OpenMode::ReadWriteCreate, std::move(onFailure));
}

// Collects all rows before returning, so the statement is finalized on every way out and holds no
// lock through an unfinished read. An empty vector means success without rows; an empty optional
// means failure.
std::optional<std::vector<Record>> Database::query(std::string_view sql, std::initializer_list<SqlValue> parameters)
{
    assert(m_handle && "query on a moved-from database");
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(m_handle.get(), sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    Statement statement(raw);
    if (prepared != SQLITE_OK) {
        reportFailure(prepared, std::string("cannot prepare: ") + sqlite3_errmsg(m_handle.get()), sql);
        return std::nullopt;
    }
    // SQLite reports success with a null statement for text that is empty or only a comment.
    if (!statement) {
        reportFailure(SQLITE_MISUSE, "no statement in the text", sql);
        return std::nullopt;
    }
    // The tail points just past the first statement. For "SELECT 1; SELECT 2" the rest is " SELECT
    // 2" and the text is refused before anything runs; for "SELECT 1; " it is one blank and
    // passes. A comment after the semicolon is refused too.
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!onlyBlanksAndSemicolons(rest)) {
        reportFailure(SQLITE_MISUSE, "refused: the text holds more than one statement", sql);
        return std::nullopt;
    }

    const int expected = sqlite3_bind_parameter_count(statement.get());
    // SQLite would treat an unbound parameter as NULL and run anyway, so a mismatch has to stop
    // here.
    if (expected != static_cast<int>(parameters.size())) {
        assert(false && "parameter count does not match the statement");
        reportFailure(SQLITE_MISUSE,
                      "refused: " + std::to_string(parameters.size()) + " parameters given for " +
                          std::to_string(expected),
                      sql);
        return std::nullopt;
    }
    // SQLite numbers parameters from 1, whereas the columns below count from 0.
    int index = 1;
    for (const SqlValue& parameter : parameters) {
        if (const int bound = bind(statement.get(), index++, parameter); bound != SQLITE_OK) {
            reportFailure(bound, std::string("cannot bind a parameter: ") + sqlite3_errmsg(m_handle.get()), sql);
            return std::nullopt;
        }
    }

    std::vector<Record> rows;
    // The rows share one list of names, built at the first row; a result without rows never builds
    // it.
    std::shared_ptr<const std::vector<std::string>> columns;
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW) {
            reportFailure(step, std::string("failed: ") + sqlite3_errmsg(m_handle.get()), sql);
            // Rows gathered so far are dropped, so a caller never takes a partial result for a
            // complete one.
            return std::nullopt;
        }
        const int count = sqlite3_column_count(statement.get());
        if (!columns) {
            auto names = std::make_shared<std::vector<std::string>>();
            for (int c = 0; c < count; ++c) {
                const char* name = sqlite3_column_name(statement.get(), c);
                names->emplace_back(name ? name : "");
            }
            columns = std::move(names);
        }
        std::vector<SqlValue> values;
        values.reserve(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c)
            values.push_back(columnValue(statement.get(), c));
        rows.emplace_back(columns, std::move(values));
    }
    return rows;
}

bool Database::execute(std::string_view sql, std::initializer_list<SqlValue> parameters)
{
    return query(sql, parameters).has_value();
}

// Attaches an empty in-memory schema first, then replaces its content with the bytes. The later
// failures detach it again, so the name is free for another try.
bool Database::attachCopy(std::string_view schema, std::string_view bytes)
{
    assert(m_handle && "attach on a moved-from database");
    if (!execute("ATTACH DATABASE ':memory:' AS ?", {std::string(schema)}))
        return false;
    // SQLite takes the buffer over and frees it when the schema goes.
    auto* buffer = bytes.empty() ? nullptr : static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!buffer) {
        // No bytes counts as Damaged, while running out of memory falls under Statement, so a
        // shortage is not blamed on the data.
        reportFailure(bytes.empty() ? SQLITE_NOTADB : SQLITE_NOMEM,
                      "cannot attach " + std::string(schema) + (bytes.empty() ? ": no bytes" : ": out of memory"), "");
        (void)execute("DETACH DATABASE ?", {std::string(schema)});
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), buffer);
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // sqlite3_deserialize wants a null-terminated name, which a string_view does not promise.
    const std::string name(schema);
    const int rc = sqlite3_deserialize(m_handle.get(), name.c_str(), buffer, size, size,
                                       SQLITE_DESERIALIZE_FREEONCLOSE);
    // The buffer is not freed here: with SQLITE_DESERIALIZE_FREEONCLOSE SQLite frees it even when
    // the call fails, and a second free would corrupt the heap.
    if (rc != SQLITE_OK) {
        reportFailure(rc, "cannot attach " + name + ": " + sqlite3_errstr(rc), "");
        (void)execute("DETACH DATABASE ?", {name});
        return false;
    }
    // The bytes are read only now, so a file that is not a database shows here.
    if (!execute("SELECT count(*) FROM " + quotedIdentifier(schema) + ".sqlite_master")) {
        (void)execute("DETACH DATABASE ?", {name});
        return false;
    }
    return true;
}

bool Database::isReadOnly() const
{
    assert(m_handle && "isReadOnly on a moved-from database");
    // SQLite may fall back to reading only when a file asked for as read-write is write-protected,
    // so the connection is asked rather than the mode. "main" is the opened database; attached
    // copies do not count. An unknown name would give -1, hence the comparison with 1.
    return sqlite3_db_readonly(m_handle.get(), "main") == 1;
}

void Database::reportFailure(int code, std::string_view what, std::string_view sql) const
{
    std::string message(what);
    // The statement follows in square brackets, as in "failed: ... [DELETE FROM t]"; attachCopy
    // passes an empty one for failures that come from no statement.
    if (!sql.empty())
        message.append(" [").append(sql).append("]");
    report(m_onFailure, m_path, code, std::move(message));
}

}
