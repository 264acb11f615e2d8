#pragma once

#include <filesystem>
#include <system_error>

namespace quillora::testing {

// Whether this process can count its open files (Linux's /proc/self/fd).
inline bool canCountOpenHandles() { return std::filesystem::is_directory("/proc/self/fd"); }

// The open descriptors of this process that lead to the file.
inline int openHandlesTo(const std::filesystem::path& file)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        auto target = std::filesystem::read_symlink(entry.path(), unreadable);
        count += !unreadable && target == file;
    }
    return count;
}

}
