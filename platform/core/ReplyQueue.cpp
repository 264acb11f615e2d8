#include "platform/core/ReplyQueue.h"

#include <utility>

namespace quillora {

void ReplyQueue::post(Reply reply)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        m_replies.push_back(std::move(reply));
        wake = m_wake;
    }
    // Outside the lock, so a hook that posts again cannot deadlock.
    if (wake)
        wake();
}

std::size_t ReplyQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return m_replies.size();
}

void ReplyQueue::setWakeHandler(std::function<void()> wake)
{
    std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

void ReplyQueue::deliver(const std::function<void()>& afterEach)
{
    std::vector<Reply> due;
    {
        std::lock_guard lock(m_mutex);
        // An idle frame finds nothing and allocates nothing.
        if (m_replies.empty())
            return;
        due.swap(m_replies);
    }
    for (auto& reply : due) {
        reply();
        if (afterEach)
            afterEach();
    }
}

}
