#include "data/ContentDatabase.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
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

// Another copy of the app writes to the working copy at the moment this one
// starts: start-up waits its turn at the lock, and the learner's copy is used
// as it is, never taken for damaged.
TEST_F(ContentDatabaseTest, AWorkingCopyLockedForAMomentIsWaitedForNotSetAside)
{
    ASSERT_EQ(content.prepareWorkingCopy(), WorkingCopyResult::Copied);
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::close(locked[0]);
        auto db = content.openWorkingCopy();
        const bool holding =
            db && db->execute("BEGIN EXCLUSIVE") && db->execute("UPDATE Results SET Attempts = 5 WHERE Id = 1");
        const char said = holding ? 'y' : 'n';
        if (::write(locked[1], &said, 1) != 1 || !holding)
            _exit(1);
        // The other copy's quiz result takes a moment to write; nothing in this
        // test is timed by it.
        ::usleep(300 * 1000);
        _exit(db->execute("COMMIT") ? 0 : 1);
    }
    ::close(locked[1]);
    char said = 0;
    ASSERT_EQ(::read(locked[0], &said, 1), 1);
    ::close(locked[0]);
    ASSERT_EQ(said, 'y');

    log::LogCapture log;
    EXPECT_EQ(content.prepareWorkingCopy(), WorkingCopyResult::AlreadyThere) << log.text();
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(documents.names(), std::vector<std::string>{"hebrewDB"});
    auto db = content.openWorkingCopy();
    ASSERT_TRUE(db);
    EXPECT_EQ(attempts(*db, 1), 5);
    EXPECT_EQ(log.text(), "");
}

// Something other than a file where the working copy belongs is not ours to
// move: it is left as it is, and start-up goes on without a working copy
// instead of waiting on a FIFO for ever.
TEST_F(ContentDatabaseTest, AWorkingCopyThatIsNoFileIsLeftAsItIs)
{
    TempFolder fifoDocs;
    test::makeFifo(fifoDocs.path() / "hebrewDB");
    TempFolder folderDocs;
    std::filesystem::create_directories(folderDocs.path() / "hebrewDB" / "inside");
    for (const TempFolder* docs : {&fifoDocs, &folderDocs}) {
        const TempFolder& folder = *docs;
        const Folder& shipped = resources;
        EXPECT_TRUE(test::finishesInChild([&folder, &shipped] {
            log::LogCapture log;
            const WorkingCopyResult result = ContentDatabase(shipped, folder).prepareWorkingCopy();
            return test::holds(result == WorkingCopyResult::Failed, "the result is failed") &&
                   test::holds(log.contains("not a file; left as it is"), "the log says what is there") &&
                   test::holds(!ContentDatabase(shipped, folder).openWorkingCopy(), "no connection to it opens");
        }));
        EXPECT_EQ(folder.names(), std::vector<std::string>{"hebrewDB"});
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifoDocs.path() / "hebrewDB"));
    EXPECT_TRUE(std::filesystem::is_directory(folderDocs.path() / "hebrewDB" / "inside"));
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

// The working copy as the learner left it: statistics of two quiz kinds and a
// practice position, written as the screens write them.
void playSome(Database& db)
{
    for (const char* statement : {
             "UPDATE Results SET Attempts = 5 WHERE Id = 1", "UPDATE Results SET TotalTime = 230 WHERE Id = 1",
             "UPDATE Results SET AvgResult = 64 WHERE Id = 1", "UPDATE Results SET AvgTime = 46 WHERE Id = 1",
             "UPDATE Results SET BestResult = 90 WHERE Id = 1", "UPDATE Results SET BestTime = 31 WHERE Id = 1",
             "UPDATE Results SET Attempts = 2 WHERE Id = 3", "UPDATE Results SET BestResult = 40 WHERE Id = 3",
             "UPDATE PracticeSetting SET LastQuestionNo = 17 WHERE Id = 1",
             "UPDATE PracticeSetting SET CharacterSequence = \"AT RANDOM\" WHERE Id = 1",
             "UPDATE PracticeSetting SET SelectedScriptType = \"CURSIVE\" WHERE Id = 1",
             "UPDATE PracticeSetting SET IsVowelsIncluded = 1 WHERE Id = 1"})
        EXPECT_TRUE(db.execute(statement)) << statement;
}

