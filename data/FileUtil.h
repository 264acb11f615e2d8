#pragma once

#include "platform/core/Folder.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// The app's file-utility module: copying a file between folders, asking whether
// one exists, and keeping a damaged file aside.

enum class CopyResult {
    SourceMissing, // there is no source in its folder; nothing was written
    AlreadyThere,  // overwrite was off and the destination exists; nothing was written
    Failed,        // the source is there but cannot be read, or writing failed; the destination is as it was
    Copied,        // the destination holds the source's bytes
};

std::string_view toString(CopyResult result);

// Copies srcName of srcFolder to dstName of dstFolder, which must be a folder on
// disk. The bytes go to a temporary file beside the destination, are flushed to
// the disk and only then renamed into place, so a copy that fails part-way
// leaves no partial file under the destination's name: later launches see
// either the old file, or none, or the whole new one. With overwrite off, a
// destination that is there but cannot be read (a folder, a FIFO) is never
// replaced. Each failure is logged once, saying what is true of it.
[[nodiscard]] CopyResult copyFile(std::string_view srcName, const Folder& srcFolder, std::string_view dstName,
                                  const Folder& dstFolder, bool overwrite);

// As copyFile, with the source's bytes already read by the caller (who had to
// look at them first): they go to dstName of dstFolder in the same safe way.
[[nodiscard]] CopyResult copyBytes(std::string_view bytes, std::string_view dstName, const Folder& dstFolder,
                                   bool overwrite);

// A file counts as existing when it can be opened for reading. Only a regular
// file can, so asking never blocks on a FIFO in the file's place.
[[nodiscard]] bool doesFileExist(std::string_view name, const Folder& folder);

// Removes from the folder the temporary files "<name>.partial-XXXXXX" of copies
// to `name` that were cut short (the app killed, the device off) and would
// otherwise stay for ever. A copy that another running copy of the app is still
// writing holds a lock on its file and is left alone. Gives how many went.
int removeStaleCopies(std::string_view name, const Folder& folder);

// Renames a database file of the folder to "<name>.damaged-<UTC time>" (with a
// number added when that name is taken), together with the journal files that
// SQLite may keep beside it, so that a new file can take its place and nothing
// of the old one is lost. Gives the new name, or nothing when the rename failed.
[[nodiscard]] std::optional<std::string> keepDatabaseAside(std::string_view name, const Folder& folder);

}
