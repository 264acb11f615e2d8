#include "platform/core/FileTail.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillora {

namespace {

// Reads `size` bytes from `offset`, or fewer when the file ends first.
std::optional<std::string> readAt(int fd, std::uint64_t offset, std::uint64_t size)
{
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}

std::optional<FileTail> readTail(const RegularFile& file, std::uint64_t bound)
{
    // The size now, not when the file was opened: it may have grown since.
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0)
        return std::nullopt;
    FileTail tail;
    tail.fileSize = static_cast<std::uint64_t>(status.st_size);
    if (tail.fileSize <= bound) {
        std::optional<std::string> whole = readAt(file.fd(), 0, tail.fileSize);
        if (!whole)
            return std::nullopt;
        tail.bytesRead = whole->size();
        tail.lines = std::move(*whole);
        return tail;
    }
    // One byte more than the bound, to learn whether the window starts a line.
    const std::uint64_t from = tail.fileSize - bound - 1;
    std::optional<std::string> window = readAt(file.fd(), from, bound + 1);
    if (!window)
        return std::nullopt;
    tail.bytesRead = window->size();
    const std::size_t lineEnd = window->find('\n');
    const std::size_t start = lineEnd == std::string::npos ? window->size() : lineEnd + 1;
    tail.lines = window->substr(start);
    tail.dropped = from + start;
    return tail;
}

}
