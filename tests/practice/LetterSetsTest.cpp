// The letter sets against the shipped file: each family's cards are exactly
// the look-alike letters it is named for, so a wrong card id fails here.

#include "data/Database.h"
#include "practice/CardFaces.h"
#include "practice/LetterSets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillora {
namespace {

// The families as a learner confuses them, each letter as the Faces table writes it.
const std::vector<std::vector<std::string>> kFamilies {
    { "ב", "כ", "פ" },
    { "ד", "ר", "ך" },
    { "ה", "ח", "ת" },
    { "ו", "ז", "ן" },
    { "ס", "ם", "ט" },
    { "ג", "נ" },
    { "ע", "צ" },
};

TEST(LetterSets, EachFamilyHoldsExactlyTheCardsOfItsLettersInTheShippedFile)
{
    auto shipped = Database::open(QUILLORA_TEST_CONTENT_DB, OpenMode::ReadOnly);
    ASSERT_TRUE(shipped);
    const auto faces = CardFaces::read(*shipped);
    ASSERT_TRUE(faces);
    std::vector<const LetterSet*> families;
    for (const LetterSet& set : LetterSet::all()) {
        if (set.kind == LetterSet::Kind::Family)
            families.push_back(&set);
    }
    ASSERT_EQ(families.size(), kFamilies.size());
    for (std::size_t i = 0; i < kFamilies.size(); ++i) {
        std::vector<std::string> shown;
        for (int id : families[i]->cards)
            shown.push_back(faces->of(id));
        EXPECT_EQ(shown, kFamilies[i]) << families[i]->name;
        // The name the lists show is the family's letters, in its order.
        std::string name;
        for (const std::string& letter : kFamilies[i])
            name += (name.empty() ? "" : " ") + letter;
        EXPECT_EQ(families[i]->name, name);
    }
}

TEST(LetterSets, TheListsOfferNoSetFirstThenEveryFamilyThenTheWeakLetters)
{
    const auto names = LetterSet::listNames();
    ASSERT_EQ(names.size(), LetterSet::all().size() + 1);
    EXPECT_EQ(names.front(), LetterSet::noSet());
    EXPECT_EQ(LetterSet::named(LetterSet::noSet()), nullptr);
    EXPECT_TRUE(LetterSet::isListed(LetterSet::noSet()));
    EXPECT_FALSE(LetterSet::isListed("ב כ"));
    const LetterSet* weak = LetterSet::named(names.back());
    ASSERT_NE(weak, nullptr);
    EXPECT_EQ(weak->name, "My weak letters");
    EXPECT_EQ(weak->kind, LetterSet::Kind::Weak);
}

}
}
