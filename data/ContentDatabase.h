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
    Replaced,     // the working copy could not be used; it was kept aside and copied afresh
    Failed,       // no usable working copy could be made; the reason is in the debug log
};

std::string_view toString(WorkingCopyResult result);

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
    // survive every update of the app. A working copy that cannot be used (not a
    // database, or a table or column of ours missing) is kept aside under a new
    // name, never deleted, and the shipped file is copied afresh.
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
    // database, damaged, or missing a table or column of ours. Nothing when it
    // can serve. Writes nothing to the debug log; the caller reports.
    [[nodiscard]] static std::optional<std::string> findProblem(const std::filesystem::path& path);

private:
    const Folder& m_resources;
    const Folder& m_documents;
};

}
