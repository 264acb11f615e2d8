#include "data/FileUtil.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

namespace quillora {

namespace {

constexpr std::string_view logSource = "copyFile";

[[maybe_unused]] bool isPlainName(std::string_view name)
{
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

std::string errnoText(int error)
{
    return std::system_category().message(error);
}

// Writes every byte, going on after short writes and interrupted calls.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename is on the disk only once its folder is; without this the new name
// can vanish in a power cut after the copy has reported success.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view partialInfix = ".partial-";
constexpr std::size_t uniqueLength = 6; // the XXXXXX that mkstemp fills with letters and digits

bool isPartialCopyOf(std::string_view file, std::string_view name)
{
    if (file.size() != name.size() + partialInfix.size() + uniqueLength || !file.starts_with(name) ||
        file.substr(name.size(), partialInfix.size()) != partialInfix)
        return false;
    const std::string_view unique = file.substr(name.size() + partialInfix.size());
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// What a copy ends with when its source is missing or cannot be read; nothing
// when it can go on.
std::optional<CopyResult> stopForSource(std::string_view name, const Folder& folder)
{
    const auto problem = folder.problemReading(name);
    if (!problem)
        return std::nullopt;
    if (problem->kind == FileProblem::Kind::Missing) {
        log::debug(logSource, "source missing: " + folder.whereIs(name));
        return CopyResult::SourceMissing;
    }
    log::debug(logSource, "cannot read " + folder.whereIs(name) + " (" + problem->detail + ")");
    return CopyResult::Failed;
}

// What a copy that must not overwrite ends with when something is already at
// its destination; nothing when the destination is free.
std::optional<CopyResult> stopForDestination(std::string_view name, const Folder& folder)
{
    const auto problem = folder.problemReading(name);
    if (!problem)
        return CopyResult::AlreadyThere;
    if (problem->kind != FileProblem::Kind::Missing) {
        log::debug(logSource, "not copied over " + folder.whereIs(name) + ", which is there but cannot be read (" +
                                  problem->detail + "); left as it is");
        return CopyResult::Failed;
    }
    return std::nullopt;
}

CopyResult failedOn(std::string_view what, const std::filesystem::path& destination, int error)
{
    log::debug(logSource, std::string(what) + " " + destination.string() + ": " + errnoText(error));
    return CopyResult::Failed;
}

// Writes the bytes to a temporary file beside the destination, flushes it to
// the disk and only then renames it into place. A failure removes the
// temporary file and leaves the destination as it was.
CopyResult writeIntoPlace(std::string_view bytes, const std::filesystem::path& destination,
                          const std::filesystem::path& folder)
{
    // The temporary name starts with the destination's, so a file left by a
    // crash in the middle of a copy is easy to recognise and never mistaken for it.
    // mkstemp makes it readable and writable by the app alone, as its documents are.
    std::string temporary = destination.string() + std::string(partialInfix) + std::string(uniqueLength, 'X');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failedOn("cannot create a temporary file for", destination, errno);
    // The lock tells removeStaleCopies in another copy of the app that this
    // file is being written; it goes with the descriptor.
    ::flock(fd, LOCK_EX | LOCK_NB);

    auto abandon = [&](std::string_view what) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return failedOn(what, destination, error);
    };
    if (!writeAll(fd, bytes))
        return abandon("write failed for");
    if (::fsync(fd) != 0)
        return abandon("flush to disk failed for");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failedOn("close failed for", destination, error);
    }
    if (::rename(temporary.c_str(), destination.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return failedOn("cannot rename the copy into place as", destination, error);
    }
    syncFolder(folder);
    return CopyResult::Copied;
}

std::string utcStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &parts);
    return std::string(text.data(), length);
}

}

std::string_view toString(CopyResult result)
{
    switch (result) {
    case CopyResult::SourceMissing:
        return "source missing";
    case CopyResult::AlreadyThere:
        return "already there";
    case CopyResult::Failed:
        return "failed";
    case CopyResult::Copied:
        return "copied";
    }
    return "?";
}

bool doesFileExist(std::string_view name, const Folder& folder)
{
    return folder.canRead(name);
}

CopyResult copyFile(std::string_view srcName, const Folder& srcFolder, std::string_view dstName,
                    const Folder& dstFolder, bool overwrite)
{
    assert(isPlainName(dstName) && "the destination is a file name, not a path");
    if (const auto stop = stopForSource(srcName, srcFolder))
        return *stop;
    // Asked before the read, so that a launch with a working copy reads nothing.
    if (!overwrite) {
        if (const auto stop = stopForDestination(dstName, dstFolder))
            return *stop;
    }
    const std::optional<std::string> bytes = srcFolder.read(srcName);
    if (!bytes) {
        log::debug(logSource, "cannot read " + srcFolder.whereIs(srcName));
        return CopyResult::Failed;
    }
    return copyBytes(*bytes, dstName, dstFolder, overwrite);
}

CopyResult copyBytes(std::string_view bytes, std::string_view dstName, const Folder& dstFolder, bool overwrite)
{
    assert(isPlainName(dstName) && "the destination is a file name, not a path");
    const std::filesystem::path folder = dstFolder.path();
    if (!overwrite) {
        if (const auto stop = stopForDestination(dstName, dstFolder))
            return *stop;
    }
    if (folder.empty()) {
        log::debug(logSource, "cannot copy to " + std::string(dstName) + ": the destination folder is unknown");
        return CopyResult::Failed;
    }
    return writeIntoPlace(bytes, folder / std::filesystem::path(dstName), folder);
}

int removeStaleCopies(std::string_view name, const Folder& folder)
{
    assert(isPlainName(name));
    const std::filesystem::path dir = folder.path();
    if (dir.empty())
        return 0;
    int removed = 0;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(dir, error); !error && entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        const std::string file = path.filename().string();
        if (!isPartialCopyOf(file, name))
            continue;
        // Only a regular file of that name, never what a link points to.
        const RegularFile partial = RegularFile::open(path, O_RDONLY | O_NOFOLLOW);
        if (!partial || ::flock(partial.fd(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            log::debug(logSource, "removed " + path.string() + ", left by a copy that was cut short");
        } else {
            log::debug(logSource, "cannot remove " + path.string() + ", left by a copy that was cut short: " +
                                      errnoText(errno));
        }
    }
    return removed;
}

std::optional<std::string> keepDatabaseAside(std::string_view name, const Folder& folder)
{
    assert(isPlainName(name));
    const std::filesystem::path dir = folder.path();
    const std::string base = std::string(name) + ".damaged-" + utcStamp();

    std::string aside = base;
    std::error_code ignored;
    auto taken = [&](const std::string& candidate) {
        return std::filesystem::exists(dir / candidate, ignored) ||
               std::filesystem::exists(dir / (candidate + "-journal"), ignored);
    };
    for (int n = 2; taken(aside); ++n)
        aside = base + "-" + std::to_string(n);

    const std::filesystem::path original = dir / std::filesystem::path(name);
    if (::rename(original.c_str(), (dir / aside).c_str()) != 0) {
        log::debug(original.string(), "cannot keep the damaged file aside: " + errnoText(errno));
        return std::nullopt;
    }
    // A journal left beside the old name would be played back into the new file
    // made under that name, so the companions move with it.
    for (std::string_view companion : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path from = dir / (std::string(name) + std::string(companion));
        if (std::filesystem::exists(from, ignored) &&
            ::rename(from.c_str(), (dir / (aside + std::string(companion))).c_str()) != 0) {
            log::debug(from.string(), "cannot keep the journal aside: " + errnoText(errno));
        }
    }
    syncFolder(dir);
    return aside;
}

}
