#include "platform/core/JobState.h"

#include "platform/core/PendingWork.h"
#include "platform/core/ReplyQueue.h"

#include <utility>

namespace quillora {

JobState::JobState(JobId id, PendingWork& work, std::weak_ptr<ReplyQueue> replies)
    : m_id(id)
    , m_work(&work)
    , m_replies(std::move(replies))
{
}

void JobState::onCancel(std::function<void()> callback)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_cancelled.load()) {
            m_onCancel = std::move(callback);
            return;
        }
    }
    if (callback)
        callback();
}

bool JobState::postReply(std::shared_ptr<void> value)
{
    if (m_cancelled.load() || m_replied.exchange(true))
        return false;
    auto replies = m_replies.lock();
    if (!replies)
        return false;
    // Runs on the interface thread, from the engine's own delivery, so the
    // engine's side of the job still exists there; a job cancelled meanwhile
    // is no longer known to it and the reply is dropped.
    replies->post([work = m_work, id = m_id, value = std::move(value)]() mutable { work->deliver(id, std::move(value)); });
    return true;
}

void JobState::cancel()
{
    std::function<void()> callback;
    {
        std::lock_guard lock(m_mutex);
        m_cancelled.store(true);
        callback = std::move(m_onCancel);
        m_onCancel = nullptr;
    }
    if (callback)
        callback();
}

}
