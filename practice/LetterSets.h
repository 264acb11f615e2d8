#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillora {

// The sets of cards a learner can practise or be quizzed on instead of the
// groups: the families of letters that look alike, which the groups never put
// side by side, and the learner's own weakest cards. A set is stored and
// listed by its name; the first name, "No set", stands for none, and leaves
// the deck and the quiz to the groups ticked on the settings screens.
struct LetterSet {
    enum class Kind {
        Family, // fixed cards, listed in `cards`
        Weak,   // the cards of lowest predicted recall, read from the progress
    };

    std::string_view name;
    Kind kind = Kind::Family;
    // In the order the name shows them; empty for the weak letters.
    std::span<const int> cards;

    // The entries of the settings screens' set lists: "No set", then every set.
    [[nodiscard]] static std::span<const std::string_view> listNames();
    // The name that stands for no set.
    [[nodiscard]] static std::string_view noSet();
    // The set of that name; nothing for "No set" and for a name that is no set's.
    [[nodiscard]] static const LetterSet* named(std::string_view name);
    // Whether `name` is an entry of the lists, "No set" included.
    [[nodiscard]] static bool isListed(std::string_view name);
    // Every set, in the lists' order.
    [[nodiscard]] static std::span<const LetterSet> all();
};

}
