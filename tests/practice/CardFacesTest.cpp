// The cards' faces as the shipped file gives them, beside the table of the
// cards that the pictures are drawn from.

#include "data/Database.h"
#include "practice/CardFaces.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace quillora {
namespace {

// Opened read-only, so a test cannot alter the content file.
std::optional<Database> shipped()
{
    return Database::open(QUILLORA_TEST_CONTENT_DB, OpenMode::ReadOnly);
}

// The face column of assets/cards.tsv, by id.
std::map<int, std::string> tableFaces()
{
    std::map<int, std::string> faces;
    std::ifstream table(QUILLORA_TEST_CARDS_TABLE);
    std::string line;
    while (std::getline(table, line)) {
        // Skips blank lines, # comments and the heading row, none of which has a number for stoi
        // to read.
        if (line.empty() || line[0] == '#' || line.starts_with("id\t"))
            continue;
        std::istringstream cells(line);
        std::string id, name, hebrewName, face;
        // Columns are taken by position. The two names are read only to get past them, and
        // anything after the face is ignored.
        std::getline(cells, id, '\t');
        std::getline(cells, name, '\t');
        std::getline(cells, hebrewName, '\t');
        std::getline(cells, face, '\t');
        faces[std::stoi(id)] = face;
    }
    return faces;
}

TEST(CardFaces, EveryCardHasTheFaceOfTheCardsTable)
{
    auto database = shipped();
    ASSERT_TRUE(database);
    const auto faces = CardFaces::read(*database);
    ASSERT_TRUE(faces);
    const auto expected = tableFaces();
    // Guards the loop below, which would pass without checking anything if the table could not be
    // read.
    ASSERT_EQ(expected.size(), 40u);
    for (const auto& [id, face] : expected)
        EXPECT_EQ(faces->of(id), face) << id;
    EXPECT_EQ(faces->of(4), "ד");
    EXPECT_EQ(faces->of(20), "ר");
    // A vowel mark combines with the character before it, so its face carries a dotted circle to
    // sit on.
    EXPECT_EQ(faces->of(23), "◌ָ");
}

TEST(CardFaces, ACardWithoutAFaceIsNamedByItsNumber)
{
    auto database = Database::openInMemory();
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->execute("CREATE TABLE Faces (Id INTEGER PRIMARY KEY, Face TEXT)"));
    // Ids 2 and 3 have a row but no usable face, 4 has no row, and 77 has a face but is no card of
    // the 40, so its 'x' is not used.
    ASSERT_TRUE(database->execute("INSERT INTO Faces VALUES (1, 'א'), (2, ''), (3, NULL), (77, 'x')"));
    const auto faces = CardFaces::read(*database);
    ASSERT_TRUE(faces);
    EXPECT_EQ(faces->of(1), "א");
    EXPECT_EQ(faces->of(2), "card 2");
    EXPECT_EQ(faces->of(3), "card 3");
    EXPECT_EQ(faces->of(4), "card 4");
    EXPECT_EQ(faces->of(77), "card 77");
}

TEST(CardFaces, NoTableGivesNothing)
{
    auto database = Database::openInMemory();
    ASSERT_TRUE(database);
    // A missing table is reported as no result at all, which a caller can tell from a table whose
    // faces are empty.
    EXPECT_FALSE(CardFaces::read(*database));
}

}
}
