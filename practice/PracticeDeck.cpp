#include "practice/PracticeDeck.h"

#include "data/Database.h"
#include "data/PracticeSetting.h"
#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

namespace quillora {

namespace {

constexpr int lastLetterId = 22;
constexpr int lastVowelId = 35;

constexpr std::string_view standardGroup = "Standard";
constexpr std::string_view vowelsGroup = "Vowels";
constexpr std::string_view sofitGroup = "Sofit";

constexpr std::string_view inOrder = characterSequences[0];
constexpr std::string_view atRandom = characterSequences[1];

// The statements are fixed texts; the only values in them are numbers of our own.
constexpr std::string_view selectPracticeSetting = "SELECT * FROM PracticeSetting WHERE Id = 1";
constexpr std::string_view selectLetters = "SELECT * FROM Cards WHERE Id < 23 ";
constexpr std::string_view selectVowels = "SELECT * FROM Cards WHERE Id > 22 AND Id < 36";
constexpr std::string_view selectCardsAbove = "SELECT * FROM Cards WHERE Id > ";
constexpr std::string_view selectAllCards = "SELECT * FROM Cards";

}

PracticeDeck::PracticeDeck(Database* workingCopy, SettingsStore& settings, Random& random)
    : m_workingCopy(workingCopy)
    , m_settings(&settings)
    , m_random(&random)
{
}

PracticeDeck PracticeDeck::buildFromSettings(Database* workingCopy, SettingsStore& settings, Random& random)
{
    PracticeDeck deck(workingCopy, settings, random);
    // Without a connection the opening has logged the reason, and a failed
    // statement is logged by the database; either leaves the deck empty.
    if (!workingCopy)
        return deck;
    const bool vowels = settings.readInteger(settingsKey::include_Vowels, 0, 1) == 1;
    const bool finalForms = settings.readInteger(settingsKey::include_Sofits, 0, 1) == 1;
    const std::string selectFinalForms = std::string(selectCardsAbove) + std::to_string(lastVowelId);
    const std::optional<std::vector<Record>> setting = workingCopy->query(selectPracticeSetting);
    if (!setting || !deck.appendCards(selectLetters) || (vowels && !deck.appendCards(selectVowels)) ||
        (finalForms && !deck.appendCards(selectFinalForms))) {
        deck.m_cards.clear();
        return deck;
    }
    if (deck.empty()) {
        deck.logProblem("Cards holds none of the chosen cards");
        return deck;
    }

    deck.startFromSettings(*setting);
    return deck;
}

PracticeDeck PracticeDeck::buildFromSet(Database* workingCopy, SettingsStore& settings, Random& random, std::span<const int> cards)
{
    PracticeDeck deck(workingCopy, settings, random);
    if (!workingCopy)
        return deck;
    const std::optional<std::vector<Record>> setting = workingCopy->query(selectPracticeSetting);
    if (!setting || !deck.appendCards(selectAllCards)) {
        deck.m_cards.clear();
        return deck;
    }
    // The set's order is the order of its name, or weakest first: it becomes
    // the deck's "in order".
    std::vector<CardRecord> all = std::move(deck.m_cards);
    deck.m_cards.clear();
    for (int id : cards) {
        auto found = std::find_if(all.begin(), all.end(), [id](const CardRecord& card) { return card.Id == id; });
        if (found == all.end())
            deck.logProblem("card " + std::to_string(id) + " of the letter set is not in Cards; it is left out");
        else
            deck.m_cards.push_back(*found);
    }
    if (deck.empty()) {
        deck.logProblem("Cards holds none of the letter set's cards");
        return deck;
    }
    deck.startFromSettings(*setting);
    return deck;
}

void PracticeDeck::startFromSettings(const std::vector<Record>& setting)
{
    const int start = startPosition(setting);
    putInIdOrder();
    if (m_settings->read(settingsKey::charcterSequence) == atRandom)
        shuffleFrom(start);
    m_position = start;
    storeGroup();
}

PracticeDeck PracticeDeck::buildFromAlphabet(Database* workingCopy, SettingsStore& settings, Random& random)
{
    PracticeDeck deck(workingCopy, settings, random);
    if (!workingCopy || !deck.appendCards(selectAllCards)) {
        deck.m_cards.clear();
        return deck;
    }
    if (deck.empty()) {
        deck.logProblem("Cards holds no card");
        return deck;
    }
    deck.putInIdOrder();

    // The card at position p is card p when the table is whole; looking the
    // card up keeps the tapped card first even when it is not.
    deck.m_position = 1;
    const std::optional<std::int64_t> tapped = settings.readInteger(settingsKey::word_id, CardRecord::firstId,
                                                        CardRecord::lastId);
    const auto found = std::find_if(deck.m_cards.begin(), deck.m_cards.end(),
                                    [&](const CardRecord& card) { return tapped == card.Id; });
    if (found != deck.m_cards.end())
        deck.m_position = static_cast<int>(found - deck.m_cards.begin()) + 1;
    else
        deck.logProblem("word_id is not the id of a card; starting at the first card");
    deck.storeGroup();
    return deck;
}

const CardRecord* PracticeDeck::cardAt(int position) const
{
    if (position < 1 || position > size())
        return nullptr;
    return &m_cards[static_cast<std::size_t>(m_order[static_cast<std::size_t>(position - 1)])];
}

const CardRecord* PracticeDeck::currentCard() const
{
    return cardAt(m_position);
}

std::vector<int> PracticeDeck::neighbourIds() const
{
    std::vector<int> ids;
    for (const CardRecord* card : neighbourCards())
        ids.push_back(card->Id);
    return ids;
}

std::vector<const CardRecord*> PracticeDeck::neighbourCards() const
{
    std::vector<const CardRecord*> cards;
    for (int position : {m_position + 1, m_position - 1}) {
        if (const CardRecord* card = cardAt(position))
            cards.push_back(card);
    }
    return cards;
}

DeckStep PracticeDeck::stepForward()
{
    if (m_position >= size())
        return DeckStep::EndReached;
    ++m_position;
    storeGroup();
    return DeckStep::Moved;
}

DeckStep PracticeDeck::stepBack()
{
    if (m_position <= 1)
        return DeckStep::AtFirst;
    --m_position;
    storeGroup();
    return DeckStep::Moved;
}

DeckStep PracticeDeck::restart()
{
    m_position = 0;
    (void)writeLastQuestionNo(1);
    const std::optional<std::string> sequence = m_settings->read(settingsKey::charcterSequence);
    if (sequence == inOrder) {
        putInIdOrder();
    } else if (sequence == atRandom) {
        putInIdOrder();
        shuffleFrom(1);
    }
    return stepForward();
}

bool PracticeDeck::saveLastQuestionNo()
{
    return writeLastQuestionNo(m_position + 1);
}

std::string_view PracticeDeck::groupOfCard(int id)
{
    if (id <= lastLetterId)
        return standardGroup;
    if (id <= lastVowelId)
        return vowelsGroup;
    return sofitGroup;
}

bool PracticeDeck::appendCards(std::string_view select)
{
    const std::optional<std::vector<Record>> rows = m_workingCopy->query(select);
    if (!rows)
        return false;
    for (const Record& row : *rows) {
        std::optional<CardRecord> card = CardRecord::fromRow(row);
        if (!card) {
            logProblem("a row of Cards without a card id 1-40 is left out");
            continue;
        }
        // The card keeps its place, so that positions still follow the ids;
        // the screen shows no picture where the path is empty.
        for (std::string_view column : card->columnsWithoutPicture())
            logProblem("card " + std::to_string(card->Id) + " has no picture in " + std::string(column));
        m_cards.push_back(std::move(*card));
    }
    return true;
}

int PracticeDeck::startPosition(const std::vector<Record>& setting) const
{
    const std::optional<std::int64_t> stored = setting.empty() ? std::nullopt : setting.front().integer("LastQuestionNo");
    if (stored && *stored >= 1 && *stored <= size())
        return static_cast<int>(*stored);
    if (stored)
        logProblem("LastQuestionNo " + std::to_string(*stored) + " is not a position in the deck of " +
                   std::to_string(size()) + " cards; starting at the first card");
    else
        logProblem("PracticeSetting row 1 holds no LastQuestionNo; starting at the first card");
    return 1;
}

void PracticeDeck::putInIdOrder()
{
    m_order.resize(m_cards.size());
    std::iota(m_order.begin(), m_order.end(), 0);
}

// For i from `start` up to n, swaps the card at position i with the one at a
// position drawn uniformly from i to n, both included: every order of those
// positions is equally likely, and the cards before `start` stay in place.
void PracticeDeck::shuffleFrom(int start)
{
    const int n = size();
    for (int i = start; i <= n; ++i) {
        const int j = m_random->between(i, n);
        std::swap(m_order[static_cast<std::size_t>(i - 1)], m_order[static_cast<std::size_t>(j - 1)]);
    }
}

bool PracticeDeck::writeLastQuestionNo(int number)
{
    if (!m_workingCopy)
        return false;
    return quillora::writeLastQuestionNo(*m_workingCopy, number);
}

void PracticeDeck::storeGroup()
{
    // A write that fails has been logged by the store, or the store lives in
    // memory and said so when it was opened; the card shows all the same.
    if (const CardRecord* card = currentCard())
        (void)m_settings->save(settingsKey::Alephbet, groupOfCard(card->Id));
}

void PracticeDeck::logProblem(std::string_view message) const
{
    log::debug(m_workingCopy->path().string(), "practice deck: " + std::string(message));
}

}
