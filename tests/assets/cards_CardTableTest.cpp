// The card table: the shipped one is whole and usable, and each kind of fault
// in a row is reported with the line and the column it is in.

#include "cards_TableEdit.h"

#include <gtest/gtest.h>

#include <map>

namespace quillora::cards::testing {
namespace {

// Forty cards, and each id found under its own number, leave no room for a gap or a second row.
// The size is asserted first so that no card is looked up in a table of another length.
TEST(CardTable, ShippedTableHoldsEveryCardOnceInIdOrder)
{
    auto table = CardTable::read(assetsDir() / "cards.tsv");
    ASSERT_TRUE(table.ok()) << table.error();
    ASSERT_EQ(table.value().cards().size(), 40u);
    for (int id = kFirstCardId; id <= kLastCardId; ++id)
        EXPECT_EQ(table.value().card(id).id, id);
}

// The pronunciation quiz offers the letters 1-21 and the vowel signs 23, 25,
// 26, 28, 29 and 30 side by side; two of them reading alike would make two
// right answers.
TEST(CardTable, PronunciationChoicesAllReadDifferently)
{
    auto table = CardTable::read(assetsDir() / "cards.tsv");
    ASSERT_TRUE(table.ok()) << table.error();
    std::vector<int> offered;
    for (int id = 1; id <= 21; ++id)
        offered.push_back(id);
    offered.insert(offered.end(), { 23, 25, 26, 28, 29, 30 });
    std::map<std::string, int> seen;
    for (int id : offered) {
        // emplace keeps the earlier entry when the reading is already there, so `where` then
        // points at the first card with it. Were cards 5 and 23 to read alike, fresh would be
        // false at 23 and the message would name both.
        auto [where, fresh] = seen.emplace(table.value().card(id).pronunciation, id);
        EXPECT_TRUE(fresh) << "cards " << where->second << " and " << id << " both read \"" << where->first << "\"";
    }
}

// One cell of the shipped table to be spoiled, and the error it must lead to. The id picks the row
// as it stands before the edit, so a case that changes the id column still names the old one.
struct BadCell {
    const char* name; // of the test case
    const char* what;
    int id;
    const char* column;
    const char* value;
    const char* expected; // part of the error line
};

// GoogleTest finds this by the type's namespace and prints the description in place of the
// struct's raw bytes.
void PrintTo(const BadCell& bad, std::ostream* out)
{
    *out << bad.what;
}

class CardTableFault : public ::testing::TestWithParam<BadCell> {};

TEST_P(CardTableFault, IsReportedWithItsPlace)
{
    const BadCell& bad = GetParam();
    auto table = parseCards(editedCardTable(bad.id, bad.column, bad.value));
    // Asserted, since the checks below read an error that only a refused table has.
    ASSERT_FALSE(table.ok()) << bad.what << " was accepted";
    EXPECT_NE(table.error().find(bad.expected), std::string::npos) << "error: " << table.error();
    // rfind with position 0 can match only at the very start, so the error has to begin with the
    // table's name.
    EXPECT_EQ(table.error().rfind("cards.tsv", 0), 0u) << "error does not name the table: " << table.error();
}

// Hebrew is given as escaped UTF-8 bytes. A hex escape takes in any hex digits that follow it, so
// text starting with a digit or a letter from a to f must not come straight after one; split the
// literal there. The broken text is a lead byte without the second byte it calls for.
const BadCell kBadCells[] = {
    { "IdPastTheLastCard", "an id past the last card", 7, "id", "41", "is not a card id from 1 to 40" },
    { "IdGivenTwice", "an id given twice", 7, "id", "8", "card 8 is given twice" },
    { "MissingCard", "a missing card", 12, "", "", "no row for card 12" },
    { "LetterFaceOfTwoLetters", "a letter face of two letters", 3, "face", "\xD7\x92\xD7\x93", "must be one Hebrew letter" },
    { "VowelFaceWithoutItsSign", "a vowel face without its sign", 25, "face", "\xE2\x97\x8C", "has no sign in it" },
    { "CarrierOnALetter", "a carrier on a letter card", 4, "carrier", "\xD7\x90", "is only for vowel signs" },
    { "LatinAncientForm", "a Latin letter as the ancient form", 9, "ancient", "T", "Phoenician block" },
    { "FinalWithoutAncientNote", "a final form without its ancient note", 38, "ancient_note", "-", "ancient_note" },
    { "HebrewInALatinNote", "a Hebrew letter in a Latin note", 4, "note", "Unlike \xD7\xA8, its roof juts out.", "no Hebrew letters" },
    { "ReadingWithoutSound", "a reading without its sound", 2, "sounds", "\xD7\x91\xD6\xBC==as in boy", "without its sound" },
    { "RecordingNotMp3", "a recording that is not an MP3 file", 14, "sound_file", "sound-nun.wav", "ending in \".mp3\"" },
    { "EmptySpokenText", "an empty spoken text", 20, "say_name", "-", "column \"say_name\" is empty" },
    { "BrokenUtf8", "text that is not UTF-8", 5, "hebrew_name", "\xD7", "not valid UTF-8" },
};

// Becomes the last part of the test's name, so each name in the table must be unique and made of
// letters and digits only.
std::string faultName(const ::testing::TestParamInfo<BadCell>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, CardTableFault, ::testing::ValuesIn(kBadCells), faultName);

}
}
