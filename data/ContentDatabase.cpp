#include "data/ContentDatabase.h"

#include "data/FileUtil.h"
#include "data/PracticeSetting.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace quillora {

namespace {

// The tables and columns that the screens read and write. A working copy that
// lacks any of them cannot serve as it is. These names, and those of the
// shipped file's own schema, are the only ones that ever go into a statement.
constexpr std::string_view cardsColumns[] = {"Id", "Book", "Block", "Cursive", "Ancient", "ViewAll", "DetailWord"};
constexpr std::string_view practiceSettingColumns[] = {
    "Id", "LastQuestionNo", "CharacterSequence", "IsVowelsIncluded", "IsSofitsIncluded", "IsCharacterDetailHidden",
    "SelectedScriptType"};
constexpr std::string_view resultsColumns[] = {"Id", "Attempts", "TotalTime", "AvgResult", "AvgTime", "BestResult",
                                               "BestTime"};
constexpr std::string_view questionColumns[] = {"Id", "Question", "Answer"};
constexpr std::string_view countedColumns[] = {"Id"};

struct ExpectedTable {
    std::string_view name;
    std::span<const std::string_view> columns;
};

constexpr ExpectedTable expectedTables[] = {
    {"Cards", cardsColumns},         {"PracticeSetting", practiceSettingColumns},
    {"Results", resultsColumns},     {"Character", questionColumns},
    {"NAME", questionColumns},       {"PRONUNCIATION", questionColumns},
    {"CountedQuizzes", countedColumns},
};

// The rows that are the learner's own, carried from a working copy that had to
// be set aside into the fresh one.
struct CarriedTable {
    ExpectedTable table;
    std::int64_t firstId;
    std::int64_t lastId;
};

constexpr CarriedTable carriedTables[] = {
    {{"Results", resultsColumns}, 1, 3},
    {{"PracticeSetting", practiceSettingColumns}, 1, 1},
};

// The schema name under which the shipped file is read beside the working copy.
constexpr std::string_view shippedSchema = "shipped";

// A statistics column that a working copy gains is filled in the learner's
// rows from the row's other columns, so that it says what they say: the
// shipped row's 0 would claim, for instance, a best time of 0:00 for a row of
// five quizzes. Where the others leave the value open (the best time after
// more than one quiz) it is none, and the next quiz sets it. Attempts, which
// nothing else tells, keeps the shipped value.
struct DerivedColumn {
    std::string_view column;
    std::string_view value;
};
constexpr DerivedColumn derivedResultsColumns[] = {
    {"TotalTime", "Attempts * AvgTime"},
    {"AvgTime", "CASE WHEN Attempts > 0 THEN TotalTime / Attempts ELSE 0 END"},
    // The best is at least the average; one quiz is its own best.
    {"AvgResult", "CASE WHEN Attempts = 1 THEN BestResult ELSE AvgResult END"},
    {"BestResult", "CASE WHEN Attempts > 0 THEN AvgResult ELSE 0 END"},
    {"BestTime", "CASE WHEN Attempts = 0 THEN 0 WHEN Attempts = 1 THEN TotalTime ELSE NULL END"},
};

// The statement that fills an added column of `table` from the row's other
// columns; nothing when the shipped row's value is the one to keep.
std::optional<std::string> derivedFill(std::string_view table, std::string_view column)
{
    if (table != "Results")
        return std::nullopt;
    for (const DerivedColumn& derived : derivedResultsColumns) {
        if (derived.column == column)
            return "UPDATE main.Results SET " + quotedIdentifier(derived.column) + " = " + std::string(derived.value) +
                   " WHERE Id IN (SELECT Id FROM " + quotedIdentifier(shippedSchema) + ".Results)";
    }
    return std::nullopt;
}


std::int64_t countOf(const std::optional<std::vector<Record>>& rows)
{
    if (!rows || rows->empty())
        return 0;
    return rows->front().integer("n").value_or(0);
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text.append(text.empty() ? "" : ", ").append(part);
    return text;
}

// Keeps the first failure a connection reports, which is the one that says why.
struct FirstFailure {
    std::optional<DatabaseFailure> failure;

