#pragma once

#include "data/Database.h"
#include "platform/core/Folder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

enum class WorkingCopyResult {
    Copied,       // first launch: the shipped file was copied into the documents folder
    AlreadyThere, // a usable working copy was there and was left untouched
    Completed,    // the working copy lacked a table or column of ours; it was added from the shipped file
    Replaced,     // the working copy was not a readable database; it was kept aside and copied afresh
    Failed,       // no usable working copy could be made; the reason is in the debug log
    // The shipped file is there but is no content database of ours (garbage,
    // empty, another database, tables or rows missing): nothing was copied and
    // no working copy was set aside, and only a new install can mend it.
    ShippedDamaged,
};

std::string_view toString(WorkingCopyResult result);

// What keeps a file from serving as the working copy.
struct WorkingCopyProblem {
    enum class Kind {
        Unreadable, // not a database, or malformed: nothing but a fresh copy serves
        Incomplete, // a readable database that lacks a table or column of ours
        Trouble,    // it could not be looked at (busy past the time-out, an I/O error, no right to open)
    };
    Kind kind;
    // For the log: "not a database", "table Results missing, column Cards.DetailWord missing", ...
    std::string text;
};

// The content database `hebrewDB`: the shipped file among the resources, which
// the quiz reads, and the working copy in the documents folder, which holds the
// practice position and the quiz statistics. It holds no connection; each
// screen opens its own and closes it when it leaves.
class ContentDatabase {
public:
    static constexpr std::string_view fileName = "hebrewDB";

    ContentDatabase(const Folder& resources, const Folder& documents);

    // Start-up's database step. Copies the shipped file into the documents folder
    // unless a working copy is there, and never over one: a learner's statistics
    // survive every update of the app.
    //
    // A working copy of an older form, which lacks a table or a column of ours,
    // keeps every row it holds: a missing table is made by the shipped file's
    // own CREATE statement and filled with the shipped rows; a missing column
    // is added with the shipped column's declared type and default, and each row
    // takes the value of the shipped row of the same Id (its own row never had
    // one). Only a file that is no readable database (not one, or malformed) is
    // kept aside under a new name, never deleted; the shipped file is copied
    // afresh, and what can still be read of the old file's Results and
    // PracticeSetting rows is carried into it. A file that cannot be looked at
    // for now (locked past the busy time-out, an I/O error, something other than
    // a file at its name) is left as it is.
    //
    // The shipped file is looked at first, on every launch, since the quiz reads
    // it: when it is no content database of ours, nothing is copied, completed
    // or set aside, and the result says so.
    [[nodiscard]] WorkingCopyResult prepareWorkingCopy() const;

    // Full paths, for screens that open a connection of their own. Empty when
    // the folder is not a directory on disk.
    std::filesystem::path workingCopyPath() const;
    std::filesystem::path shippedPath() const;

    // A read-write connection to the working copy (practice and statistics).
    [[nodiscard]] std::optional<Database> openWorkingCopy() const;
    // A read-only connection to the shipped file (the quiz questions).
    [[nodiscard]] std::optional<Database> openShipped() const;

    // What keeps the file at `path` from serving as the content database: not a
    // database, damaged, missing a table or column of ours, or out of reach for
    // now. Nothing when it can serve. Writes nothing to the debug log; the
    // caller reports.
    [[nodiscard]] static std::optional<WorkingCopyProblem> findProblem(const std::filesystem::path& path);

    // What keeps the bytes of a shipped file from serving: not a database,
    // damaged, a table or column of ours missing, a row missing or not filled.
    // Nothing when they serve. Writes nothing to the debug log.
    [[nodiscard]] static std::optional<std::string> findShippedProblem(std::string_view bytes);

private:
    WorkingCopyResult complete(const std::filesystem::path& working, const std::string& missing,
                               const std::optional<std::string>& shipped) const;
    WorkingCopyResult replace(const std::filesystem::path& working, const std::string& problem,
                              const std::optional<std::string>& shipped) const;

    const Folder& m_resources;
    const Folder& m_documents;
};

}
