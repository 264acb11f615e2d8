#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace quillora {

class PendingWork;
class ReplyQueue;

using JobId = std::uint64_t;

// What the engine and the worker of one job share. The worker may hold it on
// any thread and past the engine's end; the engine's side is reached only from
// replies that the engine itself delivers.
class JobState {
public:
    JobState(JobId id, PendingWork& work, std::weak_ptr<ReplyQueue> replies);
    JobState(const JobState&) = delete;
    JobState& operator=(const JobState&) = delete;

    JobId id() const { return m_id; }

    // Any thread.
    bool isCancelled() const { return m_cancelled.load(); }
    void onCancel(std::function<void()> callback);
    // Posts the reply to the interface thread; false, and nothing posted, when
    // the job was cancelled, has replied before, or the engine is gone.
    bool postReply(std::shared_ptr<void> value);

    // Interface thread: marks the job cancelled and runs its cancel callback.
    void cancel();

private:
    const JobId m_id;
    PendingWork* const m_work;
    const std::weak_ptr<ReplyQueue> m_replies;
    std::atomic<bool> m_cancelled { false };
    std::atomic<bool> m_replied { false };
    std::mutex m_mutex;
    std::function<void()> m_onCancel;
};

}