    Database::FailureSink sink()
    {
        return [this](const DatabaseFailure& reported) {
            if (!failure)
                failure = reported;
        };
    }
    std::string text() const { return failure ? failure->message : "no reason given"; }
    bool isDamage() const { return failure && failure->isDamage(); }
};

// What of ours the database `schema` of the connection lacks, as "table X
// missing" and "column X.Y missing"; nothing when a statement failed.
std::optional<std::vector<std::string>> missingParts(Database& database, std::string_view schema = "main")
{
    std::vector<std::string> missing;
    for (const ExpectedTable& table : expectedTables) {
        const auto tables = database.query("SELECT count(*) AS n FROM " + quotedIdentifier(schema) +
                                               ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                           {std::string(table.name)});
        if (!tables)
            return std::nullopt;
        if (countOf(tables) == 0) {
            missing.push_back("table " + std::string(table.name) + " missing");
            continue;
        }
        for (std::string_view column : table.columns) {
            const auto columns = database.query(
                "SELECT count(*) AS n FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE",
                {std::string(table.name), std::string(schema), std::string(column)});
            if (!columns)
                return std::nullopt;
            if (countOf(columns) == 0)
                missing.push_back("column " + std::string(table.name) + "." + std::string(column) + " missing");
        }
    }
    return missing;
}

// Adds to the working copy (main) every table of ours that it lacks, and every
// column of the shipped file's tables of ours that it lacks, from the shipped
// file attached as `shipped`. The statements are the shipped schema's own; no
// name read from the working copy goes into one. False when a statement failed.
bool addMissingParts(Database& database, std::vector<std::string>& added)
{
    const std::string shipped = quotedIdentifier(shippedSchema);
    for (const ExpectedTable& table : expectedTables) {
        const std::string name = quotedIdentifier(table.name);
        const auto present = database.query(
            "SELECT count(*) AS n FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
            {std::string(table.name)});
        if (!present)
            return false;
        if (countOf(present) == 0) {
            const auto create = database.query(
                "SELECT sql FROM " + shipped + ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                {std::string(table.name)});
            if (!create)
                return false;
            // A shipped file without the table is found by the check that follows.
            const std::optional<std::string> statement = create->empty() ? std::nullopt : create->front().text("sql");
            if (!statement)
                continue;
            // Without a schema name, CREATE TABLE makes the table in main.
            if (!database.execute(*statement) ||
                !database.execute("INSERT INTO main." + name + " SELECT * FROM " + shipped + "." + name))
                return false;
            added.push_back("table " + std::string(table.name));
            continue;
        }

        const auto shippedColumns =
            database.query("SELECT name, type, dflt_value FROM pragma_table_info(?, ?) ORDER BY cid",
                           {std::string(table.name), std::string(shippedSchema)});
        if (!shippedColumns)
            return false;
        for (const Record& column : *shippedColumns) {
            const std::optional<std::string> columnName = column.text("name");
            if (!columnName)
                continue;
            const auto has = database.query(
                "SELECT count(*) AS n FROM pragma_table_info(?, 'main') WHERE name = ? COLLATE NOCASE",
                {std::string(table.name), *columnName});
            if (!has)
                return false;
            if (countOf(has) > 0)
                continue;
            // The declared type and the default are the shipped schema's text.
            // ADD COLUMN cannot take NOT NULL without a default, nor the CHECK
            // constraints, so the column is as strict as SQLite allows here.
            const std::string quotedColumn = quotedIdentifier(*columnName);
            std::string add = "ALTER TABLE main." + name + " ADD COLUMN " + quotedColumn;
            if (const auto type = column.text("type"); type && !type->empty())
                add.append(" ").append(*type);
            if (const auto fallback = column.text("dflt_value"))
                add.append(" DEFAULT ").append(*fallback);
            // The learner's rows never had a value in the column: each takes that
            // of the shipped row of the same Id, and a row without one the default.
            const std::string fill = "UPDATE main." + name + " SET " + quotedColumn + " = (SELECT s." + quotedColumn +
                                     " FROM " + shipped + "." + name + " AS s WHERE s.Id = main." + name +
                                     ".Id) WHERE Id IN (SELECT Id FROM " + shipped + "." + name + ")";
            if (!database.execute(add) || !database.execute(fill))
                return false;
            if (const auto derived = derivedFill(table.name, *columnName); derived && !database.execute(*derived))
                return false;
            added.push_back("column " + std::string(table.name) + "." + *columnName);
        }
    }
    return true;
}

// The ids each table of ours holds in the shipped file, every one of them, each
// with every column filled: the cards and the questions of the 40 cards, the
// three rows of statistics and the one row of the practice position.
struct ShippedRows {
    ExpectedTable table;
    std::int64_t firstId;
    std::int64_t lastId;
};

constexpr ShippedRows shippedRows[] = {
    {expectedTables[0], 1, 40}, {expectedTables[1], 1, 1},  {expectedTables[2], 1, 3},
    {expectedTables[3], 1, 40}, {expectedTables[4], 1, 40}, {expectedTables[5], 1, 40},
};

// What is wrong with the rows of the shipped file attached as `shipped`, as
// "Cards holds 39 of its 40 rows"; an empty list when every row is there and
// filled, nothing when a statement failed.
std::optional<std::vector<std::string>> wrongRows(Database& database)
{
    std::vector<std::string> wrong;
    for (const ShippedRows& rows : shippedRows) {
        const std::string table = quotedIdentifier(shippedSchema) + "." + quotedIdentifier(rows.table.name);
        std::string unfilled;
        for (std::string_view column : rows.table.columns)
            unfilled.append(unfilled.empty() ? "" : " OR ").append(quotedIdentifier(column)).append(" IS NULL");
        const auto counts = database.query("SELECT count(*) AS n, count(CASE WHEN " + unfilled +
                                               " THEN 1 END) AS unfilled FROM " + table + " WHERE Id BETWEEN ? AND ?",
                                           {rows.firstId, rows.lastId});
        const auto all = database.query("SELECT count(*) AS n FROM " + table);
        if (!counts || counts->empty() || !all)
            return std::nullopt;
        const std::int64_t expected = rows.lastId - rows.firstId + 1;
        const std::int64_t held = counts->front().integer("n").value_or(0);
        const std::int64_t unfilledRows = counts->front().integer("unfilled").value_or(0);
        const std::string name(rows.table.name);
        if (held != expected || countOf(all) != expected)
            wrong.push_back(name + " holds " + std::to_string(countOf(all)) + " rows, " + std::to_string(held) +
                            " of the " + std::to_string(expected) + " it must");
        if (unfilledRows > 0)
            wrong.push_back(name + " has " + std::to_string(unfilledRows) + " rows with an empty column");
    }
    return wrong;
}

// The value of a carried column in a row of the old file, when it has a form
// the column may hold: a text of its fixed set, or a whole number from 0 (the
// fresh copy's own CHECK constraints refuse the rest).
std::optional<SqlValue> carriedValue(const Record& row, std::string_view column)
{
    std::span<const std::string_view> texts;
    if (column == "CharacterSequence")
        texts = characterSequences;
    else if (column == "SelectedScriptType")
        texts = scriptTypes;
    if (!texts.empty()) {
        const std::optional<std::string> text = row.text(column);
        if (text && std::find(texts.begin(), texts.end(), *text) != texts.end())
            return *text;
        return std::nullopt;
    }
    const std::optional<std::int64_t> number = row.integer(column);
    if (number && *number >= 0)
        return *number;
    return std::nullopt;
}

// Copies into the fresh working copy what can still be read of the learner's
// rows in the file that was set aside, row by row so that one damaged page
// loses only its own rows. Gives how many rows came over.
int carryRows(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // What cannot be read stays behind in the file kept aside; the caller's one
    // line says how many rows came over.
    auto quiet = [](const DatabaseFailure&) {};
    std::optional<Database> old = Database::openDamaged(from, quiet);
    std::optional<Database> fresh = old ? Database::open(to, OpenMode::ReadWrite, quiet) : std::nullopt;
    if (!old || !fresh)
        return 0;
    int carried = 0;
    for (const CarriedTable& carriedTable : carriedTables) {
        const std::string table = quotedIdentifier(carriedTable.table.name);
        for (std::int64_t id = carriedTable.firstId; id <= carriedTable.lastId; ++id) {
            const auto rows = old->query("SELECT * FROM " + table + " WHERE Id = ?", {id});
            if (!rows || rows->empty())
                continue;
            bool any = false;
            for (std::string_view column : carriedTable.table.columns) {
                if (column == "Id")
                    continue;
                const std::optional<SqlValue> value = carriedValue(rows->front(), column);
                if (value && fresh->execute("UPDATE " + table + " SET " + quotedIdentifier(column) + " = ? WHERE Id = ?",
                                            {*value, id}))
                    any = true;
            }
            carried += any ? 1 : 0;
        }
    }
    return carried;
}

// What is wrong with the shipped file, for a line that says why nothing was done.
std::string shippedFileState(const Folder& resources)
{
    const std::optional<FileProblem> problem = resources.problemReading(ContentDatabase::fileName);
    if (!problem || problem->kind == FileProblem::Kind::Missing)
        return "is missing";
    return "cannot be read (" + problem->detail + ")";
}

}

