#include "data/AppPreferences.h"
#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "data/StoreFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace quillora {
namespace {

using test::TempFolder;

// Both stores behave alike; these let one test body serve for each.
bool put(SettingsStore& store, std::string_view key, const StoreValue& value) { return store.save(key, value); }
bool put(AppPreferences& store, std::string_view key, const StoreValue& value) { return store.write(key, value); }

template <class Store>
class StoreTest : public ::testing::Test {};
using Stores = ::testing::Types<SettingsStore, AppPreferences>;
TYPED_TEST_SUITE(StoreTest, Stores);

TYPED_TEST(StoreTest, ValueWrittenOnOneLaunchIsReadOnTheNext)
{
    TempFolder documents;
    {
        TypeParam first(documents);
        EXPECT_TRUE(put(first, "currentScreen", "hebrewHomeScene"));
        EXPECT_TRUE(put(first, "session_count", 2));
        EXPECT_TRUE(put(first, "session_count", 3));
    }
    TypeParam second(documents);
    EXPECT_EQ(second.read("currentScreen"), "hebrewHomeScene");
    EXPECT_EQ(second.read("session_count"), "3");
    EXPECT_EQ(second.readNumber("session_count"), 3.0);
}

TYPED_TEST(StoreTest, KeyNeverWrittenReadsAbsentAndEqualsNoNumber)
{
    TempFolder documents;
    TypeParam store(documents);
    EXPECT_TRUE(put(store, "other", 0));
    EXPECT_EQ(store.read("session_count"), std::nullopt);
    const std::optional<double> number = store.readNumber("session_count");
    EXPECT_FALSE(number.has_value());
    EXPECT_FALSE(number == 0.0);
}

TYPED_TEST(StoreTest, WriteSurvivesTheProcessBeingKilledRightAfterIt)
{
    TempFolder documents;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TypeParam store(documents);
        const bool written = put(store, "isMuted", 0);
        // No destructor, no exit handler: the process ends the moment the write returns.
        if (written)
            raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write failed in the child";
    TypeParam next(documents);
    EXPECT_EQ(next.read("isMuted"), "0");
}

// A file that is no store: kept aside with its bytes, and a fresh store takes
// its place. A table Entries on which the store's writes would fail on every
// launch counts as no store, and so does another program's database, whose
// own tables are left as they are.
TYPED_TEST(StoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty)
{
    struct Case {
        const char* name;
        std::string bytes;         // the file as it stands, or
        const char* createEntries; // the one table of a database made for the case
    };
    const Case cases[] = {
        {"not a database", std::string(4096, '\x07'), nullptr},
        {"another program's database", "", "CREATE TABLE Scores (Name TEXT, Points INTEGER)"},
        {"a database of another form", "", "CREATE TABLE Entries (Name TEXT, Count INTEGER)"},
        {"no key on Entries", "", "CREATE TABLE Entries (Key TEXT, Value TEXT)"},
        {"the key on Value", "", "CREATE TABLE Entries (Key TEXT, Value TEXT PRIMARY KEY)"},
        {"a key of both columns", "", "CREATE TABLE Entries (Key TEXT, Value TEXT, PRIMARY KEY (Key, Value))"},
        {"a key that ignores case", "", "CREATE TABLE Entries (Key TEXT COLLATE NOCASE PRIMARY KEY, Value TEXT)"},
        {"Value before Key", "", "CREATE TABLE Entries (Value TEXT, Key TEXT PRIMARY KEY)"},
        {"a third column", "", "CREATE TABLE Entries (Key TEXT PRIMARY KEY, Value TEXT, Extra TEXT)"},
        {"numbers for values", "", "CREATE TABLE Entries (Key TEXT PRIMARY KEY, Value INTEGER)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder documents;
        const std::string file(TypeParam::fileName);
        std::string bytes = c.bytes;
        if (c.createEntries) {
            auto other = Database::open(documents.path() / file, OpenMode::ReadWriteCreate);
            ASSERT_TRUE(other && other->execute(c.createEntries));
            other.reset();
            bytes = *documents.read(file);
        } else {
            documents.write(file, bytes);
        }

        log::LogCapture log;
        {
            TypeParam store(documents);
            EXPECT_EQ(store.read("session_count"), std::nullopt);
            EXPECT_TRUE(put(store, "session_count", 1));
        }
        EXPECT_TRUE(log.contains("kept the store file")) << log.text();
        const auto names = documents.names();
        ASSERT_EQ(names.size(), 2u) << log.text();
        EXPECT_EQ(names[0], file);
        EXPECT_TRUE(names[1].starts_with(file + ".damaged-")) << names[1];
        EXPECT_TRUE(test::sameBytes(documents.read(names[1]), bytes));
        EXPECT_TRUE(log.contains(names[1])) << log.text();
        // The new file works like any other.
        EXPECT_EQ(TypeParam(documents).read("session_count"), "1");
    }
}

// A store file of no bytes at all has lost every value it held (the disk full
// at a bad moment, a copy cut short): the store starts empty and says so.
TYPED_TEST(StoreTest, AnEmptyFileIsSaidInTheLogAndServes)
{
    TempFolder documents;
    const std::string file(TypeParam::fileName);
    documents.write(file, "");
    log::LogCapture log;
    {
        TypeParam store(documents);
        EXPECT_EQ(store.read("session_count"), std::nullopt);
        EXPECT_TRUE(put(store, "session_count", 1));
    }
    EXPECT_TRUE(log.contains((documents.path() / file).string() + " is empty")) << log.text();
    EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
    EXPECT_EQ(documents.names(), std::vector<std::string>{file});
    EXPECT_EQ(TypeParam(documents).read("session_count"), "1");
}

// Sets the page count in a database file's header (bytes 28 to 31, big-endian)
// above what the file holds, as a file cut short after its header was written.
std::string claimingMorePages(std::string bytes)
{
    bytes[28] = 0;
    bytes[29] = 0;
    bytes[30] = 0x10;
    bytes[31] = 0;
    return bytes;
}

// A damaged store that is set aside carries what can still be read of it into
// the fresh one, so the answers a learner gave (the privacy notice seen, the
// review declined) do not come back; one line says how many came over.
TYPED_TEST(StoreTest, ADamagedFileCarriesTheValuesThatCanStillBeRead)
{
    const std::string file(TypeParam::fileName);
    std::string played;
    {
        TempFolder scratch;
        {
            TypeParam store(scratch);
            EXPECT_TRUE(put(store, "privacy_policy_seen", "true"));
            EXPECT_TRUE(put(store, "hasReviewed", "not interested"));
            EXPECT_TRUE(put(store, "session_count_for_review", 12));
        }
        played = *scratch.read(file);
    }
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    const Case cases[] = {
        {"shorter than its header says", claimingMorePages(played), true},
        {"its header spoilt", std::string(16, '\x07') + played.substr(16), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder documents;
        documents.write(file, c.bytes);
        log::LogCapture log;
        TypeParam store(documents);
        EXPECT_EQ(store.read("privacy_policy_seen"), c.readable ? std::optional<std::string>("true") : std::nullopt);
        EXPECT_EQ(store.read("hasReviewed"), c.readable ? std::optional<std::string>("not interested") : std::nullopt);
        EXPECT_EQ(store.read("session_count_for_review"), c.readable ? std::optional<std::string>("12") : std::nullopt);
        EXPECT_TRUE(log.contains("kept the store file")) << log.text();
        EXPECT_TRUE(log.contains(c.readable ? "carried 3 of its values" : "carried 0 of its values")) << log.text();
        EXPECT_EQ(documents.names().size(), 2u);
        // What was carried is in the file, not only in this connection.
        EXPECT_EQ(TypeParam(documents).read("hasReviewed"), store.read("hasReviewed"));
    }
}

// Forms of the table that serve: the store's own, and older ones with the
// same columns and one value per key.
TYPED_TEST(StoreTest, ATableEntriesWithOneValuePerKeyServes)
{
    for (const char* createEntries : {
             "CREATE TABLE Entries (Key TEXT PRIMARY KEY NOT NULL, Value TEXT NOT NULL) WITHOUT ROWID",
             "CREATE TABLE Entries (Key TEXT PRIMARY KEY, Value TEXT)",
             "CREATE TABLE Entries (key text UNIQUE, value text)",
         }) {
        SCOPED_TRACE(createEntries);
        TempFolder documents;
        const std::string file(TypeParam::fileName);
        {
            auto made = Database::open(documents.path() / file, OpenMode::ReadWriteCreate);
            ASSERT_TRUE(made && made->execute(createEntries));
            ASSERT_TRUE(made->execute("INSERT INTO Entries (Key, Value) VALUES ('isMuted', '0')"));
        }
        log::LogCapture log;
        TypeParam store(documents);
        EXPECT_EQ(store.read("isMuted"), "0");
        EXPECT_TRUE(put(store, "isMuted", 1));
        EXPECT_EQ(store.read("isMuted"), "1");
        EXPECT_EQ(documents.names(), std::vector<std::string>{file});
        EXPECT_EQ(log.text(), "");
    }
}

// A store file that is only in trouble is never set aside: the values of this
// run live in memory, the file stays as it was, and a later launch without the
// trouble finds what it held.
TYPED_TEST(StoreTest, AFileInTroubleIsLeftAsItIs)
{
    const std::string file(TypeParam::fileName);
    {
        // A file-size limit, as a full disk: the new store's table cannot be written.
        TempFolder documents;
        log::LogCapture log;
        {
            test::FileSizeLimit limit(512);
            TypeParam store(documents);
            EXPECT_FALSE(put(store, "session_count", 2));
            EXPECT_EQ(store.read("session_count"), "2");
        }
        EXPECT_TRUE(log.contains("left as it is, values last for this run only")) << log.text();
        EXPECT_FALSE(log.contains("kept the store file")) << log.text();
        for (const std::string& name : documents.names()) {
            EXPECT_FALSE(name.find(".damaged-") != std::string::npos) << name;
        }
        TypeParam later(documents);
        EXPECT_TRUE(put(later, "session_count", 3));
        EXPECT_EQ(TypeParam(documents).read("session_count"), "3");
    }
    {
        // A folder of the store's name.
        TempFolder documents;
        std::filesystem::create_directories(documents.path() / file / "inside");
        log::LogCapture log;
        TypeParam store(documents);
        EXPECT_FALSE(put(store, "session_count", 2));
        EXPECT_TRUE(log.contains("a folder, not a file")) << log.text();
        EXPECT_EQ(documents.names(), std::vector<std::string>{file});
        EXPECT_TRUE(std::filesystem::is_directory(documents.path() / file / "inside"));
    }
}

TYPED_TEST(StoreTest, AFifoOfTheStoresNameIsLeftAloneWithoutWaiting)
{
    TempFolder documents;
    const std::string file(TypeParam::fileName);
    test::makeFifo(documents.path() / file);
    EXPECT_TRUE(test::finishesInChild([&documents] {
        TypeParam store(documents);
        const bool kept = put(store, "session_count", 2);
        return test::holds(!kept, "a write reports that it reached no file") &&
               test::holds(store.read("session_count") == "2", "the value lasts for the run");
    }));
    EXPECT_EQ(documents.names(), std::vector<std::string>{file});
    EXPECT_TRUE(std::filesystem::is_fifo(documents.path() / file));
}

// Two copies of the app on one documents folder write at the same moment, each
// its own keys: they take turns at the file's lock, and nothing is lost.
TYPED_TEST(StoreTest, TwoProcessesWritingAtOnceLoseNoValue)
{
    TempFolder documents;
    constexpr int keysEach = 150;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
        children[who] = fork();
        ASSERT_GE(children[who], 0);
        if (children[who] == 0) {
            ::close(start[1]);
            char go = 0;
            // Both begin when the pipe closes, so their writes overlap.
            if (::read(start[0], &go, 1) != 0)
                _exit(2);
            TypeParam store(documents);
            int failed = 0;
            for (int i = 0; i < keysEach; ++i)
                failed += put(store, "key-" + std::to_string(who) + "-" + std::to_string(i), i) ? 0 : 1;
            _exit(failed == 0 ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed in a child";
    }

    TypeParam store(documents);
    int missing = 0;
    for (int who = 0; who < 2; ++who) {
        for (int i = 0; i < keysEach; ++i)
            missing += store.read("key-" + std::to_string(who) + "-" + std::to_string(i)) == std::to_string(i) ? 0 : 1;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(documents.names(), std::vector<std::string>{std::string(TypeParam::fileName)});
}

// Every count and id is read as a whole number within its range; anything else
// that is stored counts as absent and is said once in the log.
TYPED_TEST(StoreTest, IntegersAreReadWholeAndInRangeOrAbsent)
{
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"7", 7},
        {"1", 1},
        {"10", 10},
        {"+4", 4},
        {"1e1", 10},
        {"4.0", 4},
        {std::nullopt, std::nullopt},
        {"0", std::nullopt},
        {"11", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
        {"nan", std::nullopt},
        {"12abc", std::nullopt},
        {"4.5", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)"));
        TempFolder documents;
        TypeParam store(documents);
        if (c.stored) {
            ASSERT_TRUE(put(store, "session_count", *c.stored));
        }
        log::LogCapture log;
        EXPECT_EQ(store.readInteger("session_count", 1, 10), c.value);
        const bool unreadable = c.stored && !c.value;
        EXPECT_EQ(test::lineCount(log.text()), unreadable ? 1u : 0u) << log.text();
        if (unreadable) {
            EXPECT_TRUE(log.contains("session_count holds \"" + *c.stored + "\"")) << log.text();
        }
    }
    // The full range of an int64, read exactly.
    TempFolder documents;
    TypeParam store(documents);
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    ASSERT_TRUE(put(store, "big", most));
    EXPECT_EQ(store.readInteger("big", 0, most), most);
}

TYPED_TEST(StoreTest, WithoutAWritableFolderTheStoreLastsForTheRun)
{
    TempFolder parent;
    parent.write("documents", "a file where the folder should be");
    const DiskFolder documents(parent.path() / "documents");
    log::LogCapture log;
    TypeParam store(documents);
    EXPECT_FALSE(put(store, "session_count", 4));
    EXPECT_EQ(store.read("session_count"), "4");
    EXPECT_TRUE(log.contains("values last for this run only")) << log.text();
    EXPECT_EQ(parent.read("documents"), "a file where the folder should be");
}

// Another copy of the app holds the settings file through start-up: the run's
// values live in memory while it does, and once it lets go and the next try is
// due the store goes back to its file. What the file held stays as it was (the
// run wrote its defaults and began its count without having read it), and only
// what it lacked comes over.
TEST(StoreHeldAtStartUp, GoesBackToItsFileOnceFreeKeepingTheFilesValues)
{
    TempFolder documents;
    const std::filesystem::path file = documents.path() / std::string(SettingsStore::fileName);
    {
        SettingsStore earlier(documents);
        ASSERT_TRUE(earlier.save({{settingsKey::isMuted, 0}, {settingsKey::playedQuizCount, 57}}));
    }
    auto holder = Database::open(file, OpenMode::ReadWrite);
    ASSERT_TRUE(holder && holder->execute("BEGIN EXCLUSIVE"));

    VirtualClock clock;
    log::LogCapture log;
    SettingsStore store(documents, &clock);
    // As start-up and a finished quiz write them, finding nothing.
    EXPECT_FALSE(store.save(settingsKey::isMuted, 1));
    EXPECT_FALSE(store.save(settingsKey::playedQuizCount, 1));
    EXPECT_FALSE(store.save(settingsKey::quizType, "CHARACTER QUIZ"));
    EXPECT_TRUE(log.contains("database is locked")) << log.text();
    EXPECT_TRUE(log.contains("left as it is, values are kept in memory and go to it once it is free")) << log.text();
    const std::size_t linesAtStart = test::lineCount(log.text());

    // A try while the lock is still held finds it so, and says nothing; the
    // run's own value is read, not the file's.
    clock.set(StoreFile::retryAfterMs);
    EXPECT_EQ(store.read(settingsKey::isMuted), "1");
    EXPECT_EQ(test::lineCount(log.text()), linesAtStart) << log.text();

    ASSERT_TRUE(holder->execute("COMMIT"));
    holder.reset();
    // The file is free, but the next try is not due yet.
    clock.set(2 * StoreFile::retryAfterMs - 1);
    EXPECT_EQ(store.read(settingsKey::isMuted), "1");

    clock.set(2 * StoreFile::retryAfterMs);
    EXPECT_TRUE(store.save(settingsKey::word_id, 7));
    EXPECT_EQ(store.read(settingsKey::isMuted), "0");
    EXPECT_EQ(store.read(settingsKey::playedQuizCount), "57");
    EXPECT_TRUE(log.contains("serves again")) << log.text();
    EXPECT_TRUE(log.contains("carried 1 of this run's values into it, the file kept its own for 2: "
                             "\"isMuted, playedQuizCount\"")) << log.text();
    EXPECT_EQ(test::lineCount(log.text()), linesAtStart + 1) << log.text();

    // What the file holds, as the next launch reads it.
    auto reader = Database::open(file, OpenMode::ReadOnly);
    ASSERT_TRUE(reader);
    const auto rows = reader->query("SELECT Key, Value FROM Entries ORDER BY Key");
    ASSERT_TRUE(rows);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const Record& row : *rows)
        entries.emplace_back(row.text("Key").value_or("?"), row.text("Value").value_or("?"));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"isMuted", "0"}, {"playedQuizCount", "57"}, {"quizType", "CHARACTER QUIZ"}, {"word_id", "7"}};
    EXPECT_EQ(entries, expected);
}

// Only a lock ends by itself: a store in memory for another reason never tries
// its file again, even once the trouble has gone, so the run's values never
// land on a file the store could not read when it began.
TYPED_TEST(StoreTest, InMemoryForAnythingButALockItNeverTriesTheFileAgain)
{
    struct Case {
        const char* name;
        // Makes the trouble, and the folder the store is given.
        std::function<std::filesystem::path(const TempFolder&)> trouble;
        // Ends it, once the store has begun in memory.
        std::function<void(const TempFolder&)> mend;
    };
    const std::string file(TypeParam::fileName);
    std::optional<test::FileSizeLimit> diskFull;
    const Case cases[] = {
        {"no documents folder",
         [](const TempFolder& parent) {
             parent.write("documents", "a file where the folder should be");
             return parent.path() / "documents";
         },
         [](const TempFolder& parent) {
             std::filesystem::remove(parent.path() / "documents");
             std::filesystem::create_directory(parent.path() / "documents");
         }},
        {"a folder of the store's name",
         [&file](const TempFolder& parent) {
             std::filesystem::create_directories(parent.path() / "documents" / file);
             return parent.path() / "documents";
         },
         [&file](const TempFolder& parent) { std::filesystem::remove(parent.path() / "documents" / file); }},
        {"the disk full",
         [&diskFull](const TempFolder& parent) {
             std::filesystem::create_directory(parent.path() / "documents");
             diskFull.emplace(512);
             return parent.path() / "documents";
         },
         [&diskFull](const TempFolder&) { diskFull.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder parent;
        const DiskFolder documents(c.trouble(parent));
        VirtualClock clock;
        log::LogCapture log;
        TypeParam store(documents, &clock);
        EXPECT_FALSE(put(store, "session_count", 2));
        c.mend(parent);
        for (int tries = 1; tries <= 3; ++tries) {
            clock.set(tries * 10 * StoreFile::retryAfterMs);
            EXPECT_FALSE(put(store, "session_count", 2 + tries));
        }
        EXPECT_EQ(store.read("session_count"), "5");
        EXPECT_FALSE(log.contains("serves again")) << log.text();
        EXPECT_EQ(TypeParam(documents).read("session_count"), std::nullopt);
    }
}

TEST(Stores, AreSeparateFiles)
{
    TempFolder documents;
    SettingsStore settings(documents);
    AppPreferences preferences(documents);
    EXPECT_TRUE(settings.save({{settingsKey::isMuted, 1}, {settingsKey::scriptType, "BOOK"}}));
    EXPECT_TRUE(preferences.write({{settingsKey::selectedSoundButton, 0}, {settingsKey::showOverlay, 0}}));
    EXPECT_EQ(settings.read(settingsKey::scriptType), "BOOK");
    EXPECT_EQ(preferences.read(settingsKey::scriptType), std::nullopt);
    EXPECT_EQ(settings.read(settingsKey::showOverlay), std::nullopt);
    EXPECT_EQ(preferences.readNumber(settingsKey::selectedSoundButton), 0.0);
}

TEST(StoreValue, NumbersAreWrittenAsDecimalTextAndReadBack)
{
    struct Case {
        StoreValue value;
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {0, "0", 0.0},
        {4, "4", 4.0},
        {true, "1", 1.0},
        {4.0, "4", 4.0},
        {-0.0, "0", 0.0},
        {215.0, "215", 215.0},
        {7 * 100.0 / 22, "31.818181818181817", 7 * 100.0 / 22},
        {0.5, "0.5", 0.5},
        {"CHARACTER QUIZ", "CHARACTER QUIZ", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.text(), c.text);
        EXPECT_EQ(numberFromText(c.value.text()), c.number) << c.text;
    }
}

TEST(StoreValue, OnlyDecimalTextIsANumber)
{
    struct Case {
        std::optional<std::string_view> text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"12", 12.0},   {"-3", -3.0},          {"+5", 5.0},          {"1.50", 1.5},
        {"1e2", 100.0}, {std::nullopt, std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
        {"12abc", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt}, {"+-5", std::nullopt},
        {"inf", std::nullopt},   {"nan", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberFromText(c.text), c.number) << c.text.value_or("(absent)");
}

}
}
