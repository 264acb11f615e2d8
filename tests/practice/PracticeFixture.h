#pragma once

#include "data/Database.h"
#include "data/SettingsKeys.h"
#include "practice/PracticeDeck.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::testing {

// The real app booted headless, with a connection to its working copy as the
// flash-card screen opens one, and the decks that screen builds.
struct Practice {
    explicit Practice(DriverOptions options = {})
        : app(std::move(options))
    {
    }

    SettingsStore& settings() { return app.context().settings; }
    Database* db() { return workingCopy ? &*workingCopy : nullptr; }

    // The choices that the practice settings screen stores before its Start.
    void choose(std::string_view vowels, std::string_view sofits, std::string_view sequence)
    {
        ASSERT_TRUE(settings().save({{settingsKey::include_Vowels, vowels},
                                     {settingsKey::include_Sofits, sofits},
                                     {settingsKey::charcterSequence, sequence}}));
    }

    PracticeDeck fromSettings() { return PracticeDeck::buildFromSettings(db(), settings(), app.engine().random()); }

    PracticeDeck fromAlphabet(std::optional<std::string_view> wordId)
    {
        if (wordId) {
            EXPECT_TRUE(settings().save(settingsKey::word_id, *wordId));
        }
        return PracticeDeck::buildFromAlphabet(db(), settings(), app.engine().random());
    }

    std::optional<std::int64_t> lastQuestionNo()
    {
        const auto rows = workingCopy->query("SELECT LastQuestionNo FROM PracticeSetting WHERE Id = 1");
        return rows && !rows->empty() ? rows->front().integer("LastQuestionNo") : std::nullopt;
    }

    std::optional<std::string> alephbet() { return settings().read(settingsKey::Alephbet); }

    TestApp app;
    std::optional<Database> workingCopy = app.context().content.openWorkingCopy();
};

inline int currentId(const PracticeDeck& deck)
{
    const CardRecord* card = deck.currentCard();
    return card ? card->Id : 0;
}

// The ids from the card on screen up to the last card, stepping forward.
inline std::vector<int> idsToTheEnd(PracticeDeck& deck)
{
    std::vector<int> ids{currentId(deck)};
    while (deck.stepForward() == DeckStep::Moved)
        ids.push_back(currentId(deck));
    return ids;
}

// first, first + 1, ..., last.
inline std::vector<int> idRange(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

}
