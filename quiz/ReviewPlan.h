#pragma once

#include "data/ProgressRows.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace quillora {

class ProgressStore;
struct QuizKind;

// What a review quiz asks, read from the learner's progress at one moment: the
// cards due then, each in the kind it is due in, the most overdue first; when
// none is due, the cards of lowest predicted recall. A card answered in two
// kinds may be asked in both. The wrong choices of each question lean toward
// the cards this learner has confused with it in that kind.
struct ReviewPlan {
    static constexpr int longest = 20;

    struct Item {
        int card = 0;
        const QuizKind* kind = nullptr;
        // The cards whose pictures to offer first among the wrong choices, the
        // most often confused first.
        std::vector<int> leaning;

        bool operator==(const Item&) const = default;
    };
    // Which groups besides the letters a kind's choices are drawn from: those
    // the learner has been asked in that kind.
    struct Groups {
        bool vowels = false;
        bool sofits = false;

        bool operator==(const Groups&) const = default;
    };

    std::vector<Item> items;
    // By the kinds' order in QuizKind::all().
    std::array<Groups, 3> groups {};
    // Whether the items are cards due, or only the lowest in recall.
    bool due = false;

    bool empty() const { return items.empty(); }
    const Groups& groupsOf(const QuizKind& kind) const;

    // The cards due at `now` that a review asks: every kind's but the
    // listening quiz's, which reviews its own (a recording cannot be asked as
    // a picture question). Nothing when the store could not be read.
    [[nodiscard]] static std::optional<std::vector<CardMemory>> dueForReview(const ProgressStore& store, ProgressTime now);

    // The plan at `now`; empty when no card was ever answered, nothing when
    // the store could not be read (the store has logged why).
    [[nodiscard]] static std::optional<ReviewPlan> read(const ProgressStore& store, ProgressTime now);

    // The cards confused with `card` in `kind`, from that kind's wrong
    // answers, most often first: cards chosen for it, and cards it was chosen
    // for, counted together; each as the card whose picture answers it.
    [[nodiscard]] static std::vector<int> leaningFor(const QuizKind& kind, int card, std::span<const ConfusedPair> pairs);
};

}
