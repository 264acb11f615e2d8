#pragma once

#include "platform/core/Clock.h"

#include <chrono>

namespace quillora {

// The date and time in UTC, for what is kept with a date: the moment a quiz
// answer was given and when its card is next due. Timers and animation never
// read it; they follow the engine's Clock, which only counts from a start.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;
    virtual TimePoint now() const = 0;
};

// A wall clock that moves with a Clock: a set moment plus the clock's
// milliseconds, so a test that advances its virtual clock moves the date as
// much, and can jump days ahead without running a day of timers.
class VirtualWallClock final : public WallClock {
public:
    VirtualWallClock(const Clock& clock, TimePoint atZero)
        : m_clock(clock)
        , m_atZero(atZero)
    {
    }

    TimePoint now() const override { return m_atZero + std::chrono::milliseconds(m_clock.now()); }
    // Moves the date by `by` without moving the clock.
    void shift(std::chrono::milliseconds by) { m_atZero += by; }

private:
    const Clock& m_clock;
    TimePoint m_atZero;
};

}
