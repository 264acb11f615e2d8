#include "platform/core/FileTail.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>

namespace quillora {
namespace {

using test::TempFolder;

// The newest whole lines within the bound, read from the end: however large
// the file (a sparse one far above what a folder hands out whole), no more than
// the bound and one byte are read.
TEST(FileTail, GivesTheNewestWholeLinesWithinTheBoundReadingOnlyThem)
{
    const std::uint64_t large = Folder::maxFileSize + (std::uint64_t{44} << 20);
    struct Case {
        const char* what;
        std::uint64_t hole; // bytes of nothing before the text, as in a sparse file
        std::string text;
        std::uint64_t bound;
        std::string lines;
    };
    const Case cases[] = {
        {"under the bound, whole", 0, "one\ntwo\n", 64, "one\ntwo\n"},
        {"the window starts a line", 0, "aaa\nbbb\n", 4, "bbb\n"},
        {"the window starts inside a line", 0, "aaa\nbbbb\ncc\n", 6, "cc\n"},
        {"the last line alone is longer than the bound", 0, "aaaaaaaa\n", 4, ""},
        {"the last line has no end", 0, "aaa\nbb", 4, "bb"},
        {"an empty file", 0, "", 4, ""},
        {"far above what a folder reads whole", large, "first\nsecond\n", 7, "second\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path path = folder.path() / "lines";
        std::ofstream(path, std::ios::binary).flush();
        std::filesystem::resize_file(path, c.hole);
        std::ofstream(path, std::ios::binary | std::ios::app) << c.text;

        const RegularFile file = RegularFile::open(path, O_RDONLY);
        ASSERT_TRUE(file);
        const std::optional<FileTail> tail = readTail(file, c.bound);
        ASSERT_TRUE(tail);
        const std::uint64_t size = c.hole + c.text.size();
        EXPECT_EQ(tail->lines, c.lines);
        EXPECT_EQ(tail->fileSize, size);
        EXPECT_EQ(tail->dropped, size - c.lines.size());
        EXPECT_LE(tail->bytesRead, c.bound + 1);
    }
}

}
}
