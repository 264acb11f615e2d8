#pragma once

#include <cstddef>
#include <vector>

namespace quillora {

// The cards a learner answered wrongly in one quiz, in the order missed, each
// once. The quiz keeps them as it goes and hands them, in memory, to the result
// screen that follows it; nothing of them is stored.
class MissedCards {
public:
    // Counts card `id` as missed; false, and nothing changes, when it was
    // missed already or is no card's id (logged).
    bool add(int id);

    const std::vector<int>& ids() const { return m_ids; }
    bool empty() const { return m_ids.empty(); }
    std::size_t size() const { return m_ids.size(); }

    bool operator==(const MissedCards&) const = default;

private:
    std::vector<int> m_ids;
};

}
