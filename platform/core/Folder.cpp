/*
 * Opens files so that a FIFO or device in their place cannot block, and reads them whole up to
 * Folder::maxFileSize. RegularFile::open ends with either a descriptor or a FileProblem, and
 * DiskFolder's read, canRead and problemReading all start from openForReading, so they judge a
 * name by the same rules. Each call opens the file anew, so an earlier answer does not guarantee a
 * later read. Only the set of refused names lasts between calls.
 */
#include "platform/core/Folder.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace quillora {

namespace {

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something other than a file";
}

FileProblem notAFile(mode_t mode)
{
    return {FileProblem::Kind::NotAFile, kindOf(mode) + ", not a file"};
}

// The system's text for an error, starting in lower case so that it reads
// inside a line: "cannot read x (permission denied)".
std::string errorText(int error)
{
    std::string text = std::system_category().message(error);
    // Only ASCII capitals change: 'P' (80) becomes 80 - 65 + 97 = 112, 'p'. Any other first
    // character stays as it is.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// `error` is passed in as a value because the stat below may overwrite errno.
FileProblem problemOpening(const std::filesystem::path& path, int error)
{
    // ENOTDIR: a file stands where a folder on the path should be, so nothing
    // of the name can be there either.
    if (error == ENOENT || error == ENOTDIR)
        return {FileProblem::Kind::Missing, "no such file"};
    // ENXIO is what a FIFO without a reader gives to an open for writing, and
    // EISDIR what a folder gives; say what is there.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return notAFile(status.st_mode);
    return {FileProblem::Kind::Unreadable, errorText(error)};
}

}

FileProblem FileProblem::tooLarge()
{
    return {Kind::TooLarge, "larger than " + std::to_string(Folder::maxFileSize >> 20) + " MiB"};
}

RegularFile RegularFile::open(const std::filesystem::path& path, int flags, unsigned mode)
{
    RegularFile file;
    int fd = -1;
    do {
        // O_NONBLOCK keeps the open of a FIFO from waiting for its other end, O_CLOEXEC keeps the
        // descriptor out of programs started with exec, and O_NOCTTY keeps a terminal from
        // becoming the controlling one.
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        file.m_problem = problemOpening(path, errno);
        return file;
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the answer holds for this file even when the name
    // has since been given to another.
    if (::fstat(fd, &status) != 0) {
        file.m_problem = FileProblem{FileProblem::Kind::Unreadable, errorText(errno)};
        ::close(fd);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.m_problem = notAFile(status.st_mode);
        ::close(fd);
        return file;
    }
    // A regular file never blocks anyway; the flag goes so that nothing later
    // meets EAGAIN from a descriptor that looks like any other.
    const int current = ::fcntl(fd, F_GETFL);
    if (current >= 0)
        ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK);
    // Set only after the checks have passed: the early returns leave -1, so a file with a problem
    // tests false.
    file.m_fd = fd;
    file.m_size = static_cast<std::uint64_t>(status.st_size);
    return file;
}

RegularFile RegularFile::refused(FileProblem problem)
{
    RegularFile file;
    file.m_problem = std::move(problem);
    return file;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_size(other.m_size)
    , m_problem(std::move(other.m_problem))
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    // Moving onto itself would otherwise close the descriptor and keep its number.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
        m_problem = std::move(other.m_problem);
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Knows only what canRead says, so any cause is reported as Missing; DiskFolder overrides this
// with the real one.
std::optional<FileProblem> Folder::problemReading(std::string_view name) const
{
    if (canRead(name))
        return std::nullopt;
    return FileProblem{FileProblem::Kind::Missing, "cannot be opened"};
}

std::string Folder::whereIs(std::string_view name) const
{
    const std::filesystem::path folder = path();
    return folder.empty() ? std::string(name) : (folder / std::filesystem::path(name)).string();
}

void Folder::noteRefusal(std::string_view name, const FileProblem& problem) const
{
    // emplace reports true only for a new name, so a second refusal stays silent even when its
    // reason differs.
    if (m_refused.emplace(name).second)
        log::debug(whereIs(name), "refused to read: " + problem.detail);
}

RegularFile DiskFolder::openForReading(std::string_view name) const
{
    RegularFile file = RegularFile::open(m_root / std::filesystem::path(name), O_RDONLY);
    // A file of exactly maxFileSize passes. The assignment closes the descriptor of a larger one.
    if (file && file.size() > maxFileSize)
        file = RegularFile::refused(FileProblem::tooLarge());
    if (const auto& problem = file.problem();
        problem && (problem->kind == FileProblem::Kind::NotAFile || problem->kind == FileProblem::Kind::TooLarge))
        noteRefusal(name, *problem);
    return file;
}

std::optional<std::string> DiskFolder::read(std::string_view name) const
{
    const RegularFile file = openForReading(name);
    if (!file)
        return std::nullopt;
    std::string bytes;
    // The size only sets the reservation; the loop below goes by what it reads.
    bytes.reserve(static_cast<std::size_t>(file.size()));
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        // An empty file ends here at once and gives an empty string, not nothing.
        if (got == 0)
            return bytes;
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<std::size_t>(got) > maxFileSize) {
            noteRefusal(name, FileProblem::tooLarge());
            return std::nullopt;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

bool DiskFolder::canRead(std::string_view name) const
{
    return static_cast<bool>(openForReading(name));
}

std::optional<FileProblem> DiskFolder::problemReading(std::string_view name) const
{
    // The problem is copied out before the temporary file that holds it is destroyed.
    return openForReading(name).problem();
}

std::optional<FileProblem> nonRegularFileAt(const std::filesystem::path& path)
{
    struct stat status {};
    // stat follows links, so a link to a regular file gives nothing. A path that cannot be
    // examined gives nothing too.
    if (path.empty() || ::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return notAFile(status.st_mode);
}

}
