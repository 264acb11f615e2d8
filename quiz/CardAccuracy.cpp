/*
 * Grades a learner's answers card by card: accuracyOf lays out a row for each card, fills the rows
 * from the tallies of one kind and has bandOf grade them.
 */
#include "quiz/CardAccuracy.h"

namespace quillora {

namespace {

constexpr int kFirstCard = 1;
constexpr int kLastCard = 40;

}

AccuracyBand bandOf(int answers, int right)
{
    if (answers <= 0)
        return AccuracyBand::Unasked;
    // In whole numbers, so that 4 of 5 is exactly 80 %.
    const long long share = static_cast<long long>(right) * 100;
    if (share >= static_cast<long long>(answers) * kStrongPercent)
        return AccuracyBand::Strong;
    if (share >= static_cast<long long>(answers) * kFairPercent)
        return AccuracyBand::Fair;
    return AccuracyBand::Weak;
}

std::vector<CardAccuracy> accuracyOf(std::span<const CardTally> tallies, std::string_view kind)
{
    std::vector<CardAccuracy> cards;
    cards.reserve(kLastCard);
    // The rows come first, so a card without a tally stays Unasked and card id sits at index id -
    // 1.
    for (int id = kFirstCard; id <= kLastCard; ++id)
        cards.push_back({ id });
    for (const CardTally& tally : tallies) {
        if (tally.kind != kind || tally.card < kFirstCard || tally.card > kLastCard)
            continue;
        CardAccuracy& card = cards[static_cast<std::size_t>(tally.card - kFirstCard)];
        // Set, not summed: a second tally of the same card and kind replaces the first.
        card.answers = tally.answers;
        card.right = tally.right;
        card.band = bandOf(tally.answers, tally.right);
    }
    return cards;
}

}
