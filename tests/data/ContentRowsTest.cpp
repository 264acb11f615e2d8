/*
 * Checks the content of a built database, opened read-only: the row ids, text columns and starting
 * values its queries return, and the files its path columns name. Each test gets a connection of
 * its own from the fixture and reads through a helper that turns a failed query into a test
 * failure plus an empty list. Id lists are compared whole with an expected range, so a gap, a
 * duplicate, an extra row or a wrong order all fail the same comparison. The database and resource
 * paths are macros that must be defined when this is compiled.
 */
#include "data/Database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace quillora {
namespace {

const std::filesystem::path builtDatabase = QUILLORA_TEST_CONTENT_DB;
const std::filesystem::path resourceDir = QUILLORA_TEST_RESOURCE_DIR;

// A row whose Id is absent or not an integer becomes -1, which lies in none of the expected
// ranges, so it shows as a mismatch instead of vanishing.
std::vector<std::int64_t> ids(const std::vector<Record>& rows)
{
    std::vector<std::int64_t> result;
    for (const Record& row : rows)
        result.push_back(row.integer("Id").value_or(-1));
    return result;
}

// Both ends are included: range(23, 35) gives 13 ids.
std::vector<std::int64_t> range(std::int64_t first, std::int64_t last)
{
    std::vector<std::int64_t> result;
    for (std::int64_t id = first; id <= last; ++id)
        result.push_back(id);
    return result;
}

// The rows of the database as the build shipped it, read as the screens read them.
class ShippedContent : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use db without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(db) << "no built database at " << builtDatabase; }

    std::vector<Record> rows(const std::string& sql)
    {
        auto result = db->query(sql);
        // A non-fatal check, because gtest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_TRUE(result) << sql;
        return result ? *result : std::vector<Record>{};
    }

    std::optional<Database> db = Database::open(builtDatabase, OpenMode::ReadOnly);
};

TEST_F(ShippedContent, CardsComeInIdOrderWithoutAnOrderingClause)
{
    const auto cards = rows("SELECT * FROM Cards");
    EXPECT_EQ(ids(cards), range(1, 40));
    // Fatal, because the next line indexes the fifth card.
    ASSERT_GE(cards.size(), 5u);
    EXPECT_EQ(cards[4].integer("Id"), 5);
    for (const Record& card : cards) {
        for (const char* column : {"Book", "Block", "Cursive", "Ancient", "ViewAll", "DetailWord"})
            EXPECT_FALSE(card.text(column).value_or("").empty()) << "card " << *card.integer("Id") << " " << column;
    }
}

