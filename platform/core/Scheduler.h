#pragma once

#include "platform/core/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace quillora {

using TimerId = std::uint64_t;

// One-shot and repeating timers on the interface thread. The engine calls
// fireDue() with the clock's time; callbacks run in the order they fall due,
// and a callback may start or cancel timers, its own included.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : m_clock(clock) {}

    TimerId after(Millis delay, std::function<void()> callback);
    // Fires every `period` ms until cancelled; the first firing is one period from now.
    TimerId every(Millis period, std::function<void()> callback);
    void cancel(TimerId id);

    bool isPending(TimerId id) const { return m_timers.contains(id); }
    std::size_t pendingCount() const { return m_timers.size(); }
    std::optional<Millis> nextDue() const;

    // Runs every timer due at or before `now`. `afterEach` runs after every callback,
    // which lets the engine release what the callback dropped.
    void fireDue(Millis now, const std::function<void()>& afterEach = {});

private:
    struct Timer {
        Millis due = 0;
        Millis period = 0; // 0 for a one-shot timer
        std::uint64_t order = 0;
        std::function<void()> callback;
    };

    TimerId add(Millis delay, Millis period, std::function<void()> callback);

    const Clock& m_clock;
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
    std::uint64_t m_nextOrder = 0;
};

// The timers of one owner (a screen's content, a popup). Cancels whatever is
// still pending when it is cleared or destroyed, so nothing fires into content
// that is gone.
class TimerGroup {
public:
    explicit TimerGroup(Scheduler& scheduler) : m_scheduler(scheduler) {}
    ~TimerGroup() { cancelAll(); }
    TimerGroup(const TimerGroup&) = delete;
    TimerGroup& operator=(const TimerGroup&) = delete;

    TimerId after(Millis delay, std::function<void()> callback);
    TimerId every(Millis period, std::function<void()> callback);
    void cancel(TimerId id);
    void cancelAll();

private:
    Scheduler& m_scheduler;
    std::set<TimerId> m_ids;
};

}
