#include "data/KeyValueStore.h"

#include "data/FileUtil.h"
#include "data/StoreFile.h"
#include "data/Transaction.h"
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

// A store file holds the table Entries and nothing else; a file with other
// tables is another program's, which the store must not write into.
constexpr std::string_view selectOtherTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'Entries' COLLATE NOCASE"
    " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name";

// A value of the run goes into the file only under a key the file lacks; the
// returned key tells that it did.
constexpr std::string_view selectEntries = "SELECT Key, Value FROM Entries ORDER BY Key";
constexpr std::string_view insertAbsent =
    "INSERT INTO Entries (Key, Value) VALUES (?, ?) ON CONFLICT (Key) DO NOTHING RETURNING Key";

// The key after `key` in a damaged file, with its value. One lookup a key, so
// that a page that cannot be read loses the keys after it and keeps the rest.
constexpr std::string_view selectNextEntry = "SELECT Key, Value FROM Entries WHERE Key > ? ORDER BY Key LIMIT 1";

}

KeyValueStore::KeyValueStore(const Folder& documents, std::string_view fileName, const Clock* clock)
    : m_file(documents.path(), fileName, &prepare, &carry, &merge, clock)
{
}

std::optional<StoreMerge> KeyValueStore::merge(Database& from, Database& to)
{
    const auto entries = from.query(selectEntries);
    if (!entries)
        return std::nullopt;
    // All of the run's keys or none: a try cut short leaves the file as it was
    // and the run's values in memory for the next.
    std::optional<Transaction> transaction = Transaction::begin(to);
    if (!transaction)
        return std::nullopt;
    StoreMerge merged;
    for (const Record& entry : *entries) {
        const std::optional<std::string> key = entry.text("Key");
        const std::optional<std::string> value = entry.text("Value");
        if (!key || !value)
            continue;
        const auto inserted = to.query(insertAbsent, {*key, *value});
        if (!inserted)
            return std::nullopt;
        if (inserted->empty())
            merged.kept.push_back(*key);
        else
            ++merged.carried;
    }
    if (!transaction->commit())
        return std::nullopt;
    return merged;
}

int KeyValueStore::carry(Database& from, Database& to)
{
    int carried = 0;
    std::string after;
    for (;;) {
        const auto rows = from.query(selectNextEntry, {after});
        if (!rows || rows->empty())
            break;
        const std::optional<std::string> key = rows->front().text("Key");
        const std::optional<std::string> value = rows->front().text("Value");
        if (!key || *key <= after)
            break;
        after = *key;
        // A value that is not text is none the store wrote.
        if (value && to.execute(upsertValue, {*key, *value}))
            ++carried;
    }
    return carried;
}

std::optional<StoreProblem> KeyValueStore::prepare(Database& database)
{
    const auto others = database.query(selectOtherTables);
    if (!others)
        return StoreProblem{};
    if (!others->empty()) {
        std::string names;
        for (const Record& table : *others)
            names.append(names.empty() ? "" : ", ").append(table.text("name").value_or("?"));
        return StoreProblem{true, "another program's database, with the tables " + names, true};
    }
    if (!database.execute(createTable))
        return StoreProblem{};
    const auto columns = database.query(selectColumns);
    const auto keyIndexes = database.query(countKeyIndexes);
    if (!columns || !keyIndexes)
        return StoreProblem{};
    const bool formOk = columns->size() == 2 && (*columns)[0].text("name") == "key" &&
                        (*columns)[0].text("type") == "TEXT" && (*columns)[1].text("name") == "value" &&
                        (*columns)[1].text("type") == "TEXT" && !keyIndexes->empty() &&
                        keyIndexes->front().integer("n").value_or(0) > 0;
    if (!formOk)
        return StoreProblem{true, "its table Entries has another form"};
    return std::nullopt;
}

std::optional<std::string> KeyValueStore::read(std::string_view key) const
{
    Database* database = m_file.database();
    if (!database)
        return std::nullopt;
    const auto rows = database->query(selectValue, {std::string(key)});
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
    log::debug(m_file.name(), std::string(key) + " holds " + quotedForLog(text) + ", not a whole number from " +
                           std::to_string(min) + " to " + std::to_string(max) + "; taken as absent");
    return std::nullopt;
}

bool KeyValueStore::write(std::string_view key, const StoreValue& value)
{
    Database* database = m_file.database();
    if (!database)
        return false;
    // Outside a transaction SQLite commits each statement on its own, and with
    // synchronous FULL the commit is on the disk when the call returns.
    return database->execute(upsertValue, {std::string(key), value.text()}) && m_file.isPersistent();
}

bool KeyValueStore::write(std::initializer_list<std::pair<std::string_view, StoreValue>> pairs)
{
    bool all = true;
    for (const auto& [key, value] : pairs)
        all = write(key, value) && all;
    return all;
}

}