std::string_view toString(WorkingCopyResult result)
{
    switch (result) {
    case WorkingCopyResult::Copied:
        return "copied";
    case WorkingCopyResult::AlreadyThere:
        return "already there";
    case WorkingCopyResult::Completed:
        return "completed";
    case WorkingCopyResult::Replaced:
        return "replaced";
    case WorkingCopyResult::Failed:
        return "failed";
    case WorkingCopyResult::ShippedDamaged:
        return "the shipped file is damaged";
    }
    return "?";
}

ContentDatabase::ContentDatabase(const Folder& resources, const Folder& documents)
    : m_resources(resources)
    , m_documents(documents)
{
}

std::filesystem::path ContentDatabase::workingCopyPath() const
{
    const std::filesystem::path folder = m_documents.path();
    return folder.empty() ? folder : folder / fileName;
}

std::filesystem::path ContentDatabase::shippedPath() const
{
    const std::filesystem::path folder = m_resources.path();
    return folder.empty() ? folder : folder / fileName;
}

std::optional<Database> ContentDatabase::openWorkingCopy() const
{
    const std::filesystem::path path = workingCopyPath();
    if (path.empty()) {
        log::debug(fileName, "the documents folder is unknown; there is no working copy to open");
        return std::nullopt;
    }
    return Database::open(path, OpenMode::ReadWrite);
}

