#include "data/AppPreferences.h"
#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <limits>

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

TYPED_TEST(StoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a database", std::string(4096, '\x07')},
        {"a database of another form", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder documents;
        const std::string file(TypeParam::fileName);
        std::string bytes = c.bytes;
        if (bytes.empty()) {
            auto other = Database::open(documents.path() / file, OpenMode::ReadWriteCreate);
            ASSERT_TRUE(other && other->execute("CREATE TABLE Entries (Name TEXT, Count INTEGER)"));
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
