/*
 * Runs the database wrapper against real SQLite files in temporary folders and in-memory
 * databases, and pins what callers can rely on. Failures come back as empty or false results, with
 * the reason in the log and a structured failure handed to a sink, which is given either on
 * opening or later on the open connection. Most tests start from one helper that builds a
 * three-row table, then query it, change it or reopen its file by name. Log captures and sinks
 * have to be in place before the call that is expected to fail.
 */
#include "data/Database.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

namespace quillora {
namespace {

using test::TempFolder;

// A small table in the form of the question tables.
std::optional<Database> questionTable(const TempFolder& dir)
{
    // The file doesn't exist yet, so the mode has to allow creating it. Tests that reopen the
    // table rely on the name q.db.
    auto db = Database::open(dir.path() / "q.db", OpenMode::ReadWriteCreate);
    EXPECT_TRUE(db);
    if (db) {
        EXPECT_TRUE(db->execute("CREATE TABLE Q (Id INTEGER PRIMARY KEY, Question TEXT, Answer TEXT)"));
        // Inserted out of id order, so that rows coming back as 1, 2, 3 show the order of the key
        // and not that of insertion.
        for (std::int64_t id : {3, 1, 2})
            EXPECT_TRUE(db->execute("INSERT INTO Q (Id, Question, Answer) VALUES (?, ?, ?)",
                                    {id, "q" + std::to_string(id), "a" + std::to_string(id)}));
    }
    return db;
}

TEST(Database, OpenFailuresAreReturnedAndLoggedWithPathAndReason)
{
    TempFolder dir;
    // 4096 bytes of 'x' lack the header that SQLite expects, so this file exists but can't be read
    // as a database.
    dir.write("notADatabase", std::string(4096, 'x'));
    struct Case {
        const char* file;
        OpenMode mode;
        const char* reason;
    };
    // Neither mode may create a file, so a missing path fails for reading and writing alike, with
    // a different reason from a file that holds other bytes.
    const Case cases[] = {
        {"missing", OpenMode::ReadOnly, "unable to open database file"},
        {"missing", OpenMode::ReadWrite, "unable to open database file"},
        {"notADatabase", OpenMode::ReadOnly, "file is not a database"},
        {"notADatabase", OpenMode::ReadWrite, "file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Made anew for each case, so the text checked below belongs to this open.
        log::LogCapture log;
        // SQLite's own open call doesn't read the file's header, so refusing notADatabase at this
        // point requires the wrapper's open to make SQLite read the file as well.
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
    // The accessors don't convert: text read as an integer, or an integer read as text, gives
    // nullopt, while an unknown column gives a null pointer from find.
    EXPECT_EQ((*rows)[1].integer("Question"), std::nullopt);
    EXPECT_EQ((*rows)[1].text("Id"), std::nullopt);
}

TEST(Database, ParametersAreBoundNeverSpliced)
{
    TempFolder dir;
    auto db = questionTable(dir);
    ASSERT_TRUE(db);
    // Holds both kinds of quote, a closing bracket and a second statement, so it would end a
    // literal early if it were pasted into the SQL. Bound as a parameter, it must come back
    // character for character.
    const std::string hostile = "x\"); DROP TABLE Q; --'";
    ASSERT_TRUE(db->execute("UPDATE Q SET Answer = ? WHERE Id = ?", {hostile, std::int64_t{2}}));
    const auto rows = db->query("SELECT Answer FROM Q WHERE Id = ?", {std::int64_t{2}});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().text("Answer"), hostile);
    // Three rows show that the table survived and that the update added none.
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
    // The first case begins with an insert that would succeed alone, so it shows that the whole
    // text is refused and not just its second half. The last holds only spaces, which also counts
    // as a failure.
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
    // Checked after all the cases: still three rows, so row 9 was not inserted and Q was not
    // dropped, and row 1 still has q1 instead of dup.
    const auto rows = db->query("SELECT Question FROM Q");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].text("Question"), "q1");
}

TEST(Database, ReadOnlyConnectionRefusesWrites)
{
    TempFolder dir;
    // The returned connection is a temporary that closes at the end of this statement; the file
    // stays for the read-only open below.
    ASSERT_TRUE(questionTable(dir));
    auto db = Database::open(dir.path() / "q.db", OpenMode::ReadOnly);
    ASSERT_TRUE(db);
    log::LogCapture log;
    EXPECT_FALSE(db->execute("UPDATE Q SET Answer = 'changed'"));
    EXPECT_TRUE(log.contains("readonly")) << log.text();
    // The same connection still answers queries after the refused write, and the old value is in
    // place.
    EXPECT_EQ(db->query("SELECT Answer FROM Q WHERE Id = 1")->front().text("Answer"), "a1");
}

// Callers set a file aside only for damage; every failure says which kind it
// is, with SQLite's own result code.
TEST(Database, FailuresSayWhatKindTheyAre)
{
    TempFolder dir;
    dir.write("notADatabase", std::string(4096, 'x'));
    std::filesystem::create_directories(dir.path() / "folder");
    ASSERT_TRUE(questionTable(dir));
    // act returns true on success, so every case here expects false, together with the fault and
    // SQLite code that the sink receives.
    struct Case {
        const char* name;
        std::function<bool(Database::FailureSink)> act;
        DatabaseFault fault;
        int code;
    };
    // The returned lambda runs after this call has ended, so file and mode are captured by value.
    // Only dir, which lives as long as the test, is held by reference.
    auto opening = [&](const char* file, OpenMode mode) {
        return [&dir, file, mode](Database::FailureSink sink) {
            return Database::open(dir.path() / file, mode, std::move(sink)).has_value();
        };
    };
    auto running = [&](OpenMode mode, std::vector<std::string> statements) {
        return [&dir, mode, statements](Database::FailureSink sink) {
            auto db = Database::open(dir.path() / "q.db", mode);
            // A failed open returns true, which fails the case: the failure wanted here must come
            // from a statement, not from the opening.
            if (!db)
                return true;
            // Set only after the open, so the sink hears just what the statements report.
            db->setFailureSink(std::move(sink));
            for (const std::string& statement : statements) {
                if (!db->execute(statement))
                    return false;
            }
            return true;
        };
    };
    // The file has two pages of 4096 bytes, so a limit of three leaves room for one more. The
    // insert makes three rows of 8000 hex characters each, about 24000 bytes, and runs out. The
    // limit belongs to the connection, so both statements must run on the same one. The constraint
    // case expects an extended result code, not plain SQLITE_CONSTRAINT.
    const Case cases[] = {
        {"not a database", opening("notADatabase", OpenMode::ReadWrite), DatabaseFault::Damaged, SQLITE_NOTADB},
        {"missing", opening("missing", OpenMode::ReadOnly), DatabaseFault::CannotOpen, SQLITE_CANTOPEN},
        {"a folder", opening("folder", OpenMode::ReadWriteCreate), DatabaseFault::CannotOpen, SQLITE_CANTOPEN},
        {"a write on a read-only connection", running(OpenMode::ReadOnly, {"DELETE FROM Q"}), DatabaseFault::ReadOnly,
         SQLITE_READONLY},
        // The page limit stands for a full disk: SQLite reports both alike.
        {"no room left",
         running(OpenMode::ReadWrite,
                 {"PRAGMA max_page_count = 3", "INSERT INTO Q (Question, Answer) SELECT hex(zeroblob(4000)), 'a' FROM Q"}),
         DatabaseFault::Full, SQLITE_FULL},
        {"a constraint", running(OpenMode::ReadWrite, {"INSERT INTO Q (Id, Question, Answer) VALUES (1, 'q', 'a')"}),
         DatabaseFault::Statement, SQLITE_CONSTRAINT_PRIMARYKEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DatabaseFailure> failure;
        EXPECT_FALSE(c.act([&failure](const DatabaseFailure& reported) { failure = reported; }));
        // Fatal, because the checks below dereference the failure; it is empty if the sink was
        // never called.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->fault, c.fault) << toString(failure->fault) << ": " << failure->message;
        EXPECT_EQ(failure->code, c.code) << failure->message;
        EXPECT_EQ(failure->isDamage(), c.fault == DatabaseFault::Damaged);
    }
}

// Opening a FIFO can block until another process opens its other end, so the kind of file has to
// be checked before SQLite opens the path.
TEST(Database, AFifoAtThePathIsRefusedBeforeSqliteWaitsOnIt)
{
    TempFolder dir;
    test::makeFifo(dir.path() / "store.db");
    const auto path = dir.path() / "store.db";
    EXPECT_TRUE(test::finishesInChild([&path] {
        std::optional<DatabaseFailure> failure;
        const bool opened =
            Database::open(path, OpenMode::ReadWriteCreate, [&failure](const DatabaseFailure& f) { failure = f; })
                .has_value();
        // The outcome is returned as one bool instead of through gtest assertions. Each later
        // check tests that a failure was reported before reading its fields.
        return test::holds(!opened, "the open fails") &&
               test::holds(failure && failure->fault == DatabaseFault::CannotOpen, "as cannot open") &&
               test::holds(failure && failure->message.find("a FIFO, not a file") != std::string::npos,
                           "saying what is there");
    }));
}

TEST(Database, ACopyInMemoryIsReadBesideTheFileAndNeverWrittenBack)
{
    TempFolder dir;
    auto db = questionTable(dir);
    ASSERT_TRUE(db);
    // Taken before the copy is attached, to compare with the file once the connection has closed.
    const std::string shippedBytes = test::readBytes(QUILLORA_TEST_CONTENT_DB);
    ASSERT_TRUE(db->attachCopy("shipped", shippedBytes));
    const auto cards = db->query("SELECT count(*) AS n FROM shipped.Cards");
    ASSERT_TRUE(cards && !cards->empty());
    EXPECT_EQ(cards->front().integer("n"), 40);
    // Id is left out, so SQLite assigns new keys and the 40 copied rows don't collide with the
    // three already there, giving 43.
    EXPECT_TRUE(db->execute("INSERT INTO main.Q (Question, Answer) SELECT Question, Answer FROM shipped.NAME"));
    EXPECT_EQ(db->query("SELECT * FROM Q")->size(), 43u);
    // The delete succeeds because the attached copy can be written; only the file it came from
    // must stay as it was.
    EXPECT_TRUE(db->execute("DELETE FROM shipped.Cards"));
    // Closes the connection first, so that anything written on closing would show in the
    // comparison.
    db.reset();
    EXPECT_EQ(test::readBytes(QUILLORA_TEST_CONTENT_DB), shippedBytes);

    // Bytes that are no database fail to attach, as damage.
    auto other = Database::openInMemory();
    ASSERT_TRUE(other);
    std::optional<DatabaseFailure> failure;
    other->setFailureSink([&failure](const DatabaseFailure& reported) { failure = reported; });
    EXPECT_FALSE(other->attachCopy("shipped", std::string(8192, 'z')));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->isDamage()) << failure->message;
}

// A file cut short at a page boundary: the plain open refuses the whole file,
// the open for a damaged file reads the table whose page is intact, and it
// writes nothing to the file.
TEST(Database, ADamagedFileIsReadWhereItsPagesAreIntactAndNeverWritten)
{
    TempFolder dir;
    {
        // The inner scope closes this connection before the file's bytes are read below.
        auto db = questionTable(dir);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute("CREATE TABLE Later (Id INTEGER PRIMARY KEY, Text TEXT)"));
        ASSERT_TRUE(db->execute("INSERT INTO Later (Id, Text) VALUES (1, 'on a page of its own')"));
    }
    // Page 1 holds the schema, page 2 the table Q, page 3 the table Later.
    const std::string cut = test::readBytes(dir.path() / "q.db").substr(0, 2 * 4096);
    dir.write("cut.db", cut);