std::optional<Database> ContentDatabase::openShipped() const
{
    const std::filesystem::path path = shippedPath();
    if (path.empty()) {
        log::debug(fileName, "the resource folder is not on disk; the shipped file cannot be opened by path");
        return std::nullopt;
    }
    return Database::open(path, OpenMode::ReadOnly);
}

std::optional<WorkingCopyProblem> ContentDatabase::findProblem(const std::filesystem::path& path)
{
    FirstFailure first;
    auto failed = [&first]() {
        return WorkingCopyProblem{
            first.isDamage() ? WorkingCopyProblem::Kind::Unreadable : WorkingCopyProblem::Kind::Trouble, first.text()};
    };

    // Read-write, because a journal left by a crash can only be played back by a
    // connection that may write; the check itself writes nothing.
    std::optional<Database> database = Database::open(path, OpenMode::ReadWrite, first.sink());
    if (!database)
        return failed();

    const auto check = database->query("PRAGMA quick_check");
    if (!check)
        return failed();
    for (const Record& row : *check) {
        const auto verdict = row.values().empty() ? std::nullopt : row.text(row.columns().front());
        if (verdict != "ok")
            return WorkingCopyProblem{WorkingCopyProblem::Kind::Unreadable, "damaged: " + verdict.value_or("no verdict")};
    }

    const auto missing = missingParts(*database);
    if (!missing)
        return failed();
    if (!missing->empty())
        return WorkingCopyProblem{WorkingCopyProblem::Kind::Incomplete, joined(*missing)};
    return std::nullopt;
}

std::optional<std::string> ContentDatabase::findShippedProblem(std::string_view bytes)
{
    if (bytes.empty())
        return "an empty file";
    FirstFailure first;
    std::optional<Database> database = Database::openInMemory(first.sink());
    if (!database || !database->attachCopy(shippedSchema, bytes))
        return first.text();
    const auto check = database->query("PRAGMA " + quotedIdentifier(shippedSchema) + ".quick_check");
    if (!check)
        return first.text();
    for (const Record& row : *check) {
        const auto verdict = row.values().empty() ? std::nullopt : row.text(row.columns().front());
        if (verdict != "ok")
            return "damaged: " + verdict.value_or("no verdict");
    }
    const auto missing = missingParts(*database, shippedSchema);
    if (!missing)
        return first.text();
    if (!missing->empty())
        return joined(*missing);
    const auto wrong = wrongRows(*database);
    if (!wrong)
        return first.text();
    if (!wrong->empty())
        return joined(*wrong);
    return std::nullopt;
}

