#pragma once

#include "platform/core/Job.h"
#include "platform/core/PendingWork.h"

#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace quillora {

// The waiting work of one owner (a screen's content), as TimerGroup holds its
// timers: whatever is still pending when it is cleared or destroyed is
// cancelled, so no reply reaches content that is gone.
//
//   auto job = work().start<std::string>([this](std::string body) { show(body); });
//   m_client.get(url, job); // replies through job.reply(...) from its own thread
class WorkGroup {
public:
    explicit WorkGroup(PendingWork& work) : m_work(work) {}
    ~WorkGroup() { cancelAll(); }
    WorkGroup(const WorkGroup&) = delete;
    WorkGroup& operator=(const WorkGroup&) = delete;

    // Starts a job whose reply, a T, goes to `onReply` on the interface thread.
    template<typename T>
    Job<T> start(std::function<void(T)> onReply)
    {
        // The group outlives every delivery to it: it cancels its jobs when it goes.
        auto state = m_work.start([this, onReply = std::move(onReply)](JobId id, std::shared_ptr<void> value) {
            m_ids.erase(id);
            onReply(std::move(*static_cast<T*>(value.get())));
        });
        m_ids.insert(state->id());
        return Job<T>(std::move(state));
    }

    void cancel(JobId id);
    void cancelAll();
    std::size_t pendingCount() const { return m_ids.size(); }

private:
    PendingWork& m_work;
    std::set<JobId> m_ids;
};

}
