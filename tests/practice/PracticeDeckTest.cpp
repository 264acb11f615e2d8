/*
 * Builds practice decks over the real app's settings and working copy, walks them card by card,
 * and checks the order of ids, the position, the stored Alephbet group and the log. A build reads
 * the stored choices and the database, so a test puts its settings and table changes in place
 * first. Table-driven tests make a new Practice for each case, which keeps one case's stored
 * values out of the next. Walking moves the deck: after idsToTheEnd it stands on its last card, so
 * a test that needs the earlier cards must step back first.
 */
#include "PracticeFixture.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

namespace quillora::testing {
namespace {

// Takes its argument by value, so the caller's walk order survives for later comparisons.
std::vector<int> sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Appends the parts in the order given and does not sort: letters followed by finalForms gives 1
// to 22 and then 36 to 40, 27 ids in all.
std::vector<int> joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> ids;
    for (const auto& part : parts)
        ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}

// The three id ranges adjoin without a gap or overlap, 22 + 13 + 5 cards, so together they equal
// idRange(1, 40).
const std::vector<int> letters = idRange(1, 22);
const std::vector<int> vowelSigns = idRange(23, 35);
const std::vector<int> finalForms = idRange(36, 40);

// The groups come in id order after one another: letters, vowel signs, final
// forms. Each case names where a group begins and what `Alephbet` says there.
TEST(PracticeDeck, FromTheSettingsHoldsTheChosenGroupsInIdOrder)
{
    // Position and id part ways once a group is left out: without the vowel signs, position 23
    // holds card 36.
    struct GroupStart {
        int position;
        int id;
        std::string group;
    };
    struct Case {
        std::string_view vowels, sofits;
        std::vector<int> ids;
        std::vector<GroupStart> starts;
        std::set<std::string> groupsStored;
    };
    const Case cases[] = {
        {"0", "0", letters, {{1, 1, "Standard"}}, {"Standard"}},
        {"1", "0", joined({letters, vowelSigns}), {{1, 1, "Standard"}, {23, 23, "Vowels"}}, {"Standard", "Vowels"}},
        {"0", "1", joined({letters, finalForms}), {{1, 1, "Standard"}, {23, 36, "Sofit"}}, {"Standard", "Sofit"}},
        {"1", "1", idRange(1, 40), {{1, 1, "Standard"}, {23, 23, "Vowels"}, {36, 36, "Sofit"}},
         {"Standard", "Vowels", "Sofit"}},
        // Only a stored 1 includes a group.
        {"1 OR 1=1", "2", letters, {{1, 1, "Standard"}}, {"Standard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("include_Vowels " + std::string(c.vowels) + ", include_Sofits " + std::string(c.sofits));
        Practice practice;
        practice.choose(c.vowels, c.sofits, "IN ORDER");
        PracticeDeck deck = practice.fromSettings();
        // A wrong size ends the test here, before the walk compares card by card.
        ASSERT_EQ(deck.size(), static_cast<int>(c.ids.size()));
        EXPECT_EQ(deck.position(), 1);

        std::vector<int> ids;
        std::set<std::string> groups;
        std::size_t nextStart = 0;
        // The first card is on screen before any step, so the body must run once before
        // stepForward is asked; a plain while loop would miss that card.
        do {
            ids.push_back(currentId(deck));
            // If nothing is stored, "absent" goes into the set, which no case expects, so a
            // missing write fails the comparison of groups below.
            groups.insert(practice.alephbet().value_or("absent"));
            // The starts are listed by rising position, so one index that only moves forward is
            // enough. The bound is tested first because the index runs past the last start once
            // all have been met.
            if (nextStart < c.starts.size() && c.starts[nextStart].position == deck.position()) {
                EXPECT_EQ(currentId(deck), c.starts[nextStart].id);
                EXPECT_EQ(practice.alephbet(), c.starts[nextStart].group);
                ++nextStart;
            }
        } while (deck.stepForward() == DeckStep::Moved);
        EXPECT_EQ(ids, c.ids);
        // A start whose position never came up would otherwise go unchecked without a failure.
        EXPECT_EQ(nextStart, c.starts.size());
        EXPECT_EQ(groups, c.groupsStored);
    }
}

// Compares the deck's card with a separate query of the same row, column by column. The one field
// whose name differs from its column is Details, which is filled from DetailWord.
TEST(PracticeDeck, ACardCarriesThePicturesOfItsRow)
{
    Practice practice;
    PracticeDeck deck = practice.fromAlphabet("5");
    const CardRecord* card = deck.currentCard();
    ASSERT_NE(card, nullptr);
    const auto rows = practice.workingCopy->query("SELECT * FROM Cards WHERE Id = 5");
    ASSERT_TRUE(rows && rows->size() == 1);
    const Record& row = rows->front();
    EXPECT_EQ(card->Id, 5);
    EXPECT_EQ(card->Book, row.text("Book"));
    EXPECT_EQ(card->Block, row.text("Block"));
    EXPECT_EQ(card->Cursive, row.text("Cursive"));
    EXPECT_EQ(card->Ancient, row.text("Ancient"));
    EXPECT_EQ(card->ViewAll, row.text("ViewAll"));
    EXPECT_EQ(card->Details, row.text("DetailWord"));
    // Two empty strings would also compare equal, so this shows that the check above had real
    // content to compare.
    EXPECT_FALSE(card->Details.empty());
}

// Starts a new Practice for each call, so the random source begins again from the seed instead of
// continuing from an earlier shuffle. Both optional groups are included, which gives 40 cards.
std::vector<int> randomDeck(std::uint64_t seed)
{
    Practice practice({.seed = seed});
    practice.choose("1", "1", "AT RANDOM");
    PracticeDeck deck = practice.fromSettings();
    return idsToTheEnd(deck);
}

TEST(PracticeDeck, AtRandomShufflesEveryCardFromTheEnginesSeededSource)
{
    const std::vector<int> first = randomDeck(1);
    EXPECT_EQ(sorted(first), idRange(1, 40));
    // The seeds are fixed, so the inequalities here and below do not depend on the luck of a run.
    EXPECT_NE(first, idRange(1, 40));
    EXPECT_EQ(randomDeck(1), first) << "the same seed gives the same order";
    EXPECT_NE(randomDeck(2), first);
}

// Every order is equally likely: any card may come first or last, and a card
// may as well stay in its own place.
TEST(PracticeDeck, AtRandomAnyCardMayTakeAnyPlace)
{
    // One Practice serves all ten runs, so each shuffle continues the same random source. A new
    // Practice with the same seed in each run would repeat one order, and both sets would end with
    // a single id. Walking does not save a position, so each deck still starts at its first card.
    Practice practice;
    practice.choose("1", "1", "AT RANDOM");
    std::set<int> openers, closers;
    bool aCardStayed = false;
    for (int run = 0; run < 10; ++run) {
        PracticeDeck deck = practice.fromSettings();
        const std::vector<int> ids = idsToTheEnd(deck);
        ASSERT_EQ(sorted(ids), idRange(1, 40));
        openers.insert(ids.front());
        closers.insert(ids.back());
        // Ids start at 1 and indexes at 0, so a card kept its id-order place when ids[i] is i + 1.
        for (std::size_t i = 0; i < ids.size(); ++i)
            aCardStayed = aCardStayed || ids[i] == static_cast<int>(i) + 1;
    }
    EXPECT_GT(openers.size(), 1u);
    EXPECT_GT(closers.size(), 1u);
    EXPECT_TRUE(aCardStayed);
}

// A deck built from the settings starts where LastQuestionNo says; a shuffle
// leaves the cards before that position in place. A value outside the deck
// starts at the first card and says so in the log.
TEST(PracticeDeck, StartsAtTheStoredPositionWhenItLiesInTheDeck)
{
    struct Case {
        std::string update;
        std::string_view sequence;
        int position;
        std::string logged;
    };
    // With both optional groups off the deck has 22 cards, so 22 is the last position accepted and
    // 23 the first one refused. The last case removes the row itself, which has a log message of
    // its own.
    const Case cases[] = {
        {"UPDATE PracticeSetting SET LastQuestionNo = 5 WHERE Id = 1", "IN ORDER", 5, ""},
        {"UPDATE PracticeSetting SET LastQuestionNo = 5 WHERE Id = 1", "AT RANDOM", 5, ""},
        {"UPDATE PracticeSetting SET LastQuestionNo = 22 WHERE Id = 1", "IN ORDER", 22, ""},
        {"UPDATE PracticeSetting SET LastQuestionNo = 23 WHERE Id = 1", "IN ORDER", 1,
         "LastQuestionNo 23 is not a position in the deck of 22 cards"},
        {"UPDATE PracticeSetting SET LastQuestionNo = 1000 WHERE Id = 1", "AT RANDOM", 1,
         "LastQuestionNo 1000 is not a position in the deck of 22 cards"},
        {"DELETE FROM PracticeSetting", "IN ORDER", 1, "PracticeSetting row 1 holds no LastQuestionNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update + ", " + std::string(c.sequence));
        Practice practice;
        practice.choose("0", "0", c.sequence);
        ASSERT_TRUE(practice.workingCopy->execute(c.update));
        // Capturing starts after the setup and before the build, so the text checked below is
        // about building the deck.
        log::LogCapture log;
        PracticeDeck deck = practice.fromSettings();
        ASSERT_EQ(deck.size(), 22);
        EXPECT_EQ(deck.position(), c.position);
        if (c.logged.empty()) {
            EXPECT_EQ(log.text(), "");
        } else {
            EXPECT_TRUE(log.contains("hebrewDB: practice deck: " + c.logged)) << log.text();
            // Counts newlines, and so log lines: the fallback to the first card is reported once.
            EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
        }

        // Holds for a shuffled deck too: starting at 5, the cards still to come are 5 to 22 in
        // some order, because cards 1 to 4 kept their places.
        const std::vector<int> rest = idsToTheEnd(deck);
        EXPECT_EQ(sorted(rest), idRange(c.position, 22));
        if (c.sequence == "IN ORDER") {
            EXPECT_EQ(rest, idRange(c.position, 22));
        }
        // The walk above left the deck at 22. The for loop returns it to the start position, and
        // the while loop then collects what lies before it, inserting at the front to undo the
        // backward order. From position 5, 17 steps lead back to 5, and cards 4, 3, 2, 1 are
        // gathered as 1 to 4. From position 1 the first further step gives AtFirst, and the
        // expected range 1 to 0 is empty.
        std::vector<int> before;
        for (int i = 22; i > c.position; --i)
            deck.stepBack();
        while (deck.stepBack() == DeckStep::Moved)
            before.insert(before.begin(), currentId(deck));
        EXPECT_EQ(before, idRange(1, c.position - 1));
    }
}

TEST(PracticeDeck, StepsOneCardAtATimeAndStopsAtBothEnds)
{
    Practice practice;
    practice.choose("0", "1", "IN ORDER");
    // Plants a group that this deck does not contain, so reading "Standard" after the build proves
    // that the build wrote it.
    ASSERT_TRUE(practice.settings().save(settingsKey::Alephbet, "Vowels"));
    PracticeDeck deck = practice.fromSettings();
    ASSERT_EQ(deck.size(), 27);
    EXPECT_EQ(practice.alephbet(), "Standard") << "building stores the group of the first card";

    // Makes the same step `times` times; `last` is the result of the final one, and the other
    // fields describe the deck after it.
    struct Step {
        bool forward;
        int times;
        DeckStep last;
        int position, id;
        std::string group;
    };
    // The rows form one continuous walk, each starting where the one before stopped: 1 + 21 = 22,
    // one more is 23 with card 36, and so on. Adding or reordering a row changes what the later
    // rows must expect. A step past the end is tried twice to show that it leaves position and
    // group alone.
    const Step walk[] = {
        {true, 21, DeckStep::Moved, 22, 22, "Standard"},
        {true, 1, DeckStep::Moved, 23, 36, "Sofit"},
        {false, 1, DeckStep::Moved, 22, 22, "Standard"},
        {true, 5, DeckStep::Moved, 27, 40, "Sofit"},
        {true, 1, DeckStep::EndReached, 27, 40, "Sofit"},
        {true, 1, DeckStep::EndReached, 27, 40, "Sofit"},
        {false, 4, DeckStep::Moved, 23, 36, "Sofit"},
        {false, 22, DeckStep::Moved, 1, 1, "Standard"},
    };
    for (const Step& step : walk) {
        SCOPED_TRACE((step.forward ? "forward to " : "back to ") + std::to_string(step.position));
        DeckStep result = DeckStep::Moved;
        for (int i = 0; i < step.times; ++i)
            result = step.forward ? deck.stepForward() : deck.stepBack();
        EXPECT_EQ(result, step.last);
        EXPECT_EQ(deck.position(), step.position);
        EXPECT_EQ(currentId(deck), step.id);
        EXPECT_EQ(practice.alephbet(), step.group);
    }

    // Previous on the first card does nothing at all: no wrap, no write.
    ASSERT_TRUE(practice.settings().save(settingsKey::Alephbet, "Vowels"));
    EXPECT_EQ(deck.stepBack(), DeckStep::AtFirst);
    EXPECT_EQ(deck.position(), 1);
    EXPECT_EQ(currentId(deck), 1);
    // The first card belongs to "Standard", so a write by the refused step would have replaced the
    // planted "Vowels".
    EXPECT_EQ(practice.alephbet(), "Vowels");
}

// Practice again goes back to the first card of the same cards and stores 1;
// the order follows the sequence stored at that moment.
TEST(PracticeDeck, RestartGoesBackToTheFirstCardOfTheSameCards)
{
    // IdOrder means sorted by id, Reshuffled means an order that is neither the earlier one nor
    // sorted, and Kept means exactly the earlier order.
    enum class Order { IdOrder, Reshuffled, Kept };
    struct Case {
        std::string name;
        std::optional<std::string_view> alphabetCard; // else built from the settings
        std::string_view vowels, builtWith;
        std::optional<std::string_view> restartWith;
        Order order;
    };
    // An empty builtWith skips choose, so the alphabet cases build without the test having stored
    // a sequence. The unknown word "sideways" leaves the order as it was, neither sorting nor
    // shuffling it.
    const Case cases[] = {
        {"settings, in order", std::nullopt, "0", "IN ORDER", std::nullopt, Order::IdOrder},
        {"settings, at random", std::nullopt, "1", "AT RANDOM", std::nullopt, Order::Reshuffled},
        {"settings, changed to in order", std::nullopt, "1", "AT RANDOM", "IN ORDER", Order::IdOrder},
        {"settings, unknown sequence", std::nullopt, "1", "AT RANDOM", "sideways", Order::Kept},
        {"alphabet, no sequence ever stored", "23", "", "", std::nullopt, Order::IdOrder},
        {"alphabet, at random", "23", "", "", "AT RANDOM", Order::Reshuffled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Practice practice;
        if (!c.builtWith.empty())
            practice.choose(c.vowels, "1", c.builtWith);
        PracticeDeck deck = c.alphabetCard ? practice.fromAlphabet(*c.alphabetCard) : practice.fromSettings();
        // A deck from the alphabet starts at its tapped card: from card 23, idsToTheEnd alone
        // would give 18 ids, not 40. Going back to the first card makes `before` cover the whole
        // deck.
        while (deck.stepBack() == DeckStep::Moved) {
        }
        const std::vector<int> before = idsToTheEnd(deck);
        ASSERT_EQ(static_cast<int>(before.size()), deck.size());
        ASSERT_TRUE(deck.saveLastQuestionNo());
        if (c.restartWith) {
            // Stored after the deck was built, so only a restart that reads the setting afresh can
            // follow it.
            ASSERT_TRUE(practice.settings().save(settingsKey::charcterSequence, *c.restartWith));
        }

        EXPECT_EQ(deck.restart(), DeckStep::Moved);
        EXPECT_EQ(deck.position(), 1);
        EXPECT_EQ(practice.lastQuestionNo(), 1);
        // After a shuffle the first card may be of any group, so the expected group is worked out
        // from its id.
        EXPECT_EQ(practice.alephbet(), PracticeDeck::groupOfCard(currentId(deck)));
        const std::vector<int> after = idsToTheEnd(deck);
        EXPECT_EQ(sorted(after), sorted(before)) << "the same cards";
        switch (c.order) {
        case Order::IdOrder:
            EXPECT_EQ(after, sorted(before));
            break;
        case Order::Reshuffled:
            EXPECT_NE(after, before);
            EXPECT_NE(after, sorted(before));
            break;
        case Order::Kept:
            EXPECT_EQ(after, before);
            break;
        }
    }
}

// A card opened from the alphabet comes first in a deck of all 40 cards in id
// order, whatever the practice choices hold.
TEST(PracticeDeck, FromTheAlphabetStartsAtTheTappedCardOfAllForty)
{
    struct Case {
        std::string_view wordId;
        std::string groupShown;
        bool forward;
        DeckStep step;
        int idAfter;
        std::string groupAfter;
    };
    // The first two cases step across a group border, 23 back to 22 and 35 on to 36, so the stored
    // group must change with the card. The other two try to step off either end.
    const Case cases[] = {
        {"23", "Vowels", false, DeckStep::Moved, 22, "Standard"},
        {"35", "Vowels", true, DeckStep::Moved, 36, "Sofit"},
        {"40", "Sofit", true, DeckStep::EndReached, 40, "Sofit"},
        {"1", "Standard", false, DeckStep::AtFirst, 1, "Standard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("word_id " + std::string(c.wordId));
        Practice practice;
        // Deliberately contrary choices, no optional groups and a random order, which a deck from
        // the alphabet must ignore.
        practice.choose("0", "0", "AT RANDOM");
        PracticeDeck deck = practice.fromAlphabet(c.wordId);
        ASSERT_EQ(deck.size(), 40);
        EXPECT_EQ(currentId(deck), std::stoi(std::string(c.wordId)));
        // With all forty cards in id order, position and id are the same number.
        EXPECT_EQ(deck.position(), currentId(deck));
        EXPECT_EQ(practice.alephbet(), c.groupShown);
        EXPECT_EQ(c.forward ? deck.stepForward() : deck.stepBack(), c.step);
        EXPECT_EQ(currentId(deck), c.idAfter);
        EXPECT_EQ(practice.alephbet(), c.groupAfter);
        // Back to the first card, so that the next walk sees the cards before the tapped one as
        // well.
        while (deck.stepBack() == DeckStep::Moved) {
        }
        EXPECT_EQ(idsToTheEnd(deck), idRange(1, 40));
    }
}

TEST(PracticeDeck, FromTheAlphabetWithoutAValidCardStartsAtTheFirstCard)
{
    // 0 and 41 lie just outside the ids 1 to 40. The last two values begin with a valid id, 7, so
    // reading only the leading number would wrongly open card 7. With nullopt the fixture stores
    // no word_id.
    const std::optional<std::string_view> stored[] = {std::nullopt, "0", "41", "7.5", "7; DROP TABLE Cards"};
    for (const auto& wordId : stored) {
        SCOPED_TRACE(std::string("word_id ") + std::string(wordId.value_or("absent")));
        Practice practice;
        log::LogCapture log;
        PracticeDeck deck = practice.fromAlphabet(wordId);
        EXPECT_EQ(deck.size(), 40);
        EXPECT_EQ(currentId(deck), 1);
        EXPECT_EQ(practice.alephbet(), "Standard");
        EXPECT_TRUE(log.contains("hebrewDB: practice deck: word_id is not the id of a card")) << log.text();
    }
}

// Saving stores the position after the current card: four steps lead from 1 to 5, and 6 is stored.
// The second deck is built from the same Practice and so reads that value back.
TEST(PracticeDeck, LeavingOnTheFifthCardStoresSixWhereTheNextDeckStarts)
{
    Practice practice;
    practice.choose("0", "0", "IN ORDER");
    PracticeDeck deck = practice.fromSettings();
    for (int i = 1; i < 5; ++i)
        deck.stepForward();
    ASSERT_EQ(deck.position(), 5);
    EXPECT_TRUE(deck.saveLastQuestionNo());
    EXPECT_EQ(practice.lastQuestionNo(), 6);

    PracticeDeck next = practice.fromSettings();
    EXPECT_EQ(next.position(), 6);
    EXPECT_EQ(currentId(next), 6);
}

// Replaces the whole content of the file; binary mode writes the bytes unchanged on each platform.
void overwrite(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A working copy that cannot be read, or holds no cards, gives a deck without
// cards, which stays put whatever is asked of it and writes nothing; the log
// names the file.
TEST(PracticeDeck, WithoutReadableCardsTheDeckIsEmpty)
{
    enum Route { FromSettings, FromAlphabet };
    struct Case {
        std::string name;
        std::function<void(Practice&)> spoil;
        std::vector<Route> routes;
        std::string logged;
    };
    // Each case spoils the working copy in one way and lists the routes to try. The missing
    // PracticeSetting is tried only from the settings, the route that takes its start position
    // from LastQuestionNo.
    const Case cases[] = {
        {"not a database",
         [](Practice& p) {
             // The connection is closed before its file is overwritten, then opened again on the
             // new bytes. SQLite does not read the file's header on opening, which is why the
             // expected message speaks of preparing a statement.
             p.workingCopy.reset();
             overwrite(p.app.documents() / "hebrewDB", "these are not the cards you are looking for");
             p.workingCopy = p.app.context().content.openWorkingCopy();
         },
         {FromSettings, FromAlphabet}, "hebrewDB: cannot prepare: file is not a database"},
        {"no table Cards", [](Practice& p) { ASSERT_TRUE(p.workingCopy->execute("ALTER TABLE Cards RENAME TO Gone")); },
         {FromSettings, FromAlphabet}, "hebrewDB: cannot prepare: no such table: Cards"},
        {"no table PracticeSetting",
         [](Practice& p) { ASSERT_TRUE(p.workingCopy->execute("DROP TABLE PracticeSetting")); }, {FromSettings},
         "hebrewDB: cannot prepare: no such table: PracticeSetting"},
        {"no cards", [](Practice& p) { ASSERT_TRUE(p.workingCopy->execute("DELETE FROM Cards")); },
         {FromSettings, FromAlphabet}, "hebrewDB: practice deck: Cards holds no"},
    };
    for (const Case& c : cases) {
        for (Route route : c.routes) {
            SCOPED_TRACE(c.name + (route == FromSettings ? ", from the settings" : ", from the alphabet"));
            Practice practice;
            practice.choose("1", "1", "AT RANDOM");
            // Capturing starts before the spoiling, so anything logged while the file is reopened
            // is included too.
            log::LogCapture log;
            // A failed ASSERT inside one of these lambdas leaves only the lambda; the test itself
            // goes on to build the deck.
            c.spoil(practice);
            PracticeDeck deck = route == FromSettings ? practice.fromSettings() : practice.fromAlphabet("7");
            EXPECT_TRUE(log.contains(c.logged)) << log.text();
            EXPECT_TRUE(deck.empty());
            // Positions of real cards start at 1, so 0 stands for no card.
            EXPECT_EQ(deck.position(), 0);
            EXPECT_EQ(deck.currentCard(), nullptr);
            EXPECT_TRUE(deck.neighbourIds().empty());
            EXPECT_EQ(deck.stepForward(), DeckStep::EndReached);
            EXPECT_EQ(deck.stepBack(), DeckStep::AtFirst);
            EXPECT_EQ(deck.restart(), DeckStep::EndReached);
            EXPECT_EQ(deck.position(), 0);
            // Neither the build nor the steps and restart above stored a group, so the setting has
            // no value at all.
            EXPECT_FALSE(practice.alephbet());
        }
    }
}

// Empties two columns of card 7 and expects the deck to keep all 22 letters, with a log line for
// each empty column rather than one for the card.
TEST(PracticeDeck, ACardWithoutAPictureKeepsItsPlaceAndIsLogged)
{
    Practice practice;
    practice.choose("0", "0", "IN ORDER");
    ASSERT_TRUE(practice.workingCopy->execute("UPDATE Cards SET Block = '', DetailWord = '' WHERE Id = 7"));
    log::LogCapture log;
    PracticeDeck deck = practice.fromSettings();
    EXPECT_EQ(idsToTheEnd(deck), letters);
    EXPECT_TRUE(log.contains("hebrewDB: practice deck: card 7 has no picture in Block\n")) << log.text();
    EXPECT_TRUE(log.contains("hebrewDB: practice deck: card 7 has no picture in DetailWord\n")) << log.text();
    // The capture also covers the full walk above, so this shows that stepping past card 7 does
    // not repeat its two lines.
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 2) << log.text();
}

}
}