    log::LogCapture log;
    EXPECT_FALSE(Database::open(dir.path() / "cut.db", OpenMode::ReadOnly));
    EXPECT_TRUE(log.contains("malformed")) << log.text();
    auto damaged = Database::openDamaged(dir.path() / "cut.db");
    ASSERT_TRUE(damaged);
    const auto rows = damaged->query("SELECT Answer FROM Q ORDER BY Id");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[2].text("Answer"), "a3");
    // The table is still known from the schema, so the query fails on reading its lost page and
    // must not pass as an empty result.
    EXPECT_FALSE(damaged->query("SELECT * FROM Later"));
    EXPECT_FALSE(damaged->execute("UPDATE Q SET Answer = 'changed'"));
    EXPECT_TRUE(damaged->isReadOnly());
    // Closed before the bytes are compared, so a write made on closing would be noticed too.
    damaged.reset();
    EXPECT_TRUE(test::sameBytes(dir.read("cut.db"), cut));
}

TEST(Database, QuotedIdentifiersNameExactlyTheirTable)
{
    TempFolder dir;
    auto db = questionTable(dir);
    ASSERT_TRUE(db);
    // In SQL a double quote inside a quoted identifier is written twice. Without that, the name
    // would end after Results and the rest would be read as further SQL.
    const std::string odd = "Results\"; DROP TABLE Q; --";
    ASSERT_TRUE(db->execute("CREATE TABLE " + quotedIdentifier(odd) + " (" + quotedIdentifier("Id\"x") + " INTEGER)"));
    const auto tables = db->query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->size(), 2u);
    EXPECT_EQ((*tables)[0].text("name"), "Q");
    // sqlite_master stores the plain name, so it must equal the original string without added
    // quotes.
    EXPECT_EQ((*tables)[1].text("name"), odd);
    EXPECT_EQ(db->query("SELECT * FROM Q")->size(), 3u);
}

}
}
