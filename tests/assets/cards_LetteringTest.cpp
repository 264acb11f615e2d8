// The lettering of the cards, drawn with the Debian fonts the build uses:
// every character a picture shows is in the font that draws it, and every
// vowel sign is drawn, in its place, in each script that has vowel signs.

#include "cards_TableEdit.h"

#include "tools/cards/CardFonts.h"
#include "tools/cards/Lettering.h"
#include "tools/cards/SdlSession.h"
#include "tools/cards/Utf8.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillora::cards::testing {
namespace {

// Opens the session, the fonts and the card table anew for each test. A failed assertion in SetUp
// keeps the test body from running, so the tests use the optionals without checking them.
class CardLettering : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session comes first because the fonts are opened while it is running.
        auto session = SdlSession::start();
        ASSERT_TRUE(session.ok()) << session.error();
        m_session = std::move(session).value();
        auto fonts = CardFonts::open(assetsDir() / "card-fonts.tsv");
        ASSERT_TRUE(fonts.ok()) << fonts.error();
        m_fonts.emplace(std::move(fonts).value());
        auto table = CardTable::read(assetsDir() / "cards.tsv");
        ASSERT_TRUE(table.ok()) << table.error();
        m_cards.emplace(std::move(table).value());
    }

    void TearDown() override
    {
        // The reverse of SetUp: the fonts are let go while the session is still there. After a
        // SetUp that failed early, both resets simply find nothing to release.
        m_fonts.reset();
        m_session.reset();
    }

    std::unique_ptr<SdlSession> m_session;
    std::optional<CardFonts> m_fonts;
    std::optional<CardTable> m_cards;
};

// A font without a character draws an empty box in its place, which a
// learner could take for a letter.
TEST_F(CardLettering, EveryCharacterIsInTheFontThatDrawsIt)
{
    // Checks one character at a time and carries on after a miss, so a single run lists all the
    // characters a font lacks. Spaces are passed over, as they leave no ink to go wrong.
    auto expectIn = [](const Typeface& face, const std::string& text, int id, const char* what) {
        for (char32_t c : Utf8::decode(text).value_or(U"")) {
            if (c == U' ')
                continue;
            EXPECT_TRUE(face.hasGlyph(c)) << "card " << id << ": " << what << " U+" << std::hex << static_cast<unsigned>(c)
                                          << " is not in " << face.file();
        }
    };
    const CardFonts::Latin latins[] = { CardFonts::Latin::Regular, CardFonts::Latin::Bold, CardFonts::Latin::Italic };
    for (const CardEntry& card : m_cards->cards()) {
        // The ancient script is left out here because it draws a text of its own, card.ancient,
        // checked below.
        for (Script script : { Script::Book, Script::Block, Script::Cursive })
            expectIn(m_fonts->script(script), Utf8::encode(card.baseLetter()), card.id, "the letter of its face");
        // The letter is asked for together with its marks, so the signs' font must have both.
        expectIn(m_fonts->signs(), Utf8::encode(card.baseLetter() + card.marks()), card.id, "its vowel sign");
        expectIn(m_fonts->script(Script::Ancient), card.ancient, card.id, "its ancient letter");
        expectIn(m_fonts->script(Script::Book), card.hebrewName, card.id, "its Hebrew name");
        for (const SoundRow& row : card.sounds) {
            expectIn(m_fonts->script(Script::Book), row.glyph, card.id, "the form of a reading");
            for (auto latin : latins)
                expectIn(m_fonts->latin(latin), row.sound + row.hint, card.id, "a reading");
        }
        // The texts are joined only to be checked character by character, and in all three styles,
        // so that a text can change style without losing a letter.
        for (auto latin : latins)
            expectIn(m_fonts->latin(latin), card.name + card.note + card.ancientNote + card.pronunciation, card.id, "a Latin text");
    }
}

// Judged by height in the figure, where y grows downwards.
enum class Place { Below, Above, Beside };

struct SignPlace {
    int id;
    Place place;
};

// Where each vowel sign goes on its letter, as a teacher writes it.
const SignPlace kSignPlaces[] = {
    { 23, Place::Below }, { 24, Place::Below }, { 25, Place::Below }, { 26, Place::Below }, { 27, Place::Below },
    { 28, Place::Below }, { 29, Place::Above }, { 30, Place::Below }, { 31, Place::Below }, { 32, Place::Below },
    { 33, Place::Below }, { 34, Place::Above }, { 35, Place::Beside },
};

// The right and bottom edges are one past the last pixel: a layer at x 10 with a mask 5 wide gives
// a box from 10 to 15.
InkBox boxOf(const Figure::Layer& layer)
{
    return { layer.x, layer.y, layer.x + layer.mask.width(), layer.y + layer.mask.height() };
}

// Goes through a's pixels and looks up the same spot of the figure in b. With a at x 10 and b at x
// 4, column 2 of a is column 8 of b. Spots outside b's mask count as empty, and only pixels more
// than half covered count as ink, so soft edges may meet.
bool touches(const Figure::Layer& a, const Figure::Layer& b)
{
    for (int y = 0; y < a.mask.height(); ++y) {
        for (int x = 0; x < a.mask.width(); ++x) {
            if (a.mask.at(x, y) > 0.5 && b.mask.atOrZero(a.x + x - b.x, a.y + y - b.y) > 0.5)
                return true;
        }
    }
    return false;
}

TEST_F(CardLettering, EveryVowelSignSitsInItsPlaceInEachScript)
{
    Lettering lettering(*m_fonts);
    for (const SignPlace& expected : kSignPlaces) {
        const CardEntry& card = m_cards->card(expected.id);
        for (Script script : { Script::Book, Script::Block, Script::Cursive }) {
            std::string where = "card " + std::to_string(card.id) + " in " + std::string(scriptLabel(script));
            Figure figure = lettering.card(card, script, 120, 1000, 1000);
            // The letter is layer 0 and the sign layer 1. Asserted, because both are read by index
            // next.
            ASSERT_EQ(figure.layers().size(), 2u) << where << ": the sign is not drawn";
            const Figure::Layer& letter = figure.layers()[0];
            const Figure::Layer& sign = figure.layers()[1];
            InkBox l = boxOf(letter);
            InkBox s = boxOf(sign);
            EXPECT_FALSE(touches(sign, letter)) << where << ": the sign runs into its letter";
            switch (expected.place) {
            case Place::Below:
                // Two pixels of overlap in height are allowed: under a letter whose box ends at
                // 100, a sign may start at 98 but not at 97.
                EXPECT_GE(s.top, l.bottom - 2) << where << ": the sign is not under the letter";
                break;
            case Place::Above:
                // The sign's middle decides, not its lower edge, so it may reach down a little
                // beside the letter's top. For a letter from 50 to 150 the middle must lie above
                // 70.
                EXPECT_LT(s.centreY(), l.top + 0.2 * l.height()) << where << ": the sign is not over the letter";
                break;
            case Place::Beside:
                // The middle must fall within the central three fifths of the letter's height,
                // between 70 and 130 for a letter from 50 to 150. Which side the sign is on is not
                // tested; the check for touching keeps it off the letter's ink.
                EXPECT_GT(s.centreY(), l.top + 0.2 * l.height()) << where << ": the sign is not beside the letter";
                EXPECT_LT(s.centreY(), l.bottom - 0.2 * l.height()) << where << ": the sign is not beside the letter";
                break;
            }
        }
    }
}

}
}