TEST_F(ShippedContent, DeckQueriesGiveTheirCardGroupsInOrder)
{
    struct Case {
        const char* sql;
        std::vector<std::int64_t> ids;
    };
    // The three conditions split the 40 cards without gap or overlap: 22 + 13 + 5.
    const Case cases[] = {
        {"SELECT * FROM Cards WHERE Id < 23 ", range(1, 22)},
        {"SELECT * FROM Cards WHERE Id > 22 AND Id < 36", range(23, 35)},
        {"SELECT * FROM Cards WHERE Id > 35", range(36, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(rows(c.sql)), c.ids) << c.sql;
}

TEST_F(ShippedContent, EachQuestionTableHoldsFortyQuestionsByGroup)
{
    for (const char* table : {"Character", "NAME", "PRONUNCIATION"}) {
        SCOPED_TRACE(table);
        // The trailing space separates the table name from the WHERE clauses appended below.
        const std::string prefix = std::string("SELECT * FROM ") + table + " ";
        EXPECT_EQ(ids(rows(prefix)), range(1, 40));
        EXPECT_EQ(ids(rows(prefix + "WHERE ID < 23")), range(1, 22));
        EXPECT_EQ(ids(rows(prefix + "WHERE ID > 22 AND ID < 36")), range(23, 35));
        EXPECT_EQ(ids(rows(prefix + "WHERE ID > 35")), range(36, 40));
        for (const Record& row : rows(prefix)) {
            EXPECT_FALSE(row.text("Question").value_or("").empty());
            EXPECT_FALSE(row.text("Answer").value_or("").empty());
        }
    }
}

TEST_F(ShippedContent, PracticeSettingAndResultsStartAsShipped)
{
    const auto setting = rows("SELECT * FROM PracticeSetting WHERE Id = 1");
    ASSERT_EQ(setting.size(), 1u);
    EXPECT_EQ(setting[0].integer("LastQuestionNo"), 1);
    EXPECT_EQ(setting[0].text("CharacterSequence"), "IN ORDER");
    EXPECT_EQ(setting[0].integer("IsVowelsIncluded"), 0);
    EXPECT_EQ(setting[0].integer("IsSofitsIncluded"), 0);
    EXPECT_EQ(setting[0].integer("IsCharacterDetailHidden"), 0);
    EXPECT_EQ(setting[0].text("SelectedScriptType"), "BOOK");
    // The query above matched one Id; this one shows that no other settings row exists.
    EXPECT_EQ(rows("SELECT * FROM PracticeSetting").size(), 1u);

    const auto results = rows("SELECT * FROM Results");
    EXPECT_EQ(ids(results), range(1, 3));
    for (const Record& row : results) {
        // An empty optional never equals 0, so a NULL or missing column fails here too.
        for (const char* column : {"Attempts", "TotalTime", "AvgResult", "AvgTime", "BestResult", "BestTime"})
            EXPECT_EQ(row.integer(column), 0) << "Results " << *row.integer("Id") << " " << column;
    }
}

// In the pronunciation quiz thirteen cards are answered by the picture of the
// card they sound like; those cards are never offered as choices, so every
// other card's picture must be a pronunciation of its own.
TEST_F(ShippedContent, PronunciationRowsFollowTheAnswerMap)
{
    // Each key is a card answered by another card's picture, and the value is that other card.
    // Several keys may share a value: 24, 31 and 32 all use the picture of 23.
    const std::map<std::int64_t, std::int64_t> answerMap = {
        {22, 9},  {24, 23}, {27, 1},  {31, 23}, {32, 23}, {33, 25}, {34, 29},
        {35, 30}, {36, 11}, {37, 13}, {38, 14}, {39, 17}, {40, 18},
    };
    std::map<std::int64_t, std::string> answer;
    for (const Record& row : rows("SELECT * FROM PRONUNCIATION"))
        answer[*row.integer("Id")] = row.text("Answer").value_or("");
    // Repeated ids would collapse in the map, so 40 entries mean 40 distinct ids.
    ASSERT_EQ(answer.size(), 40u);

    std::set<std::string> ownPictures;
    for (const auto& [id, picture] : answer) {
        const auto mapped = answerMap.find(id);
        if (mapped == answerMap.end()) {
            // insert gives false in second when an earlier unmapped card already had this picture.
            EXPECT_TRUE(ownPictures.insert(picture).second) << "card " << id << " shares " << picture;
            continue;
        }
        // A target must keep its own picture, so chains are refused: 24 leads to 23, and 23 is not
        // a key.
        EXPECT_FALSE(answerMap.contains(mapped->second)) << "card " << id << " maps to a mapped card";
        EXPECT_EQ(picture, answer[mapped->second]) << "card " << id << " is answered by card " << mapped->second;
    }
    // 40 cards less 13 mapped ones leaves 27 distinct pictures.
    EXPECT_EQ(ownPictures.size(), 40u - answerMap.size());
}

// Needs the card and quiz pictures among the resources: every path any row
// names must be a shipped file.
TEST_F(ShippedContent, EveryPathNamesAShippedFile)
{
    const std::pair<const char*, std::vector<const char*>> tables[] = {
        {"Cards", {"Book", "Block", "Cursive", "Ancient", "ViewAll", "DetailWord"}},
        {"Character", {"Question", "Answer"}},
        {"NAME", {"Question", "Answer"}},
        {"PRONUNCIATION", {"Question", "Answer"}},
    };
    // Counts the paths looked at, so that empty tables or failed queries can't pass merely because
    // nothing was found missing.
    std::size_t checked = 0;
    std::vector<std::string> missing;
    for (const auto& [table, columns] : tables) {
        for (const Record& row : rows(std::string("SELECT * FROM ") + table)) {
            for (const char* column : columns) {
                const std::string path = row.text(column).value_or("");
                ++checked;
                if (path.empty() || !std::filesystem::is_regular_file(resourceDir / path))
                    missing.push_back(std::string(table) + " " + std::to_string(*row.integer("Id")) + " " + column +
                                      ": " + path);
            }
        }
    }
    // Six columns of 40 cards and two columns of 40 rows in three tables: 240 + 240 = 480.
    EXPECT_EQ(checked, 40u * 6 + 3 * 40u * 2);
    std::string shown;
    // The message lists at most ten paths, while the count in it covers them all.
    for (std::size_t i = 0; i < missing.size() && i < 10; ++i)
        shown += "\n  " + missing[i];
    EXPECT_TRUE(missing.empty()) << missing.size() << " paths name no file in " << resourceDir << ", first:" << shown;
}

}
}
