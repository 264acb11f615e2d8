// The pictures the content database names are the ones the card painter
// writes: a path that differs by a letter would be an empty spot on screen.

#include "cards_TableEdit.h"

#include "tools/cards/PictureKind.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace quillora::cards::testing {
namespace {

TEST(CardPictures, EveryCardPictureTheDatabaseNamesIsPainted)
{
    std::set<std::string> painted;
    for (const PictureFormat& format : kPictureFormats) {
        for (int id = kFirstCardId; id <= kLastCardId; ++id)
            painted.insert(picturePath(format.kind, id, 1));
    }
    EXPECT_EQ(painted.count("Images/Cards/Book/1.png"), 1u);
    EXPECT_EQ(picturePath(PictureKind::Details, 36, 3), "Images/Cards/Details/36@3x.png");

    std::string sql = readText(assetsDir() / "hebrewDB.sql");
    ASSERT_FALSE(sql.empty()) << "cannot read assets/hebrewDB.sql";
    const std::regex quoted("'((Images|Words)/[^']*\\.png)'");
    int named = 0;
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), quoted); it != std::sregex_iterator(); ++it) {
        ++named;
        EXPECT_EQ(painted.count((*it)[1].str()), 1u) << "the database names " << (*it)[1] << ", which is not painted";
    }
    // Six pictures per card, and a question and an answer per card in each of the three quizzes.
    EXPECT_EQ(named, 40 * 6 + 3 * 40 * 2);
}

}
}
