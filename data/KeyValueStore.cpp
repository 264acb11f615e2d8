#include "data/KeyValueStore.h"

#include "data/FileUtil.h"
#include "platform/core/Log.h"

#include <system_error>

namespace quillora {

namespace {

constexpr std::string_view createTable =
    "CREATE TABLE IF NOT EXISTS Entries (Key TEXT PRIMARY KEY NOT NULL, Value TEXT NOT NULL) WITHOUT ROWID";
constexpr std::string_view selectValue = "SELECT Value FROM Entries WHERE Key = ?";
constexpr std::string_view upsertValue =
    "INSERT INTO Entries (Key, Value) VALUES (?, ?) ON CONFLICT (Key) DO UPDATE SET Value = excluded.Value";
// A table of this name but of another form is a file of something else.
constexpr std::string_view checkForm =
    "SELECT count(*) AS n FROM pragma_table_info('Entries') WHERE name IN ('Key', 'Value')";

}

KeyValueStore::KeyValueStore(const Folder& documents, std::string_view fileName)
    : m_name(fileName)
{
    const std::filesystem::path folder = documents.path();
    if (folder.empty()) {
        log::debug(m_name, "the documents folder is not on disk; values last for this run only");
    } else {
        const std::filesystem::path path = folder / m_name;
        m_database = openFile(path);
        std::error_code ignored;
        if (!m_database && std::filesystem::exists(path, ignored)) {
            // openFile has said what is wrong with the file; keep it for a
            // person to look at and start with a new one.
            if (const auto aside = keepDatabaseAside(m_name, documents)) {
                log::debug(m_name, "kept the store file that could not be used as " + *aside + "; starting empty");
                m_database = openFile(path);
            }
        }
        if (m_database)
            m_persistent = true;
        else
            log::debug(m_name, "no store file in " + folder.string() + "; values last for this run only");
    }
    if (!m_database) {
        m_database = Database::openInMemory();
        if (m_database && !m_database->execute(createTable))
            m_database.reset();
    }
}

std::optional<Database> KeyValueStore::openFile(const std::filesystem::path& path)
{
    std::string failure;
    auto keep = [&failure](std::string_view message) { failure = message; };
    auto reject = [&]() -> std::optional<Database> {
        log::debug(path.string(), "store file cannot be used: " + failure);
        return std::nullopt;
    };

    std::optional<Database> database = Database::open(path, OpenMode::ReadWriteCreate, keep);
    if (!database)
        return reject();
    const auto check = database->query("PRAGMA quick_check");
    if (!check)
        return reject();
    if (check->empty() || check->front().text("quick_check") != "ok") {
        failure = "damaged";
        return reject();
    }
    if (!database->execute(createTable))
        return reject();
    const auto form = database->query(checkForm);
    if (!form)
        return reject();
    if (form->empty() || form->front().integer("n") != 2) {
        failure = "its table Entries has another form";
        return reject();
    }
    // From here on, failures of single reads and writes go to the debug log.
    database->setFailureSink({});
    return database;
}

std::optional<std::string> KeyValueStore::read(std::string_view key) const
{
    if (!m_database)
        return std::nullopt;
    const auto rows = m_database->query(selectValue, {std::string(key)});
    if (!rows || rows->empty())
        return std::nullopt;
    return rows->front().text("Value");
}

std::optional<double> KeyValueStore::readNumber(std::string_view key) const
{
    const std::optional<std::string> text = read(key);
    return text ? numberFromText(*text) : std::nullopt;
}

std::optional<std::int64_t> KeyValueStore::readInteger(std::string_view key, std::int64_t min, std::int64_t max) const
{
    const std::optional<std::string> text = read(key);
    if (!text)
        return std::nullopt;
    const std::optional<std::int64_t> whole = integerFromText(*text);
    if (whole && *whole >= min && *whole <= max)
        return whole;
    log::debug(m_name, std::string(key) + " holds " + quotedForLog(text) + ", not a whole number from " +
                           std::to_string(min) + " to " + std::to_string(max) + "; taken as absent");
    return std::nullopt;
}

bool KeyValueStore::write(std::string_view key, const StoreValue& value)
{
    if (!m_database)
        return false;
    // Outside a transaction SQLite commits each statement on its own, and with
    // synchronous FULL the commit is on the disk when the call returns.
    return m_database->execute(upsertValue, {std::string(key), value.text()}) && m_persistent;
}

}
