#pragma once

#include "practice/CardRecord.h"

#include <span>
#include <string_view>
#include <vector>

namespace quillora {

class Database;
class Random;
class SettingsStore;

// What a step through the deck did.
enum class DeckStep {
    Moved,      // another card is on screen: show it and play its recording
    EndReached, // the last card stays on screen: time for the completion popup
    AtFirst,    // the first card stays on screen: nothing happens
};

// The cards of one visit of the flash-card screen, their order and the
// position of the card on screen. The screen builds it in its create step:
//
//     m_workingCopy = app.content.openWorkingCopy();
//     Database* db = m_workingCopy ? &*m_workingCopy : nullptr;
//     m_deck = fromSettings ? PracticeDeck::buildFromSettings(db, app.settings, engine.random())
//                           : PracticeDeck::buildFromAlphabet(db, app.settings, engine.random());
//
// and drops it with the connection in the clean-up before every way out. The
// connection, the store and the random source must outlive the deck.
//
// While the learner moves, the deck keeps `Alephbet` equal to the group of the
// card on screen. A deck that could not be read (no working copy, a failed
// statement) is empty: no current card, position 0, every step stays put.
class PracticeDeck {
public:
    // The letters, then the vowel signs and the final forms when the stored
    // choices include them, in id order or shuffled by `charcterSequence`,
    // from the position in `LastQuestionNo`. A position outside the deck
    // starts at the first card, with a line in the debug log.
    [[nodiscard]] static PracticeDeck buildFromSettings(Database* workingCopy, SettingsStore& settings, Random& random);

    // The cards of a letter set, in the set's order or shuffled by
    // `charcterSequence`, from the position in `LastQuestionNo`, whatever the
    // include choices. An id that names no card of Cards is left out (logged).
    [[nodiscard]] static PracticeDeck buildFromSet(Database* workingCopy, SettingsStore& settings, Random& random,
        std::span<const int> cards);

    // All 40 cards in id order, whatever the stored choices, at the card whose
    // id is in `word_id`. An absent or unknown id starts at the first card,
    // with a line in the debug log.
    [[nodiscard]] static PracticeDeck buildFromAlphabet(Database* workingCopy, SettingsStore& settings, Random& random);

    bool empty() const { return m_cards.empty(); }
    int size() const { return static_cast<int>(m_cards.size()); }
    // 1 to size(); 0 for an empty deck.
    int position() const { return m_position; }

    // The card on screen; nothing when the deck is empty.
    const CardRecord* currentCard() const;
    // The ids of the cards one step away (the next, then the previous), whose
    // recordings the screen decodes ahead.
    std::vector<int> neighbourIds() const;
    // The same cards themselves, whose pictures the screen has decoded ahead.
    std::vector<const CardRecord*> neighbourCards() const;

    // One card on, or EndReached on the last card, which stays.
    DeckStep stepForward();
    // One card back, or AtFirst on the first card, which stays.
    DeckStep stepBack();
    // Practice again: stores LastQuestionNo 1, puts the same cards back in id
    // order ("IN ORDER") or in a fresh shuffle ("AT RANDOM"; any other stored
    // sequence keeps the order), then steps onto the first card.
    DeckStep restart();

    // Stores position + 1 in LastQuestionNo, for the way out to the practice
    // settings. False when the statement failed (the database logs why).
    bool saveLastQuestionNo();

    // "Standard" for the letters, "Vowels" for the vowel signs, "Sofit" for
    // the final forms: the values of `Alephbet`.
    static std::string_view groupOfCard(int id);

private:
    PracticeDeck(Database* workingCopy, SettingsStore& settings, Random& random);

    const CardRecord* cardAt(int position) const;
    // Appends the cards of one SELECT; false when it failed.
    bool appendCards(std::string_view select);
    // Orders the cards read, shuffles them by the stored sequence and puts the
    // deck at the stored start position.
    void startFromSettings(const std::vector<Record>& setting);
    // The start position that the PracticeSetting row holds, when it lies
    // within the deck; else 1, with a line in the debug log.
    int startPosition(const std::vector<Record>& setting) const;
    void putInIdOrder();
    void shuffleFrom(int start);
    bool writeLastQuestionNo(int number);
    void storeGroup();
    void logProblem(std::string_view message) const;

    Database* m_workingCopy;
    SettingsStore* m_settings;
    Random* m_random;
    std::vector<CardRecord> m_cards;
    // By position - 1: the index into m_cards of the card at that position.
    std::vector<int> m_order;
    int m_position = 0;
};

}
