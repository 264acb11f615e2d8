#include "platform/core/PendingWork.h"

#include <cassert>
#include <utility>

namespace quillora {

PendingWork::~PendingWork()
{
    // Workers still holding a job learn that nobody waits for it any more.
    auto jobs = std::move(m_jobs);
    m_jobs.clear();
    for (auto& [id, entry] : jobs)
        entry.state->cancel();
}

std::shared_ptr<JobState> PendingWork::start(OnReply onReply)
{
    assert(onReply);
    JobId id = m_nextId++;
    auto state = std::make_shared<JobState>(id, *this, m_replies);
    m_jobs.emplace(id, Entry { state, std::move(onReply) });
    return state;
}

void PendingWork::cancel(JobId id)
{
    auto it = m_jobs.find(id);
    if (it == m_jobs.end())
        return;
    auto state = std::move(it->second.state);
    m_jobs.erase(it);
    state->cancel();
}

void PendingWork::deliver(JobId id, std::shared_ptr<void> value)
{
    auto it = m_jobs.find(id);
    if (it == m_jobs.end())
        return;
    // Forgotten before the owner runs, so the owner may start or cancel jobs.
    OnReply onReply = std::move(it->second.onReply);
    m_jobs.erase(it);
    onReply(id, std::move(value));
}

}
