#include "data/ContentDatabase.h"

#include "data/FileUtil.h"
#include "platform/core/Log.h"

#include <span>
#include <string>

namespace quillora {

namespace {

// The tables and columns that the screens read and write. A working copy that
// lacks any of them cannot serve, whatever else it holds.
constexpr std::string_view cardsColumns[] = {"Id", "Book", "Block", "Cursive", "Ancient", "ViewAll", "DetailWord"};
constexpr std::string_view practiceSettingColumns[] = {
    "Id", "LastQuestionNo", "CharacterSequence", "IsVowelsIncluded", "IsSofitsIncluded", "IsCharacterDetailHidden",
    "SelectedScriptType"};
constexpr std::string_view resultsColumns[] = {"Id", "Attempts", "TotalTime", "AvgResult", "AvgTime", "BestResult",
                                               "BestTime"};
constexpr std::string_view questionColumns[] = {"Id", "Question", "Answer"};

struct ExpectedTable {
    std::string_view name;
    std::span<const std::string_view> columns;
};

constexpr ExpectedTable expectedTables[] = {
    {"Cards", cardsColumns},         {"PracticeSetting", practiceSettingColumns},
    {"Results", resultsColumns},     {"Character", questionColumns},
    {"NAME", questionColumns},       {"PRONUNCIATION", questionColumns},
};

std::int64_t countOf(const std::optional<std::vector<Record>>& rows)
{
    if (!rows || rows->empty())
        return 0;
    return rows->front().integer("n").value_or(0);
}

}

std::string_view toString(WorkingCopyResult result)
{
    switch (result) {
    case WorkingCopyResult::Copied:
        return "copied";
    case WorkingCopyResult::AlreadyThere:
        return "already there";
    case WorkingCopyResult::Replaced:
        return "replaced";
    case WorkingCopyResult::Failed:
        return "failed";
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

std::optional<std::string> ContentDatabase::findProblem(const std::filesystem::path& path)
{
    std::string failure;
    auto keep = [&failure](const DatabaseFailure& reported) { failure = reported.message; };

    // Read-write, because a journal left by a crash can only be played back by a
    // connection that may write; the check itself writes nothing.
    std::optional<Database> database = Database::open(path, OpenMode::ReadWrite, keep);
    if (!database)
        return failure;

    const auto check = database->query("PRAGMA quick_check");
    if (!check)
        return failure;
    for (const Record& row : *check) {
        const auto verdict = row.values().empty() ? std::nullopt : row.text(row.columns().front());
        if (verdict != "ok")
            return "damaged: " + verdict.value_or("no verdict");
    }

    for (const ExpectedTable& table : expectedTables) {
        const auto tables = database->query(
            "SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
            {std::string(table.name)});
        if (!tables)
            return failure;
        if (countOf(tables) == 0)
            return "table " + std::string(table.name) + " missing";
        for (std::string_view column : table.columns) {
            const auto columns = database->query(
                "SELECT count(*) AS n FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE",
                {std::string(table.name), std::string(column)});
            if (!columns)
                return failure;
            if (countOf(columns) == 0)
                return "column " + std::string(table.name) + "." + std::string(column) + " missing";
        }
    }
    return std::nullopt;
}

WorkingCopyResult ContentDatabase::prepareWorkingCopy() const
{
    const std::filesystem::path working = workingCopyPath();
    if (working.empty()) {
        log::debug(fileName, "the documents folder is not on disk; no working copy");
        return WorkingCopyResult::Failed;
    }

    if (!doesFileExist(fileName, m_documents)) {
        const CopyResult copied = copyFile(fileName, m_resources, fileName, m_documents, false);
        // copyFile has logged its own failure.
        return copied == CopyResult::Copied ? WorkingCopyResult::Copied : WorkingCopyResult::Failed;
    }

    const std::optional<std::string> problem = findProblem(working);
    if (!problem)
        return WorkingCopyResult::AlreadyThere;

    // Without a shipped file to copy, the damaged copy stays where it is, so
    // whatever it still holds is not moved away for nothing.
    if (!doesFileExist(fileName, m_resources)) {
        log::debug(fileName, "the working copy " + working.string() + " cannot be used (" + *problem +
                                 ") and the shipped file is missing; left as it is");
        return WorkingCopyResult::Failed;
    }
    const std::optional<std::string> aside = keepDatabaseAside(fileName, m_documents);
    if (!aside)
        return WorkingCopyResult::Failed;
    if (copyFile(fileName, m_resources, fileName, m_documents, false) != CopyResult::Copied) {
        log::debug(fileName, "the working copy " + working.string() + " could not be used (" + *problem +
                                 "); kept it as " + *aside + ", but the fresh copy failed");
        return WorkingCopyResult::Failed;
    }
    log::debug(fileName, "the working copy " + working.string() + " could not be used (" + *problem +
                             "); kept it as " + *aside + " and copied the shipped file afresh");
    return WorkingCopyResult::Replaced;
}

}
