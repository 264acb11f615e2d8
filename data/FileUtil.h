#pragma once

#include "platform/core/Folder.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// The app's file-utility module: copying a file between folders, asking whether
// one exists, and keeping a damaged file aside.

enum class CopyResult {
    SourceMissing, // the source cannot be read from its folder; nothing was written
    AlreadyThere,  // overwrite was off and the destination exists; nothing was written
    Failed,        // reading or writing failed; the destination is as it was
    Copied,        // the destination holds the source's bytes
};

std::string_view toString(CopyResult result);

// Copies srcName of srcFolder to dstName of dstFolder, which must be a folder on
// disk. The bytes go to a temporary file beside the destination, are flushed to
// the disk and only then renamed into place, so a copy that fails part-way
// leaves no partial file under the destination's name: later launches see
// either the old file, or none, or the whole new one.
[[nodiscard]] CopyResult copyFile(std::string_view srcName, const Folder& srcFolder, std::string_view dstName,
                                  const Folder& dstFolder, bool overwrite);

// A file counts as existing when it can be opened for reading.
[[nodiscard]] bool doesFileExist(std::string_view name, const Folder& folder);

// Renames a database file of the folder to "<name>.damaged-<UTC time>" (with a
// number added when that name is taken), together with the journal files that
// SQLite may keep beside it, so that a new file can take its place and nothing
// of the old one is lost. Gives the new name, or nothing when the rename failed.
[[nodiscard]] std::optional<std::string> keepDatabaseAside(std::string_view name, const Folder& folder);

}
