#include "data/FileUtil.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace quillora {
namespace {

using test::TempFolder;

const std::string shipped = std::string(64 * 1024, 'S') + "end of the shipped file";
const std::string older = "an older working copy";

TEST(CopyFile, ResultsAndDestinationFollowSourceAndOverwriteFlag)
{
    struct Case {
        const char* name;
        bool sourceThere;
        bool destinationThere;
        bool overwrite;
        CopyResult result;
        std::optional<std::string> destinationAfter;
    };
    const Case cases[] = {
        {"no source", false, false, false, CopyResult::SourceMissing, std::nullopt},
        {"no source, overwrite on", false, true, true, CopyResult::SourceMissing, older},
        {"first copy", true, false, false, CopyResult::Copied, shipped},
        {"already there", true, true, false, CopyResult::AlreadyThere, older},
        {"overwrite on", true, true, true, CopyResult::Copied, shipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder resources;
        TempFolder documents;
        if (c.sourceThere)
            resources.write("hebrewDB", shipped);
        if (c.destinationThere)
            documents.write("hebrewDB", older);
        EXPECT_EQ(copyFile("hebrewDB", resources, "hebrewDB", documents, c.overwrite), c.result);
        if (c.destinationAfter)
            EXPECT_TRUE(test::sameBytes(documents.read("hebrewDB"), *c.destinationAfter));
        else
            EXPECT_FALSE(doesFileExist("hebrewDB", documents));
        // No temporary file is left beside the destination.
        EXPECT_EQ(documents.names().size(), c.destinationAfter ? 1u : 0u);
    }
}

TEST(CopyFile, SourceMissingIsLogged)
{
    TempFolder resources;
    TempFolder documents;
    log::LogCapture log;
    EXPECT_EQ(copyFile("hebrewDB", resources, "hebrewDB", documents, false), CopyResult::SourceMissing);
    EXPECT_TRUE(log.contains((resources.path() / "hebrewDB").string())) << log.text();
}

TEST(CopyFile, DestinationFolderThatCannotBeWrittenFailsAndLeavesNothing)
{
    TempFolder resources;
    TempFolder parent;
    resources.write("hebrewDB", shipped);
    // A plain file where the folder should be: nothing can be made inside it,
    // even by root.
    parent.write("documents", "not a folder");
    const DiskFolder documents(parent.path() / "documents");

    log::LogCapture log;
    EXPECT_EQ(copyFile("hebrewDB", resources, "hebrewDB", documents, false), CopyResult::Failed);
    EXPECT_TRUE(log.contains((parent.path() / "documents" / "hebrewDB").string())) << log.text();
    EXPECT_EQ(parent.names(), std::vector<std::string>{"documents"});
    EXPECT_EQ(parent.read("documents"), "not a folder");
}

// Limits the size of any file this process writes, so that a write stops
// part-way with EFBIG, as on a full disk. Restores the limit when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST(CopyFile, CopyThatFailsPartWayLeavesNoPartialFile)
{
    struct Case {
        const char* name;
        bool destinationThere;
        bool overwrite;
    };
    const Case cases[] = {
        {"first launch", false, false},
        {"over an older file", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder resources;
        TempFolder documents;
        resources.write("hebrewDB", shipped);
        if (c.destinationThere)
            documents.write("hebrewDB", older);

        log::LogCapture log;
        CopyResult result;
        {
            FileSizeLimit limit(shipped.size() / 2);
            result = copyFile("hebrewDB", resources, "hebrewDB", documents, c.overwrite);
        }
        EXPECT_EQ(result, CopyResult::Failed);
        EXPECT_TRUE(log.contains("File too large")) << log.text();
        if (c.destinationThere) {
            EXPECT_EQ(documents.names(), std::vector<std::string>{"hebrewDB"});
            EXPECT_EQ(documents.read("hebrewDB"), older);
        } else {
            EXPECT_EQ(documents.names(), std::vector<std::string>{});
        }
    }
}

TEST(FileUtil, KeepDatabaseAsideMovesTheFileAndItsJournal)
{
    TempFolder documents;
    documents.write("SettingsStore.db", "damaged");
    documents.write("SettingsStore.db-journal", "journal");

    const auto first = keepDatabaseAside("SettingsStore.db", documents);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->starts_with("SettingsStore.db.damaged-")) << *first;
    EXPECT_EQ(documents.read(*first), "damaged");
    EXPECT_EQ(documents.read(*first + "-journal"), "journal");
    EXPECT_FALSE(doesFileExist("SettingsStore.db", documents));
    EXPECT_FALSE(doesFileExist("SettingsStore.db-journal", documents));

    // A second damaged file within the same second gets a name of its own.
    documents.write("SettingsStore.db", "damaged again");
    const auto second = keepDatabaseAside("SettingsStore.db", documents);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(documents.read(*first), "damaged");
    EXPECT_EQ(documents.read(*second), "damaged again");

    log::LogCapture log;
    EXPECT_FALSE(keepDatabaseAside("missing", documents));
    EXPECT_TRUE(log.contains("missing")) << log.text();
}

}
}
