#include "data/StoreFile.h"

#include "data/FileUtil.h"
#include "platform/core/Folder.h"
#include "platform/core/Log.h"

namespace quillora {

namespace {

std::optional<Database> openFile(const std::filesystem::path& path, const PrepareStore& prepare, StoreProblem& problem)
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
        return failure ? reject({failure->isDamage(), failure->message}) : reject({false, "no reason given"});
    };

    std::optional<Database> database = Database::open(path, OpenMode::ReadWriteCreate, keep);
    if (!database)
        return rejectForFailure();
    const auto check = database->query("PRAGMA quick_check");
    if (!check)
        return rejectForFailure();
    if (check->empty() || check->front().text("quick_check") != "ok")
        return reject({true, "damaged"});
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

}

StoreConnection openStoreFile(const std::filesystem::path& folder, std::string_view name, const PrepareStore& prepare,
                              const CarryStore& carry)
{
    StoreConnection connection;
    if (folder.empty()) {
        log::debug(name, "the documents folder is unknown; values last for this run only");
    } else {
        const DiskFolder documents(folder);
        const std::filesystem::path path = folder / name;
        sayWhenEmpty(path, name);
        StoreProblem problem;
        connection.database = openFile(path, prepare, problem);
        if (!connection.database && problem.damaged) {
            // Keep the file for a person to look at and start with a new one.
            if (const auto aside = keepDatabaseAside(name, documents)) {
                const StoreProblem setAside = problem;
                connection.database = openFile(path, prepare, problem);
                std::string carried = "starting empty";
                if (connection.database && !setAside.foreign)
                    carried = "carried " + std::to_string(carryFromAside(folder / *aside, *connection.database, carry)) +
                              " of its values into a fresh one";
                log::debug(name, "kept the store file that could not be used (" + setAside.reason + ") as " + *aside +
                                     "; " + carried);
            }
        }
        if (connection.database)
            connection.persistent = true;
        else
            log::debug(name, "cannot use the store file " + path.string() + " (" + problem.reason +
                                 "); left as it is, values last for this run only");
    }
    if (!connection.database) {
        connection.database = Database::openInMemory();
        if (connection.database && prepare(*connection.database))
            connection.database.reset();
    }
    return connection;
}

Database* StoreFile::database() const
{
    if (!m_opened) {
        m_opened = true;
        m_connection = openStoreFile(m_folder, m_name, m_prepare, m_carry);
    }
    return m_connection.database ? &*m_connection.database : nullptr;
}

}
