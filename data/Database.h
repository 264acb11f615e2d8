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

enum class OpenMode {
    ReadOnly,        // the shipped file, which lives where nothing may be written
    ReadWrite,       // a file that must already exist, such as the working copy
    ReadWriteCreate, // a file made on first use, such as a settings store
};

// One connection to an SQLite file, closed when it goes. A screen opens its own
// in its create step and drops it when it leaves; nothing keeps one for the
// whole run. Every failure is returned and reported once, with the file's path
// and SQLite's own message; none is thrown.
class Database {
public:
    // Where failures are reported. Left empty, they go to the debug log; a caller
    // that folds a failure into a line of its own passes a sink instead.
    using FailureSink = std::function<void(std::string_view message)>;

    // Opens the file and checks that it is a database. A file that is not one
    // (SQLite opens anything) fails here rather than at the first statement.
    [[nodiscard]] static std::optional<Database> open(const std::filesystem::path& path, OpenMode mode,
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

    const std::filesystem::path& path() const { return m_path; }

    // Sends later failures to `onFailure`, or to the debug log when it is empty.
    void setFailureSink(FailureSink onFailure) { m_onFailure = std::move(onFailure); }

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    Database(std::unique_ptr<sqlite3, Closer> handle, std::filesystem::path path, FailureSink onFailure);

    void reportFailure(std::string_view what, std::string_view sql) const;

    std::unique_ptr<sqlite3, Closer> m_handle;
    std::filesystem::path m_path;
    FailureSink m_onFailure;
};

}