using Row = std::map<std::string, SqlValue>;

// Every row of a table in id order, each keyed by column name, so that a column
// added at the end compares equal to the same column in its shipped place.
std::vector<Row> rowsOf(Database& db, const std::string& table)
{
    std::vector<Row> rows;
    const auto records = db.query("SELECT * FROM " + quotedIdentifier(table) + " ORDER BY Id");
    EXPECT_TRUE(records) << table;
    for (const Record& record : records.value_or(std::vector<Record>{})) {
        Row row;
        for (std::size_t i = 0; i < record.columns().size(); ++i)
            row[record.columns()[i]] = record.values()[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<std::string> allTables = {"Cards", "PracticeSetting", "Results", "Character", "NAME", "PRONUNCIATION"};

// The shipped rows with what playSome changed.
std::map<std::string, std::vector<Row>> playedContent(Database& shipped)
{
    std::map<std::string, std::vector<Row>> content;
    for (const std::string& table : allTables)
        content[table] = rowsOf(shipped, table);
    auto& results = content["Results"];
    results[0] = {{"Id", std::int64_t{1}},         {"Attempts", std::int64_t{5}},  {"TotalTime", std::int64_t{230}},
                  {"AvgResult", std::int64_t{64}}, {"AvgTime", std::int64_t{46}},  {"BestResult", std::int64_t{90}},
                  {"BestTime", std::int64_t{31}}};
    results[2]["Attempts"] = std::int64_t{2};
    results[2]["BestResult"] = std::int64_t{40};
    auto& practice = content["PracticeSetting"][0];
    practice["LastQuestionNo"] = std::int64_t{17};
    practice["CharacterSequence"] = std::string("AT RANDOM");
    practice["SelectedScriptType"] = std::string("CURSIVE");
    practice["IsVowelsIncluded"] = std::int64_t{1};
    return content;
}

// The shipped file after playSome and then `change`, as the bytes of a file.
std::string playedCopy(const std::string& shippedBytes, const std::function<void(Database&)>& change)
{
    TempFolder scratch;
    scratch.write("db", shippedBytes);
    {
        auto db = Database::open(scratch.path() / "db", OpenMode::ReadWrite);
        EXPECT_TRUE(db);
        if (db) {
            playSome(*db);
            change(*db);
        }
    }
    return *scratch.read("db");
}

// A working copy of an older form, made by taking from a played copy what a
// newer app added: it keeps the learner's rows, gains what it lacks from the
// shipped file, and is never set aside. One line says what was added.
TEST_F(ContentDatabaseTest, OlderWorkingCopyGainsWhatItLacksAndKeepsEveryRow)
{
    struct Case {
        std::string table;
        std::string column; // empty: the older form lacks the whole table
    };
    const Case cases[] = {
        {"Cards", "DetailWord"}, {"PracticeSetting", "LastQuestionNo"},
        {"PRONUNCIATION", ""},   {"Results", ""},
    };
    auto shipped = content.openShipped();
    ASSERT_TRUE(shipped);
    for (const Case& c : cases) {
        const std::string part = c.column.empty() ? "table " + c.table : "column " + c.table + "." + c.column;
        SCOPED_TRACE(part);
        const std::string olderForm = c.column.empty() ? "DROP TABLE " + c.table
                                                       : "ALTER TABLE " + c.table + " DROP COLUMN " + c.column;
        TempFolder docs;
        docs.write("hebrewDB",
                   playedCopy(shippedBytes, [&olderForm](Database& db) { EXPECT_TRUE(db.execute(olderForm)); }));
        ContentDatabase older(resources, docs);

        log::LogCapture log;
        EXPECT_EQ(older.prepareWorkingCopy(), WorkingCopyResult::Completed);
        EXPECT_EQ(docs.names(), std::vector<std::string>{"hebrewDB"});
        EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.contains("added " + part)) << log.text();

        // What the older file lacked comes from the shipped file; the rest is
        // as the learner left it.
        auto expected = playedContent(*shipped);
        const auto shippedRows = rowsOf(*shipped, c.table);
        if (c.column.empty()) {
            expected[c.table] = shippedRows;
        } else {
            for (std::size_t i = 0; i < shippedRows.size(); ++i)
                expected[c.table][i][c.column] = shippedRows[i].at(c.column);
        }
        auto working = older.openWorkingCopy();
        ASSERT_TRUE(working);
        for (const std::string& table : allTables)
            EXPECT_EQ(rowsOf(*working, table), expected[table]) << table;
        working.reset();
        // Completed once, the copy is as a new one: the next launch leaves it.
        EXPECT_EQ(older.prepareWorkingCopy(), WorkingCopyResult::AlreadyThere);
    }
}

// A statistics column that an older working copy lacks is added to rows that
// hold quizzes: each takes the value that the row's other columns make true,
// not the shipped row's 0, and the best time, which nothing else tells after
// more than one quiz, is none until the next quiz sets it.
TEST_F(ContentDatabaseTest, AStatisticsColumnAddedToALearnersRowsTakesWhatTheirOtherColumnsMakeTrue)
{
    // Attempts, TotalTime, AvgResult, AvgTime, BestResult, BestTime of rows 1 to 3:
    // five quizzes, one quiz, none.
    const char* played[] = {
        "UPDATE Results SET Attempts = 5, TotalTime = 230, AvgResult = 64, AvgTime = 46, BestResult = 90, BestTime = 31 WHERE Id = 1",
        "UPDATE Results SET Attempts = 1, TotalTime = 40, AvgResult = 70, AvgTime = 40, BestResult = 70, BestTime = 40 WHERE Id = 2",
        "UPDATE Results SET Attempts = 0, TotalTime = 0, AvgResult = 0, AvgTime = 0, BestResult = 0, BestTime = 0 WHERE Id = 3",
    };
    struct Case {
        std::string column;
        SqlValue taken[3]; // by rows 1 to 3
    };
    const SqlValue none;
    const Case cases[] = {
        {"BestTime", {none, std::int64_t{40}, std::int64_t{0}}},
        {"AvgTime", {std::int64_t{46}, std::int64_t{40}, std::int64_t{0}}},
        {"TotalTime", {std::int64_t{230}, std::int64_t{40}, std::int64_t{0}}},
        {"BestResult", {std::int64_t{64}, std::int64_t{70}, std::int64_t{0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        TempFolder docs;
        docs.write("hebrewDB", playedCopy(shippedBytes, [&](Database& db) {
                       for (const char* statement : played)
                           EXPECT_TRUE(db.execute(statement)) << statement;
                       EXPECT_TRUE(db.execute("ALTER TABLE Results DROP COLUMN " + c.column));
                   }));
        ContentDatabase older(resources, docs);
        log::LogCapture log;
        ASSERT_EQ(older.prepareWorkingCopy(), WorkingCopyResult::Completed);
        EXPECT_TRUE(log.contains("added column Results." + c.column)) << log.text();
        auto working = older.openWorkingCopy();
        ASSERT_TRUE(working);
        const auto rows = rowsOf(*working, "Results");
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].at(c.column), c.taken[i]) << "row " << i + 1;
    }
}

TEST_F(ContentDatabaseTest, PackagedResourcesCompleteAnOlderWorkingCopy)
{
    const PackagedFolder packaged({{"hebrewDB", shippedBytes}});
    documents.write("hebrewDB",
                    playedCopy(shippedBytes, [](Database& db) { EXPECT_TRUE(db.execute("DROP TABLE NAME")); }));
    log::LogCapture log;
    EXPECT_EQ(ContentDatabase(packaged, documents).prepareWorkingCopy(), WorkingCopyResult::Completed);
    EXPECT_TRUE(log.contains("added table NAME")) << log.text();
    auto working = content.openWorkingCopy();
    auto shipped = content.openShipped();
    ASSERT_TRUE(working && shipped);
    EXPECT_EQ(rowsOf(*working, "NAME"), rowsOf(*shipped, "NAME"));
    EXPECT_EQ(rowsOf(*working, "Results"), playedContent(*shipped)["Results"]);
}

// Writes bytes over one page of a database file: what a failing flash chip or
// a bad sector leaves.
void spoilPage(const std::filesystem::path& file, std::int64_t page)
{
    std::string bytes = test::readBytes(file);
    constexpr std::size_t pageSize = 4096;
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(page) * pageSize);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * pageSize), pageSize, '\xa5');
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A working copy that is no readable database: it is kept aside under a new
// name with its bytes, a fresh copy takes its place, what can still be read of
// the learner's rows comes over, and one line says so.
TEST_F(ContentDatabaseTest, DamagedWorkingCopyIsKeptAsideAndReplaced)
{
    // The played copy with the root page of one table spoilt.
    auto spoiltAt = [&](const char* table) {
        TempFolder scratch;
        scratch.write("db", playedCopy(shippedBytes, [](Database&) {}));
        std::int64_t root = 0;
        {
            auto db = Database::open(scratch.path() / "db", OpenMode::ReadOnly);
            EXPECT_TRUE(db);
            const auto rows = db->query("SELECT rootpage FROM sqlite_master WHERE name = ?", {std::string(table)});
            EXPECT_TRUE(rows && rows->size() == 1u);
            root = rows && !rows->empty() ? rows->front().integer("rootpage").value_or(0) : 0;
        }
        spoilPage(scratch.path() / "db", root);
        return *scratch.read("db");
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
        bool rowsReadable;
    };
    const std::string played = playedCopy(shippedBytes, [](Database&) {});
    const Case cases[] = {
        {"not a database", std::string(8192, '\x5a'), "not a database", false},
        // SQLite will not read the schema of a file shorter than its header says.
        {"cut off half-way", played.substr(0, played.size() / 2), "malformed", false},
        {"the cards' page spoilt", spoiltAt("Cards"), "damaged", true},
    };
    auto shipped = content.openShipped();
    ASSERT_TRUE(shipped);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder docs;
        docs.write("hebrewDB", c.bytes);
        ContentDatabase damaged(resources, docs);

        log::LogCapture log;
        EXPECT_EQ(damaged.prepareWorkingCopy(), WorkingCopyResult::Replaced);
        const auto names = docs.names();
        ASSERT_EQ(names.size(), 2u);
        const std::string& aside = names[1];
        EXPECT_TRUE(aside.starts_with("hebrewDB.damaged-")) << aside;
        EXPECT_TRUE(test::sameBytes(docs.read(aside), c.bytes));
        EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.contains(aside)) << log.text();
        EXPECT_TRUE(log.contains(c.reason)) << log.text();

        auto working = damaged.openWorkingCopy();
        ASSERT_TRUE(working);
        const auto expected = playedContent(*shipped);
        for (const std::string& table : allTables) {
            SCOPED_TRACE(table);
            const bool learners = table == "Results" || table == "PracticeSetting";
            EXPECT_EQ(rowsOf(*working, table), learners && c.rowsReadable ? expected.at(table) : rowsOf(*shipped, table));
        }
        EXPECT_TRUE(log.contains(std::string("carried ") + (c.rowsReadable ? "4" : "0"))) << log.text();
    }
}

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
