/*
 * Collects the ids of missed cards, refusing unknown ids and repeats.
 */
#include "quiz/MissedCards.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace quillora {

namespace {

constexpr std::string_view kSource = "quizWord";
// The 22 letters, the 13 vowel signs and the 5 final forms.
constexpr int kFirstCard = 1;
constexpr int kLastCard = 40;

}

bool MissedCards::add(int id)
{
    if (id < kFirstCard || id > kLastCard) {
        log::debug(kSource, "a question of card " + std::to_string(id) + " was missed, but no card has that id; it is not shown");
        return false;
    }
    // A repeat keeps its first place: missing 5, 9, then 5 again leaves 5, 9. At most 40 ids get
    // in, so a linear search is enough.
    if (std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end())
        return false;
    m_ids.push_back(id);
    return true;
}

}
