#pragma once

#include "platform/core/Folder.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillora {

// The end of a file of lines, read from the end so that the work is bounded by
// what is wanted, not by how large the file has grown.
struct FileTail {
    // The newest whole lines that fit in the bound, each with its '\n', and a
    // last line without one when the file does not end in '\n'. Empty when not
    // even the last line fits.
    std::string lines;
    // The size of the whole file when it was read.
    std::uint64_t fileSize = 0;
    // Bytes of the file that came before `lines` and were left unread or dropped.
    std::uint64_t dropped = 0;
    // How many bytes were read to find the lines: never more than the bound
    // and one byte, whatever the size of the file.
    std::uint64_t bytesRead = 0;
};

// The tail of `file` within `bound` bytes, or nothing when it cannot be read
// (errno says why).
[[nodiscard]] std::optional<FileTail> readTail(const RegularFile& file, std::uint64_t bound);

}
