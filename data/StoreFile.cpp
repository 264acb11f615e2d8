#include "data/StoreFile.h"

#include "data/FileUtil.h"
#include "platform/core/Folder.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"

#include <chrono>

namespace quillora {

namespace {

std::optional<Database> openFile(const std::filesystem::path& path, const PrepareStore& prepare, int waitMs,
                                 StoreProblem& problem)
{
    std::optional<DatabaseFailure> failure;
    auto keep = [&failure](const DatabaseFailure& reported) { failure = reported; };
    auto reject = [&](StoreProblem found) -> std::optional<Database> {
        problem = std::move(found);
        return std::nullopt;
    };
    // Only SQLite's own word that the bytes are no database sets a file aside;
    // a lock, a full disk or an I/O error says nothing about them.
    auto rejectForFailure = [&]() {
        if (!failure)
            return reject({.reason = "no reason given"});
        return reject({.damaged = failure->isDamage(),
                       .reason = failure->message,
                       .busy = failure->fault == DatabaseFault::Busy});
    };

    std::optional<Database> database = Database::open(path, OpenMode::ReadWriteCreate, keep, waitMs);
    if (!database)
        return rejectForFailure();
    const auto check = database->query("PRAGMA quick_check");
    if (!check)
        return rejectForFailure();
    if (check->empty() || check->front().text("quick_check") != "ok")
        return reject({.damaged = true, .reason = "damaged"});
    if (std::optional<StoreProblem> found = prepare(*database))
        return found->reason.empty() ? rejectForFailure() : reject(std::move(*found));
    // From here on, failures of single reads and writes go to the debug log.
    database->setFailureSink({});
    return database;
}

// What `carry` takes from the file set aside as `aside` into the fresh one.
int carryFromAside(const std::filesystem::path& aside, Database& fresh, const CarryStore& carry)
{
    if (!carry)
        return 0;
    // What cannot be read stays behind in the file kept aside; the caller's
    // one line says how much came over.
    std::optional<Database> old = Database::openDamaged(aside, [](const DatabaseFailure&) {});
    return old ? carry(*old, fresh) : 0;
}

// A file of no bytes is a database to SQLite, an empty one: nothing of what it
// held is left to set aside, but the loss is worth a line.
void sayWhenEmpty(const std::filesystem::path& path, std::string_view name)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 && !error)
        log::debug(name, "the store file " + path.string() + " is empty; whatever it held is lost, starting empty");
}

// The store's file at `folder`, waiting `waitMs` for another connection's
// lock; a damaged one is set aside (which the log says) and a fresh one made.
// Nothing when the file cannot serve, with the reason in `problem`.
std::optional<Database> openOnDisk(const std::filesystem::path& folder, std::string_view name,
                                   const PrepareStore& prepare, const CarryStore& carry, int waitMs,
                                   StoreProblem& problem)
{
    const DiskFolder documents(folder);
    const std::filesystem::path path = folder / name;
    std::optional<Database> database = openFile(path, prepare, waitMs, problem);
    if (database || !problem.damaged)
        return database;
    // Keep the file for a person to look at and start with a new one.
    const auto aside = keepDatabaseAside(name, documents);
    if (!aside)
        return database;
    const StoreProblem setAside = problem;
    database = openFile(path, prepare, waitMs, problem);
    std::string carried = "starting empty";
    if (database && !setAside.foreign)
        carried = "carried " + std::to_string(carryFromAside(folder / *aside, *database, carry)) +
                  " of its values into a fresh one";
    log::debug(name, "kept the store file that could not be used (" + setAside.reason + ") as " + *aside + "; " +
                         carried);
    return database;
}

// The one line for a file that cannot serve and is left as it is.
void sayLeftAsItIs(std::string_view name, const std::filesystem::path& path, const StoreProblem& problem,
                   bool triedAgain)
{
    const std::string_view until = triedAgain ? "values are kept in memory and go to it once it is free"
                                              : "values last for this run only";
    log::debug(name, "cannot use the store file " + path.string() + " (" + problem.reason + "); left as it is, " +
                         std::string(until));
}

// The one line for a store that went back to its file: what came over and
// which keys the file kept, quoted and cut short if many.
std::string mergeLine(const std::filesystem::path& path, const StoreMerge& merge)
{
    std::string line = "the store file " + path.string() + " serves again and takes the values from now on; carried " +
                       std::to_string(merge.carried) + " of this run's values into it, the file kept its own for " +
                       std::to_string(merge.kept.size());
    if (!merge.kept.empty()) {
        std::string keys;
        for (const std::string& key : merge.kept)
            keys.append(keys.empty() ? "" : ", ").append(key);
        line += ": " + log::quoted(keys);
    }
    return line;
}

}

StoreConnection openStoreFile(const std::filesystem::path& folder, std::string_view name, const PrepareStore& prepare,
                              const CarryStore& carry, bool triedAgainWhenBusy)
{
    StoreConnection connection;
    if (folder.empty()) {
        log::debug(name, "the documents folder is unknown; values last for this run only");
    } else {
        sayWhenEmpty(folder / name, name);
        StoreProblem problem;
        connection.database = openOnDisk(folder, name, prepare, carry, Database::busyTimeoutMs, problem);
        connection.persistent = connection.database.has_value();
        connection.fileBusy = !connection.database && problem.busy;
        if (!connection.database)
            sayLeftAsItIs(name, folder / name, problem, connection.fileBusy && triedAgainWhenBusy);
    }
    if (!connection.database) {
        connection.database = Database::openInMemory();
        if (connection.database && prepare(*connection.database))
            connection.database.reset();
    }
    return connection;
}

Millis StoreFile::now() const
{
    if (m_clock)
        return m_clock->now();
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

void StoreFile::openOnFirstUse() const
{
    if (m_opened)
        return;
    m_opened = true;
    m_connection = openStoreFile(m_folder, m_name, m_prepare, m_carry, static_cast<bool>(m_merge));
    // Counted from the end of the wait, so that the next try is a whole interval later.
    m_triedAt = now();
}

Database* StoreFile::database() const
{
    openOnFirstUse();
    if (m_connection.fileBusy && m_merge && m_connection.database && now() - m_triedAt >= retryAfterMs)
        tryFileAgain();
    return m_connection.database ? &*m_connection.database : nullptr;
}

void StoreFile::tryFileAgain() const
{
    const std::filesystem::path path = m_folder / m_name;
    StoreProblem problem;
    std::optional<Database> file = openOnDisk(m_folder, m_name, m_prepare, m_carry, retryWaitMs, problem);
    std::optional<StoreMerge> merged;
    if (file) {
        // Whether a merge that failed is tried again depends on why, which
        // the line below says, once.
        std::optional<DatabaseFailure> failure;
        file->setFailureSink([&failure](const DatabaseFailure& reported) { failure = reported; });
        merged = m_merge(*m_connection.database, *file);
        file->setFailureSink({});
        if (!merged)
            problem = {.reason = failure ? failure->message : "no reason given",
                       .busy = failure && failure->fault == DatabaseFault::Busy};
    }
    m_triedAt = now();
    if (!merged) {
        // A file still held is tried again later, without a line each time;
        // any other trouble ends the tries, with one.
        if (!problem.busy) {
            m_connection.fileBusy = false;
            sayLeftAsItIs(m_name, path, problem, false);
        }
        return;
    }
    // From here on the file is the store's like any that served at start-up.
    file->setBusyTimeout(Database::busyTimeoutMs);
    m_connection = {std::move(file), true, false};
    log::debug(m_name, mergeLine(path, *merged));
}

}
