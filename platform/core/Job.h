#pragma once

#include "platform/core/JobState.h"

#include <functional>
#include <memory>
#include <utility>

namespace quillora {

// A job that waits, as its worker sees it: a handle that may be copied to any
// thread. The worker hands its reply to reply(), which brings it to the owner's
// callback on the interface thread at the engine's next update, unless the
// owner has gone by then. A worker that can stop early reads isCancelled() or
// sets onCancel().
template<typename T>
class Job {
public:
    explicit Job(std::shared_ptr<JobState> state) : m_state(std::move(state)) {}

    JobId id() const { return m_state->id(); }
    bool isCancelled() const { return m_state->isCancelled(); }
    // Runs when the owner cancels the job, on the interface thread, so it should
    // only tell the work to stop; when the job is already cancelled, at once.
    void onCancel(std::function<void()> callback) const { m_state->onCancel(std::move(callback)); }
    // Only the first reply counts. False when it will never be delivered.
    bool reply(T value) const { return m_state->postReply(std::make_shared<T>(std::move(value))); }

private:
    std::shared_ptr<JobState> m_state;
};

}
