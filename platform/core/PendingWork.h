#pragma once

#include "platform/core/JobState.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

namespace quillora {

class ReplyQueue;

// Every job in the engine from its start until its reply is delivered or it is
// cancelled, like the scheduler's timers. Owners start jobs through a WorkGroup;
// the test driver checks that none is left once every screen is gone.
// Interface thread only.
class PendingWork {
public:
    using OnReply = std::function<void(JobId id, std::shared_ptr<void> value)>;

    explicit PendingWork(std::weak_ptr<ReplyQueue> replies) : m_replies(std::move(replies)) {}
    ~PendingWork();
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;

    std::shared_ptr<JobState> start(OnReply onReply);
    void cancel(JobId id);

    bool isPending(JobId id) const { return m_jobs.contains(id); }
    std::size_t pendingCount() const { return m_jobs.size(); }

    // A reply has come to the interface thread: hands it to the job's owner if
    // the job is still pending. Called from the reply that JobState posts.
    void deliver(JobId id, std::shared_ptr<void> value);

private:
    struct Entry {
        std::shared_ptr<JobState> state;
        OnReply onReply;
    };

    std::weak_ptr<ReplyQueue> m_replies;
    std::map<JobId, Entry> m_jobs;
    JobId m_nextId = 1;
};

}
