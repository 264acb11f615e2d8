#pragma once

#include "tools/cards/CardEntry.h"
#include "tools/cards/Outcome.h"
#include "tools/cards/TsvTable.h"

#include <filesystem>
#include <vector>

namespace quillora::cards {

// The 40 cards of assets/cards.tsv, checked as they are read: every id from 1
// to 40 exactly once, and every text the pictures and recordings need present
// and of the right kind, so the painters can trust what they are given.
class CardTable {
public:
    static Outcome<CardTable> read(const std::filesystem::path& file);
    static Outcome<CardTable> fromTsv(const TsvTable& tsv);

    // In ascending id.
    const std::vector<CardEntry>& cards() const { return m_cards; }
    const CardEntry& card(int id) const { return m_cards.at(static_cast<size_t>(id - kFirstCardId)); }

private:
    std::vector<CardEntry> m_cards;
};

}
