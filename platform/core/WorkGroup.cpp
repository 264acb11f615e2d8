#include "platform/core/WorkGroup.h"

namespace quillora {

void WorkGroup::cancel(JobId id)
{
    m_ids.erase(id);
    m_work.cancel(id);
}

void WorkGroup::cancelAll()
{
    // A cancel callback may start or cancel work of this group; take the ids first.
    auto ids = std::move(m_ids);
    m_ids.clear();
    for (JobId id : ids)
        m_work.cancel(id);
}

}