WorkingCopyResult ContentDatabase::prepareWorkingCopy() const
{
    const std::filesystem::path working = workingCopyPath();
    if (working.empty()) {
        log::debug(fileName, "the documents folder is unknown; no working copy");
        return WorkingCopyResult::Failed;
    }
    // Not ours to move, and SQLite would block on a FIFO.
    if (const auto notAFile = nonRegularFileAt(working)) {
        log::debug(fileName, "the working copy " + working.string() + " is " + notAFile->detail +
                                 "; left as it is, no working copy");
        return WorkingCopyResult::Failed;
    }

    // Read once, for the check and the copy alike: the shipped file can be
    // large and its storage slow.
    const std::optional<std::string> shipped = m_resources.read(fileName);
    if (shipped) {
        if (const std::optional<std::string> damage = findShippedProblem(*shipped)) {
            log::debug(fileName, "the shipped file " + m_resources.whereIs(fileName) +
                                     " is no usable content database (" + *damage +
                                     "); nothing copied and the working copy left as it is: the app needs reinstalling");
            return WorkingCopyResult::ShippedDamaged;
        }
    }

    if (!doesFileExist(fileName, m_documents)) {
        // copyFile says why when the shipped file cannot be read; copyBytes when the write fails.
        const CopyResult copied = shipped ? copyBytes(*shipped, fileName, m_documents, false)
                                          : copyFile(fileName, m_resources, fileName, m_documents, false);
        return copied == CopyResult::Copied ? WorkingCopyResult::Copied : WorkingCopyResult::Failed;
    }

    const std::optional<WorkingCopyProblem> problem = findProblem(working);
    if (!problem)
        return WorkingCopyResult::AlreadyThere;
    switch (problem->kind) {
    case WorkingCopyProblem::Kind::Incomplete:
        return complete(working, problem->text, shipped);
    case WorkingCopyProblem::Kind::Unreadable:
        return replace(working, problem->text, shipped);
    case WorkingCopyProblem::Kind::Trouble:
        break;
    }
    log::debug(fileName, "cannot look at the working copy " + working.string() + " (" + problem->text +
                             "); left as it is for this run");
    return WorkingCopyResult::Failed;
}

WorkingCopyResult ContentDatabase::complete(const std::filesystem::path& working, const std::string& missing,
                                            const std::optional<std::string>& shipped) const
{
    const std::string lacking = "the working copy " + working.string() + " is of an older form (" + missing + ")";
    if (!shipped) {
        log::debug(fileName, lacking + " and the shipped file " + shippedFileState(m_resources) + "; left as it is");
        return WorkingCopyResult::Failed;
    }

    FirstFailure first;
    std::optional<Database> database = Database::open(working, OpenMode::ReadWrite, first.sink());
    std::vector<std::string> added;
    // One transaction, so that a failure part-way leaves the copy as it was.
    const bool done = database && database->attachCopy(shippedSchema, *shipped) &&
                      database->execute("BEGIN IMMEDIATE") && addMissingParts(*database, added) &&
                      database->execute("COMMIT");
    if (!done) {
        const FirstFailure cause = first;
        if (database)
            (void)database->execute("ROLLBACK");
        database.reset();
        if (cause.isDamage())
            return replace(working, cause.text(), shipped);
        log::debug(fileName, lacking + "; cannot add what it lacks (" + cause.text() + "), left as it was");
        return WorkingCopyResult::Failed;
    }
    database.reset();

    if (const auto still = findProblem(working)) {
        log::debug(fileName, lacking + "; added " + (added.empty() ? "nothing" : joined(added)) +
                                 " from the shipped file, but it still cannot serve (" + still->text + ")");
        return WorkingCopyResult::Failed;
    }
    log::debug(fileName, lacking + "; added " + joined(added) + " from the shipped file and kept every row it held");
    return WorkingCopyResult::Completed;
}

WorkingCopyResult ContentDatabase::replace(const std::filesystem::path& working, const std::string& problem,
                                           const std::optional<std::string>& shipped) const
{
    // Without a shipped file to copy, the damaged copy stays where it is, so
    // whatever it still holds is not moved away for nothing.
    if (!shipped) {
        log::debug(fileName, "the working copy " + working.string() + " cannot be used (" + problem +
                                 ") and the shipped file " + shippedFileState(m_resources) + "; left as it is");
        return WorkingCopyResult::Failed;
    }
    const std::optional<std::string> aside = keepDatabaseAside(fileName, m_documents);
    if (!aside)
        return WorkingCopyResult::Failed;
    if (copyBytes(*shipped, fileName, m_documents, false) != CopyResult::Copied) {
        log::debug(fileName, "the working copy " + working.string() + " could not be used (" + problem +
                                 "); kept it as " + *aside + ", but the fresh copy failed");
        return WorkingCopyResult::Failed;
    }
    const int carried = carryRows(m_documents.path() / *aside, working);
    log::debug(fileName, "the working copy " + working.string() + " could not be used (" + problem + "); kept it as " +
                             *aside + ", copied the shipped file afresh and carried " + std::to_string(carried) +
                             " of its Results and PracticeSetting rows into it");
    return WorkingCopyResult::Replaced;
}

}
