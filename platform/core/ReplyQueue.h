#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace quillora {

// Replies made on any thread, run on the interface thread in the order they
// were posted. A worker posts; the engine delivers on its next update. The wake
// hook runs on the posting thread after every post, so a loop that sleeps until
// its next event can be woken.
class ReplyQueue {
public:
    using Reply = std::function<void()>;

    ReplyQueue() = default;
    ReplyQueue(const ReplyQueue&) = delete;
    ReplyQueue& operator=(const ReplyQueue&) = delete;

    // Any thread.
    void post(Reply reply);
    std::size_t size() const;
    void setWakeHandler(std::function<void()> wake);

    // Interface thread: runs every reply posted before the call, in order, with
    // `afterEach` after each. Replies posted meanwhile wait for the next call.
    void deliver(const std::function<void()>& afterEach = {});

private:
    mutable std::mutex m_mutex;
    std::vector<Reply> m_replies;
    std::function<void()> m_wake;
};

}
