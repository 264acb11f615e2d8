#include "quiz/ReviewPlan.h"

#include "data/ProgressStore.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "quiz/CardRecall.h"
#include "quiz/QuizKind.h"

#include <algorithm>
#include <map>
#include <string>

namespace quillora {

namespace {

constexpr std::string_view kSource = "quizWord";

// Every confusion of a kind, however rare; there are at most 40 x 40.
constexpr int kAllPairs = 40 * 40;

// The groups of the card ids.
constexpr int kFirstVowel = 23;
constexpr int kFirstSofit = 36;

std::size_t indexOf(const QuizKind& kind)
{
    return static_cast<std::size_t>(&kind - QuizKind::all().data());
}

}

const ReviewPlan::Groups& ReviewPlan::groupsOf(const QuizKind& kind) const
{
    return groups[indexOf(kind)];
}

std::vector<int> ReviewPlan::leaningFor(const QuizKind& kind, int card, std::span<const ConfusedPair> pairs)
{
    const int answer = kind.answerIdOf(card);
    // A card the learner chose for this one, or one this card's picture was
    // chosen for: either way the two were taken for each other.
    std::map<int, int> times;
    for (const ConfusedPair& pair : pairs) {
        if (pair.asked == card && pair.chosen != answer)
            times[pair.chosen] += pair.times;
        else if (pair.chosen == answer && kind.answerIdOf(pair.asked) != answer)
            times[kind.answerIdOf(pair.asked)] += pair.times;
    }
    std::vector<std::pair<int, int>> ranked(times.begin(), times.end());
    // Most often first; among equals, the lower id, so that the order is one.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<int> leaning;
    for (const auto& [id, count] : ranked)
        leaning.push_back(id);
    return leaning;
}

namespace {

bool heard(const CardMemory& memory)
{
    return memory.kind == QuizKind::listening().name;
}

}

std::optional<std::vector<CardMemory>> ReviewPlan::dueForReview(const ProgressStore& store, ProgressTime now)
{
    std::optional<std::vector<CardMemory>> due = store.dueCards(now);
    if (due)
        std::erase_if(*due, heard);
    return due;
}

std::optional<ReviewPlan> ReviewPlan::read(const ProgressStore& store, ProgressTime now)
{
    std::optional<std::vector<CardMemory>> known = store.memories();
    if (!known)
        return std::nullopt;
    std::erase_if(*known, heard);
    ReviewPlan plan;
    for (const CardMemory& memory : *known) {
        const QuizKind* kind = QuizKind::named(memory.kind);
        if (!kind)
            continue;
        Groups& groups = plan.groups[indexOf(*kind)];
        groups.vowels = groups.vowels || (memory.card >= kFirstVowel && memory.card < kFirstSofit);
        groups.sofits = groups.sofits || memory.card >= kFirstSofit;
    }

    std::optional<std::vector<CardMemory>> chosen = dueForReview(store, now);
    if (!chosen)
        return std::nullopt;
    plan.due = !chosen->empty();
    if (!plan.due)
        chosen = CardRecall::lowestFirst(std::move(*known), now, longest);

    std::map<const QuizKind*, std::vector<ConfusedPair>> confusions;
    for (const CardMemory& memory : *chosen) {
        if (static_cast<int>(plan.items.size()) == longest)
            break;
        const QuizKind* kind = QuizKind::named(memory.kind);
        if (!kind) {
            log::debug(kSource, "a card is due in " + log::quoted(memory.kind) + ", which is no quiz kind; it is not asked");
            continue;
        }
        auto found = confusions.find(kind);
        if (found == confusions.end()) {
            // Without its confusions a question still has its choices, drawn as the kind draws them.
            std::optional<std::vector<ConfusedPair>> pairs = store.confusedPairs(kind->name, kAllPairs);
            found = confusions.emplace(kind, pairs.value_or(std::vector<ConfusedPair> {})).first;
        }
        plan.items.push_back({ memory.card, kind, leaningFor(*kind, memory.card, found->second) });
    }
    return plan;
}

}
