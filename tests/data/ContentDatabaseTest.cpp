#include "data/ContentDatabase.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace quillora {
namespace {

using test::TempFolder;

const std::filesystem::path builtDatabase = QUILLORA_TEST_CONTENT_DB;

// A resource folder that holds the database as the build made it.
class ContentDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shippedBytes = test::readBytes(builtDatabase);
        ASSERT_FALSE(shippedBytes.empty()) << "no built database at " << builtDatabase;
        resources.write("hebrewDB", shippedBytes);
    }

    std::int64_t attempts(Database& db, std::int64_t id)
    {
        const auto rows = db.query("SELECT * FROM Results WHERE Id = ?", {id});
        return rows && !rows->empty() ? rows->front().integer("Attempts").value_or(-1) : -1;
    }

    TempFolder resources;
    TempFolder documents;
    ContentDatabase content{resources, documents};
    std::string shippedBytes;
};

TEST_F(ContentDatabaseTest, FirstLaunchCopiesTheShippedFileByteForByte)
{
    log::LogCapture log;
    EXPECT_EQ(content.prepareWorkingCopy(), WorkingCopyResult::Copied);
    EXPECT_TRUE(test::sameBytes(documents.read("hebrewDB"), shippedBytes));
    EXPECT_EQ(documents.names(), std::vector<std::string>{"hebrewDB"});
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(content.workingCopyPath(), documents.path() / "hebrewDB");
    EXPECT_EQ(content.shippedPath(), resources.path() / "hebrewDB");
}

TEST_F(ContentDatabaseTest, LaterLaunchesLeaveTheWorkingCopyAndItsStatistics)
{
    ASSERT_EQ(content.prepareWorkingCopy(), WorkingCopyResult::Copied);
    {
        auto db = content.openWorkingCopy();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute("UPDATE Results SET Attempts = 3 WHERE Id = 2"));
    }
    const std::string before = *documents.read("hebrewDB");
    ASSERT_FALSE(before == shippedBytes);

    EXPECT_EQ(content.prepareWorkingCopy(), WorkingCopyResult::AlreadyThere);
    EXPECT_TRUE(test::sameBytes(documents.read("hebrewDB"), before));
    auto db = content.openWorkingCopy();
    ASSERT_TRUE(db);
    EXPECT_EQ(attempts(*db, 2), 3);
    // The quiz's file is the shipped one, untouched by what the working copy holds.
    auto shipped = content.openShipped();
    ASSERT_TRUE(shipped);
    EXPECT_EQ(attempts(*shipped, 2), 0);
}

TEST_F(ContentDatabaseTest, ShippedFileIsAUsableContentDatabase)
{
    EXPECT_EQ(ContentDatabase::findProblem(resources.path() / "hebrewDB"), std::nullopt);
}

// A working copy in each way it can be damaged: it is kept aside under a new
// name with its bytes, a fresh copy takes its place, and one line says so.
TEST_F(ContentDatabaseTest, DamagedWorkingCopyIsKeptAsideAndReplaced)
{
    auto withoutTable = [&](const char* table) {
        TempFolder scratch;
        scratch.write("db", shippedBytes);
        {
            auto db = Database::open(scratch.path() / "db", OpenMode::ReadWrite);
            EXPECT_TRUE(db && db->execute(std::string("DROP TABLE ") + table));
        }
        return *scratch.read("db");
    };
    auto withoutColumn = [&]() {
        TempFolder scratch;
        scratch.write("db", shippedBytes);
        {
            auto db = Database::open(scratch.path() / "db", OpenMode::ReadWrite);
            EXPECT_TRUE(db && db->execute("ALTER TABLE Cards DROP COLUMN DetailWord"));
        }
        return *scratch.read("db");
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not a database", std::string(8192, '\x5a'), "not a database"},
        {"empty file", "", "table Cards missing"},
        {"cut off half-way", shippedBytes.substr(0, shippedBytes.size() / 2), "malformed"},
        {"Results missing", withoutTable("Results"), "table Results missing"},
        {"PRONUNCIATION missing", withoutTable("PRONUNCIATION"), "table PRONUNCIATION missing"},
        {"a column missing", withoutColumn(), "column Cards.DetailWord missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder docs;
        docs.write("hebrewDB", c.bytes);
        ContentDatabase damaged(resources, docs);

        log::LogCapture log;
        EXPECT_EQ(damaged.prepareWorkingCopy(), WorkingCopyResult::Replaced);
        EXPECT_TRUE(test::sameBytes(docs.read("hebrewDB"), shippedBytes));
        const auto names = docs.names();
        ASSERT_EQ(names.size(), 2u);
        const std::string& aside = names[1];
        EXPECT_TRUE(aside.starts_with("hebrewDB.damaged-")) << aside;
        EXPECT_TRUE(test::sameBytes(docs.read(aside), c.bytes));
        EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.contains(aside)) << log.text();
        EXPECT_TRUE(log.contains(c.reason)) << log.text();
    }
}

// Resources that live inside the app's package, as on Android: files can be
// read, but the folder has no path on disk.
class PackagedFolder final : public Folder {
public:
    explicit PackagedFolder(std::map<std::string, std::string> files) : m_files(std::move(files)) {}
    std::filesystem::path path() const override { return {}; }
    std::optional<std::string> read(std::string_view name) const override
    {
        const auto found = m_files.find(std::string(name));
        return found == m_files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool canRead(std::string_view name) const override { return m_files.contains(std::string(name)); }

private:
    std::map<std::string, std::string> m_files;
};

TEST_F(ContentDatabaseTest, PackagedResourcesAreCopiedButNeverOpenedByPath)
{
    const PackagedFolder packaged({{"hebrewDB", shippedBytes}});
    const ContentDatabase fromPackage(packaged, documents);
    EXPECT_EQ(fromPackage.prepareWorkingCopy(), WorkingCopyResult::Copied);
    EXPECT_TRUE(test::sameBytes(documents.read("hebrewDB"), shippedBytes));
    EXPECT_TRUE(fromPackage.openWorkingCopy());

    // SQLite would take an empty path for a temporary database of its own.
    log::LogCapture log;
    EXPECT_EQ(fromPackage.shippedPath(), std::filesystem::path());
    EXPECT_FALSE(fromPackage.openShipped());
    EXPECT_TRUE(log.contains("not on disk")) << log.text();
}

TEST_F(ContentDatabaseTest, WithoutAShippedFileNothingIsMovedOrMade)
{
    TempFolder noResources;
    struct Case {
        const char* name;
        std::optional<std::string> workingCopy;
    };
    const Case cases[] = {
        {"first launch", std::nullopt},
        {"damaged working copy", "not a database at all, but keep it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder docs;
        if (c.workingCopy)
            docs.write("hebrewDB", *c.workingCopy);
        log::LogCapture log;
        EXPECT_EQ(ContentDatabase(noResources, docs).prepareWorkingCopy(), WorkingCopyResult::Failed);
        EXPECT_EQ(docs.read("hebrewDB"), c.workingCopy);
        EXPECT_EQ(docs.names().size(), c.workingCopy ? 1u : 0u);
        EXPECT_TRUE(log.contains((noResources.path() / "hebrewDB").string()) || log.contains("shipped file is missing"))
            << log.text();
    }
}

}
}
