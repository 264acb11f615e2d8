#include "data/Database.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

using test::TempFolder;

// A small table in the form of the question tables.
std::optional<Database> questionTable(const TempFolder& dir)
{
    auto db = Database::open(dir.path() / "q.db", OpenMode::ReadWriteCreate);
    EXPECT_TRUE(db);
    if (db) {
        EXPECT_TRUE(db->execute("CREATE TABLE Q (Id INTEGER PRIMARY KEY, Question TEXT, Answer TEXT)"));
        for (std::int64_t id : {3, 1, 2})
            EXPECT_TRUE(db->execute("INSERT INTO Q (Id, Question, Answer) VALUES (?, ?, ?)",
                                    {id, "q" + std::to_string(id), "a" + std::to_string(id)}));
    }
    return db;
}

TEST(Database, OpenFailuresAreReturnedAndLoggedWithPathAndReason)
{
    TempFolder dir;
    dir.write("notADatabase", std::string(4096, 'x'));
    struct Case {
        const char* file;
        OpenMode mode;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", OpenMode::ReadOnly, "unable to open database file"},
        {"missing", OpenMode::ReadWrite, "unable to open database file"},
        {"notADatabase", OpenMode::ReadOnly, "file is not a database"},
        {"notADatabase", OpenMode::ReadWrite, "file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log::LogCapture log;
        EXPECT_FALSE(Database::open(dir.path() / c.file, c.mode));
        EXPECT_TRUE(log.contains((dir.path() / c.file).string())) << log.text();
        EXPECT_TRUE(log.contains(c.reason)) << log.text();
    }
    // Opening for reading only never makes the file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(Database, RowsAreRecordsKeyedByColumnNameWithoutRegardToCase)
{
    TempFolder dir;
    auto db = questionTable(dir);
    ASSERT_TRUE(db);
    const auto rows = db->query("SELECT * FROM Q WHERE ID < 3");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // The integer key gives the rows in id order without an ordering clause.
    EXPECT_EQ((*rows)[0].integer("Id"), 1);
    EXPECT_EQ((*rows)[1].integer("ID"), 2);
    EXPECT_EQ((*rows)[1].integer("id"), 2);
    EXPECT_EQ((*rows)[1].text("ANSWER"), "a2");
    EXPECT_EQ((*rows)[1].find("Nothing"), nullptr);
    EXPECT_EQ((*rows)[1].integer("Question"), std::nullopt);
    EXPECT_EQ((*rows)[1].text("Id"), std::nullopt);
}

TEST(Database, ParametersAreBoundNeverSpliced)
{
    TempFolder dir;
    auto db = questionTable(dir);
    ASSERT_TRUE(db);
    const std::string hostile = "x\"); DROP TABLE Q; --'";
    ASSERT_TRUE(db->execute("UPDATE Q SET Answer = ? WHERE Id = ?", {hostile, std::int64_t{2}}));
    const auto rows = db->query("SELECT Answer FROM Q WHERE Id = ?", {std::int64_t{2}});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().text("Answer"), hostile);
    EXPECT_EQ(db->query("SELECT * FROM Q")->size(), 3u);
}

TEST(Database, FailedStatementsAreReturnedAndLoggedAndChangeNothing)
{
    TempFolder dir;
    auto db = questionTable(dir);
    ASSERT_TRUE(db);
    struct Case {
        const char* sql;
        const char* reason;
    };
    const Case cases[] = {
        {"INSERT INTO Q (Id, Question, Answer) VALUES (9, 'q', 'a'); DROP TABLE Q", "more than one statement"},
        {"SELECT * FROM Nowhere", "no such table: Nowhere"},
        {"INSERT INTO Q (Id, Question, Answer) VALUES (1, 'dup', 'dup')", "UNIQUE constraint failed"},
        {"   ", "no statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        log::LogCapture log;
        EXPECT_FALSE(db->execute(c.sql));
        EXPECT_TRUE(log.contains(c.reason)) << log.text();
        EXPECT_TRUE(log.contains(db->path().string())) << log.text();
    }
    const auto rows = db->query("SELECT Question FROM Q");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].text("Question"), "q1");
}

TEST(Database, ReadOnlyConnectionRefusesWrites)
{
    TempFolder dir;
    ASSERT_TRUE(questionTable(dir));
    auto db = Database::open(dir.path() / "q.db", OpenMode::ReadOnly);
    ASSERT_TRUE(db);
    log::LogCapture log;
    EXPECT_FALSE(db->execute("UPDATE Q SET Answer = 'changed'"));
    EXPECT_TRUE(log.contains("readonly")) << log.text();
    EXPECT_EQ(db->query("SELECT Answer FROM Q WHERE Id = 1")->front().text("Answer"), "a1");
}

}
}
