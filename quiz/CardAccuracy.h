#pragma once

#include "data/ProgressRows.h"

#include <span>
#include <string_view>
#include <vector>

namespace quillora {

// How well a learner knows a card in one kind of quiz, by the share of its
// answers that were right: strong from 80 %, fair from 50 %, weak below; a
// card never asked is unasked. The letters page colours its cards by it.
enum class AccuracyBand { Unasked, Weak, Fair, Strong };

struct CardAccuracy {
    int card = 0;
    int answers = 0;
    int right = 0;
    AccuracyBand band = AccuracyBand::Unasked;

    friend bool operator==(const CardAccuracy&, const CardAccuracy&) = default;
};

// The shares of right answers, in percent, at which a band begins.
inline constexpr int kStrongPercent = 80;
inline constexpr int kFairPercent = 50;

// The band of `right` answers out of `answers`; unasked for none.
AccuracyBand bandOf(int answers, int right);

// Every card, 1 to 40 in id order, with its answers in `kind` among
// `tallies`; a tally of another kind, or of no card, is left out.
std::vector<CardAccuracy> accuracyOf(std::span<const CardTally> tallies, std::string_view kind);

}
