#include "data/KeyValueStore.h"

#include "data/FileUtil.h"
#include "platform/core/Log.h"

namespace quillora {

namespace {

constexpr std::string_view createTable =
    "CREATE TABLE IF NOT EXISTS Entries (Key TEXT PRIMARY KEY NOT NULL, Value TEXT NOT NULL) WITHOUT ROWID";
constexpr std::string_view selectValue = "SELECT Value FROM Entries WHERE Key = ?";
constexpr std::string_view upsertValue =
    "INSERT INTO Entries (Key, Value) VALUES (?, ?) ON CONFLICT (Key) DO UPDATE SET Value = excluded.Value";

// A table of this name but of another form is a file of something else, or
// one on which every write would fail: the columns Key and Value, in that
// order, both text, and a full unique index on Key alone that compares bytes,
// which is what the upsert's ON CONFLICT (Key) needs and what keeps one value
// per key (the primary key of our own form is one).
constexpr std::string_view selectColumns =
    "SELECT lower(name) AS name, upper(type) AS type FROM pragma_table_info('Entries') ORDER BY cid";
constexpr std::string_view countKeyIndexes =
    "SELECT count(*) AS n FROM pragma_index_list('Entries') AS list"
    " WHERE list.\"unique\" = 1 AND list.partial = 0"
    " AND (SELECT count(*) FROM pragma_index_xinfo(list.name) WHERE key = 1) = 1"
    " AND EXISTS (SELECT 1 FROM pragma_index_xinfo(list.name)"
    "             WHERE key = 1 AND name = 'Key' COLLATE NOCASE AND coll = 'BINARY')";

}

KeyValueStore::KeyValueStore(const Folder& documents, std::string_view fileName)
    : m_folder(documents.path())
    , m_name(fileName)
{
}

void KeyValueStore::openOnFirstUse() const
{
    if (m_opened)
        return;
    m_opened = true;
    const DiskFolder documents(m_folder);
    const std::filesystem::path& folder = m_folder;
    if (folder.empty()) {
        log::debug(m_name, "the documents folder is unknown; values last for this run only");
    } else {
        const std::filesystem::path path = folder / m_name;
        Problem problem;
        m_database = openFile(path, problem);
        if (!m_database && problem.damaged) {
            // Keep the file for a person to look at and start with a new one.
            if (const auto aside = keepDatabaseAside(m_name, documents)) {
                log::debug(m_name, "kept the store file that could not be used (" + problem.reason + ") as " + *aside +
                                       "; starting empty");
                m_database = openFile(path, problem);
            }
        }
        if (m_database)
            m_persistent = true;
        else
            log::debug(m_name, "cannot use the store file " + path.string() + " (" + problem.reason +
                                   "); left as it is, values last for this run only");
    }
    if (!m_database) {
        m_database = Database::openInMemory();
        if (m_database && !m_database->execute(createTable))
            m_database.reset();
    }
}

std::optional<Database> KeyValueStore::openFile(const std::filesystem::path& path, Problem& problem)
{
    std::optional<DatabaseFailure> failure;
    auto keep = [&failure](const DatabaseFailure& reported) { failure = reported; };
    auto reject = [&](bool damaged, std::string reason) -> std::optional<Database> {
        problem = {damaged, std::move(reason)};
        return std::nullopt;
    };
    // Only SQLite's own word that the bytes are no database sets a file aside;
    // a lock, a full disk or an I/O error says nothing about them.
    auto rejectForFailure = [&]() {
        return failure ? reject(failure->isDamage(), failure->message) : reject(false, "no reason given");
    };

    std::optional<Database> database = Database::open(path, OpenMode::ReadWriteCreate, keep);
    if (!database)
        return rejectForFailure();
    const auto check = database->query("PRAGMA quick_check");
    if (!check)
        return rejectForFailure();
    if (check->empty() || check->front().text("quick_check") != "ok")
        return reject(true, "damaged");
    if (!database->execute(createTable))
        return rejectForFailure();

    const auto columns = database->query(selectColumns);
    const auto keyIndexes = database->query(countKeyIndexes);
    if (!columns || !keyIndexes)
        return rejectForFailure();
    const bool formOk = columns->size() == 2 && (*columns)[0].text("name") == "key" &&
                        (*columns)[0].text("type") == "TEXT" && (*columns)[1].text("name") == "value" &&
                        (*columns)[1].text("type") == "TEXT" && !keyIndexes->empty() &&
                        keyIndexes->front().integer("n").value_or(0) > 0;
    if (!formOk)
        return reject(true, "its table Entries has another form");
    // From here on, failures of single reads and writes go to the debug log.
    database->setFailureSink({});
    return database;
}

std::optional<std::string> KeyValueStore::read(std::string_view key) const
{
    openOnFirstUse();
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
    openOnFirstUse();
    if (!m_database)
        return false;
    // Outside a transaction SQLite commits each statement on its own, and with
    // synchronous FULL the commit is on the disk when the call returns.
    return m_database->execute(upsertValue, {std::string(key), value.text()}) && m_persistent;
}

bool KeyValueStore::write(std::initializer_list<std::pair<std::string_view, StoreValue>> pairs)
{
    bool all = true;
    for (const auto& [key, value] : pairs)
        all = write(key, value) && all;
    return all;
}

}
