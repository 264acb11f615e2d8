#include "platform/core/Folder.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace quillora {
namespace {

using test::TempFolder;

// Both kinds of folder read files alike: the documents folder from disk, the
// resource folder through SDL.
template <class Kind>
class FolderOn : public ::testing::Test {
protected:
    TempFolder dir;
    Kind folder{dir.path()};
};
using Kinds = ::testing::Types<DiskFolder, sdl::SdlResourceFolder>;
TYPED_TEST_SUITE(FolderOn, Kinds);

TYPED_TEST(FolderOn, ReadsARegularFileWholeAndSaysWhyOthersCannotBeRead)
{
    this->dir.write("card.png", "the bytes of a picture");
    std::filesystem::create_directories(this->dir.path() / "hebrewDB");
    std::filesystem::create_directories(this->dir.path() / "Fonts");
    // A sparse file one byte over the bound: no disk space, and never read.
    {
        const int fd = ::open((this->dir.path() / "huge.mp3").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(Folder::maxFileSize + 1)), 0);
        ::close(fd);
    }
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
        std::optional<FileProblem::Kind> problem;
        const char* logged; // what the one line of the log says; nothing for no line
    };
    const Case cases[] = {
        {"card.png", "the bytes of a picture", std::nullopt, nullptr},
        {"missing.png", std::nullopt, FileProblem::Kind::Missing, nullptr},
        {"hebrewDB", std::nullopt, FileProblem::Kind::NotAFile, "a folder, not a file"},
        // The font table's empty file name makes this name of a font.
        {"Fonts/", std::nullopt, FileProblem::Kind::NotAFile, "a folder, not a file"},
        {"huge.mp3", std::nullopt, FileProblem::Kind::TooLarge, "larger than 256 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log::LogCapture log;
        // Asked again and again, as a screen asks every frame.
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(this->folder.read(c.name), c.bytes);
            EXPECT_EQ(this->folder.canRead(c.name), c.bytes.has_value());
            const auto problem = this->folder.problemReading(c.name);
            EXPECT_EQ(problem ? std::optional(problem->kind) : std::nullopt, c.problem);
        }
        if (c.logged) {
            EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
            EXPECT_TRUE(log.contains(c.logged)) << log.text();
            EXPECT_TRUE(log.contains((this->dir.path() / c.name).string())) << log.text();
        } else {
            EXPECT_EQ(log.text(), "");
        }
    }
}

TYPED_TEST(FolderOn, AFifoInAFilesPlaceIsRefusedWithoutWaiting)
{
    test::makeFifo(this->dir.path() / "hebrewDB");
    const Folder& fifos = this->folder;
    EXPECT_TRUE(test::finishesInChild([&fifos] {
        const auto problem = fifos.problemReading("hebrewDB");
        return test::holds(!fifos.read("hebrewDB"), "read gives nothing") &&
               test::holds(!fifos.canRead("hebrewDB"), "canRead is false") &&
               test::holds(problem && problem->kind == FileProblem::Kind::NotAFile, "the problem is NotAFile") &&
               test::holds(problem && problem->detail == "a FIFO, not a file", "the detail names a FIFO");
    }));
}

TEST(RegularFile, OpensOnlyARegularFile)
{
    TempFolder dir;
    dir.write("outbox", "");
    std::filesystem::create_directories(dir.path() / "folder");
    test::makeFifo(dir.path() / "fifo");
    struct Case {
        const char* name;
        int flags;
        std::optional<FileProblem::Kind> problem;
    };
    const Case cases[] = {
        {"outbox", O_WRONLY | O_APPEND, std::nullopt},
        {"new", O_WRONLY | O_CREAT | O_APPEND, std::nullopt},
        {"missing", O_RDONLY, FileProblem::Kind::Missing},
        {"folder", O_RDONLY, FileProblem::Kind::NotAFile},
        {"folder", O_WRONLY | O_CREAT | O_APPEND, FileProblem::Kind::NotAFile},
        // No reader: an open for writing that waited would wait for ever.
        {"fifo", O_WRONLY | O_CREAT | O_APPEND, FileProblem::Kind::NotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.flags));
        const RegularFile file = RegularFile::open(dir.path() / c.name, c.flags);
        EXPECT_EQ(static_cast<bool>(file), !c.problem.has_value());
        EXPECT_EQ(file.problem() ? std::optional(file.problem()->kind) : std::nullopt, c.problem);
        // A descriptor that is handed out blocks as any other does.
        if (file) {
            EXPECT_EQ(::fcntl(file.fd(), F_GETFL) & O_NONBLOCK, 0);
        }
    }
}

}
}
