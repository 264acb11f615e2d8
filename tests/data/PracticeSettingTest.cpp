/*
 * Checks that the five stored practice choices are copied into the one row of PracticeSetting, and
 * that a value outside its allowed set is not. A test saves choices in a settings store, calls
 * writePracticeSetting with the store and an open database, then reads the row back and looks at
 * the log. The work is done on a copy of the built database in a temporary folder, so the built
 * file is only read.
 */
#include "data/ContentDatabase.h"
#include "data/PracticeSetting.h"
#include "data/SettingsKeys.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace quillora {
namespace {

using test::TempFolder;

const std::filesystem::path builtDatabase = QUILLORA_TEST_CONTENT_DB;

// The row as read back. Each column is optional, so a value that could not be read differs from
// every real one.
struct Row {
    std::optional<std::string> sequence;
    std::optional<std::int64_t> vowels;
    std::optional<std::int64_t> sofits;
    std::optional<std::int64_t> detailHidden;
    std::optional<std::string> script;
    bool operator==(const Row&) const = default;
};

// Lets a failed comparison print both rows; "-" and -1 stand for a column without a value.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.sequence.value_or("-") << ", " << row.vowels.value_or(-1) << ", " << row.sofits.value_or(-1)
               << ", " << row.detailHidden.value_or(-1) << ", " << row.script.value_or("-");
}

// A working copy of the shipped database and a settings store beside it.
class PracticeSettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        documents.write("hebrewDB", test::readBytes(builtDatabase));
        db = Database::open(documents.path() / "hebrewDB", OpenMode::ReadWrite);
        ASSERT_TRUE(db);
    }

    // Gives an empty Row when the query fails or does not find exactly one row, which then matches
    // none of the expected rows.
    Row row()
    {
        const auto rows = db->query("SELECT * FROM PracticeSetting WHERE Id = 1");
        if (!rows || rows->size() != 1)
            return {};
        const Record& r = rows->front();
        return {r.text("CharacterSequence"), r.integer("IsVowelsIncluded"), r.integer("IsSofitsIncluded"),
                r.integer("IsCharacterDetailHidden"), r.text("SelectedScriptType")};
    }

    std::size_t cardCount()
    {
        const auto rows = db->query("SELECT * FROM Cards");
        // A failed query, as after the table was dropped, counts as 0 and so fails the comparison
        // with 40.
        return rows ? rows->size() : 0;
    }

    // Declared first because the store is built from it. Members are destroyed in reverse order,
    // so the database and the store go before their folder does.
    TempFolder documents;
    SettingsStore settings{documents};
    std::optional<Database> db;
};

TEST_F(PracticeSettingTest, StoredChoicesAreCopiedIntoTheRow)
{
    // All five differ from the shipped values, so a column that was not written would show.
    ASSERT_TRUE(settings.save({{settingsKey::charcterSequence, "AT RANDOM"},
                               {settingsKey::include_Vowels, 1},
                               {settingsKey::include_Sofits, 1},
                               {settingsKey::hide_Details, 1},
                               {settingsKey::scriptType, "VIEW ALL"}}));
    log::LogCapture log;
    EXPECT_EQ(writePracticeSetting(settings, *db), PracticeSettingWrite::Written);
    EXPECT_EQ(row(), (Row{"AT RANDOM", 1, 1, 1, "VIEW ALL"}));
    EXPECT_EQ(log.text(), "");
}

// Each case spoils one stored choice. Its column keeps the shipped value, the
// four others are copied, the statement text never carries the stored value
// (the cards survive), and the log names the key.
TEST_F(PracticeSettingTest, ValuesOutsideTheirSetsNeverReachTheDatabase)
{
    // `chosen` and `shipped` differ in every column, so each column tells whether it was copied or
    // left alone.
    const Row chosen{"AT RANDOM", 1, 1, 1, "CURSIVE"};
    const Row shipped{"IN ORDER", 0, 0, 0, "BOOK"};
    struct Case {
        std::string_view key;
        // Nothing here means that the key is not stored at all.
        std::optional<std::string> stored;
        Row expected;
    };
    // Starts from the row with all five choices copied and changes one column: a spoilt script
    // type gives {"AT RANDOM", 1, 1, 1, "BOOK"}.
    auto with = [&](auto change) {
        Row r = chosen;
        change(r);
        return r;
    };
    const Case cases[] = {
        {settingsKey::scriptType, "BOOK\" ; DROP TABLE Cards; --", with([&](Row& r) { r.script = shipped.script; })},
        {settingsKey::scriptType, "notSelected", with([&](Row& r) { r.script = shipped.script; })},
        {settingsKey::scriptType, std::nullopt, with([&](Row& r) { r.script = shipped.script; })},
        {settingsKey::charcterSequence, "IN ORDER\" WHERE 0; DELETE FROM Cards; --",
         with([&](Row& r) { r.sequence = shipped.sequence; })},
        {settingsKey::charcterSequence, "in order", with([&](Row& r) { r.sequence = shipped.sequence; })},
        {settingsKey::include_Vowels, "1 OR 1=1", with([&](Row& r) { r.vowels = shipped.vowels; })},
        {settingsKey::include_Sofits, "2", with([&](Row& r) { r.sofits = shipped.sofits; })},
        {settingsKey::hide_Details, "0; DROP TABLE Cards", with([&](Row& r) { r.detailHidden = shipped.detailHidden; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.value_or("(absent)"));
        TempFolder fresh;
        fresh.write("hebrewDB", test::readBytes(builtDatabase));
        // row() and cardCount() read through `db`, so it has to be the same database that this
        // case writes to.
        db = Database::open(fresh.path() / "hebrewDB", OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        std::map<std::string_view, StoreValue> values = {
            {settingsKey::charcterSequence, *chosen.sequence}, {settingsKey::include_Vowels, *chosen.vowels},
            {settingsKey::include_Sofits, *chosen.sofits},     {settingsKey::hide_Details, *chosen.detailHidden},
            {settingsKey::scriptType, *chosen.script},
        };
        // The key is already in the map, so a plain insert would leave the good value in place.
        // The spoilt value is text even for the number keys: "2" is stored as a string.
        if (c.stored)
            values.insert_or_assign(c.key, *c.stored);
        else
            values.erase(c.key);
        SettingsStore store(fresh);
        for (const auto& [key, value] : values)
            ASSERT_TRUE(store.save(key, value));

        log::LogCapture log;
        // One bad value is enough for this result, though the four good ones are still written.
        EXPECT_EQ(writePracticeSetting(store, *db), PracticeSettingWrite::ValueRejected);
        EXPECT_EQ(row(), c.expected);
        EXPECT_EQ(cardCount(), 40u);
        EXPECT_EQ(test::lineCount(log.text()), 1u) << log.text();
        // A stored value is logged in quotes and a missing one as the bare word absent, so the
        // text looked for ends in a quote mark or in that word.
        EXPECT_TRUE(log.contains("not copied: " + std::string(c.key) + " is " +
                                 (c.stored ? "\"" : "absent")))
            << log.text();
    }
}

}
}
