#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quillora {

// Why a file of a folder cannot be read whole.
struct FileProblem {
    enum class Kind {
        Missing,    // nothing of that name
        NotAFile,   // a folder, a FIFO, a device or a socket has the name
        TooLarge,   // larger than Folder::maxFileSize, or a size that is not a size
        Unreadable, // there, but it cannot be opened or read (permission denied, an I/O error)
    };
    Kind kind;
    // For the log: "permission denied", "a folder, not a file", ...
    std::string detail;

    // Over Folder::maxFileSize.
    static FileProblem tooLarge();
};

// A regular file, opened so that a FIFO or a device in its place can never
// block the app: the open does not wait (O_NONBLOCK), anything but a regular
// file is refused, and only then is the descriptor made blocking again. Every
// file the app opens by itself in its folders goes through here. Closed when it
// goes.
class RegularFile {
public:
    // `flags` as for open(2), such as O_RDONLY or O_WRONLY | O_CREAT | O_APPEND;
    // `mode` is used when O_CREAT makes the file.
    static RegularFile open(const std::filesystem::path& path, int flags, unsigned mode = 0600);
    // A file that is not open, for a reason of the caller's own (its size).
    static RegularFile refused(FileProblem problem);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    explicit operator bool() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The size when it was opened.
    std::uint64_t size() const { return m_size; }
    // Why it is not open; set exactly when the file is not open.
    const std::optional<FileProblem>& problem() const { return m_problem; }

private:
    RegularFile() = default;

    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::optional<FileProblem> m_problem;
};

// A folder of the app's files: the read-only resource folder or the writable
// documents folder. Reading goes through the folder so that the resource
// folder can live inside an Android package, where it is not a directory.
class Folder {
public:
    // The largest file a folder hands out whole. Nothing the app ships or keeps
    // comes near it (the largest is well under 1 MiB); a larger size belongs to
    // a file that is not ours, or is not a size at all (a folder read as a file
    // reports one of about 2^63 bytes).
    static constexpr std::uint64_t maxFileSize = std::uint64_t{256} << 20;

    virtual ~Folder() = default;

    // The folder's location on disk, for code that must open files by path
    // (SQLite). Empty when the folder is not a directory on disk.
    virtual std::filesystem::path path() const = 0;

    // The whole file as bytes, or nothing when it cannot be opened for reading,
    // is not a regular file or is larger than maxFileSize.
    virtual std::optional<std::string> read(std::string_view name) const = 0;

    // A file counts as existing when it can be opened for reading, under the
    // same conditions as read.
    virtual bool canRead(std::string_view name) const = 0;

    // Why read would give nothing for `name`; nothing when it would not.
    virtual std::optional<FileProblem> problemReading(std::string_view name) const;

    // Where a file of the folder is, for the debug log: its full path, or only
    // its name when the folder has no path.
    std::string whereIs(std::string_view name) const;

protected:
    // Writes to the debug log, once per name for the folder's life, that a file
    // was refused for not being a regular file or for its size, so a screen that
    // asks every frame does not flood the log.
    void noteRefusal(std::string_view name, const FileProblem& problem) const;

private:
    mutable std::set<std::string, std::less<>> m_refused;
};

// A folder that is a plain directory on disk.
class DiskFolder final : public Folder {
public:
    explicit DiskFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    std::filesystem::path path() const override { return m_root; }
    std::optional<std::string> read(std::string_view name) const override;
    bool canRead(std::string_view name) const override;
    std::optional<FileProblem> problemReading(std::string_view name) const override;

private:
    // Open for reading, or why not; refusals are noted once.
    RegularFile openForReading(std::string_view name) const;

    std::filesystem::path m_root;
};

// A NotAFile problem when something is at `path` that is not a regular file
// ("a FIFO, not a file"); nothing when a regular file or nothing is there. Code
// that hands a path to a library that opens it itself (SQLite) asks this first.
std::optional<FileProblem> nonRegularFileAt(const std::filesystem::path& path);

}
