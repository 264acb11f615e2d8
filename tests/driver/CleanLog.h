#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quillora::testing {

// Whether every line of a captured log is one a person can read: no longer
// than `longest` bytes, no control byte in it (so a quoted text cannot have
// ended it early or coloured the terminal), and whole UTF-8. Says which line
// is not, shown only in part.
inline ::testing::AssertionResult everyLogLineIsClean(std::string_view log, std::size_t longest)
{
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string_view::npos)
            end = log.size();
        const std::string_view line = log.substr(start, end - start);
        const auto fail = [&](const char* why) {
            return ::testing::AssertionFailure() << why << " (" << line.size() << " bytes): "
                                                 << ::testing::PrintToString(std::string(line.substr(0, 160)));
        };
        if (line.size() > longest)
            return fail("a line too long");
        for (std::size_t i = 0; i < line.size();) {
            const auto c = static_cast<unsigned char>(line[i]);
            if (c < 0x20 || c == 0x7F)
                return fail("a control byte in a line");
            // A lead byte and its continuation bytes; the forms are checked
            // loosely, enough to tell raw bytes from text.
            const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
            if (length == 0 || i + length > line.size())
                return fail("a byte that is not UTF-8 in a line");
            for (std::size_t k = 1; k < length; ++k) {
                if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80)
                    return fail("a byte that is not UTF-8 in a line");
            }
            i += length;
        }
        start = end + 1;
    }
    return ::testing::AssertionSuccess();
}

}
