/*
 * Keeps timers in a map by id and fires the due ones in order of due time, then of m_nextOrder.
 * TimerGroup remembers the ids its owner started, so that they can be cancelled together.
 */
#include "platform/core/Scheduler.h"

#include <cassert>
#include <utility>
#include <vector>

namespace quillora {

TimerId Scheduler::add(Millis delay, Millis period, std::function<void()> callback)
{
    assert(callback);
    TimerId id = m_nextId++;
    // A negative delay counts as 0, so the timer is due at the current clock time.
    m_timers.emplace(id, Timer { m_clock.now() + (delay < 0 ? 0 : delay), period, m_nextOrder++, std::move(callback) });
    return id;
}

TimerId Scheduler::after(Millis delay, std::function<void()> callback)
{
    return add(delay, 0, std::move(callback));
}

TimerId Scheduler::every(Millis period, std::function<void()> callback)
{
    assert(period > 0);
    return add(period, period, std::move(callback));
}

void Scheduler::cancel(TimerId id)
{
    m_timers.erase(id);
}

std::optional<Millis> Scheduler::nextDue() const
{
    std::optional<Millis> next;
    // The map is ordered by id, not by due time, so finding the earliest takes a full scan.
    for (const auto& [id, timer] : m_timers) {
        if (!next || timer.due < *next)
            next = timer.due;
    }
    return next;
}

void Scheduler::fireDue(Millis now, const std::function<void()>& afterEach)
{
    // Searches afresh after every callback, since a callback may add or cancel timers and leave an
    // iterator dangling. A timer added meanwhile also runs in this call if it is due by `now`.
    for (;;) {
        // Pick the earliest due timer; ties go to the one started first.
        auto earliest = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.due > now)
                continue;
            if (earliest == m_timers.end() || it->second.due < earliest->second.due
                || (it->second.due == earliest->second.due && it->second.order < earliest->second.order))
                earliest = it;
        }
        if (earliest == m_timers.end())
            return;

        TimerId id = earliest->first;
        std::function<void()> callback;
        if (earliest->second.period > 0) {
            // A repeating timer keeps its slot; copy the callback, since the
            // callback may cancel its own timer while it runs.
            earliest->second.due += earliest->second.period;
            // A fresh order puts it behind timers already waiting for the same moment.
            earliest->second.order = m_nextOrder++;
            callback = earliest->second.callback;
        } else {
            callback = std::move(earliest->second.callback);
            // Erased before the callback runs, so isPending() is already false inside it.
            m_timers.erase(id);
        }
        callback();
        if (afterEach)
            afterEach();
    }
}

TimerId TimerGroup::after(Millis delay, std::function<void()> callback)
{
    // Ids of one-shot timers that have fired stay in the set; cancelling them is a no-op.
    TimerId id = m_scheduler.after(delay, std::move(callback));
    m_ids.insert(id);
    return id;
}

TimerId TimerGroup::every(Millis period, std::function<void()> callback)
{
    TimerId id = m_scheduler.every(period, std::move(callback));
    m_ids.insert(id);
    return id;
}

void TimerGroup::cancel(TimerId id)
{
    m_scheduler.cancel(id);
    m_ids.erase(id);
}

void TimerGroup::cancelAll()
{
    for (TimerId id : m_ids)
        m_scheduler.cancel(id);
    m_ids.clear();
}

}
