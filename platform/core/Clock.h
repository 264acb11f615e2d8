#pragma once

#include <cstdint>

namespace quillora {

// Milliseconds since an arbitrary start. Everything time-driven (timers,
// animation, transitions) reads the one clock the engine was given, so tests
// can swap the real clock for a virtual one and step it.
using Millis = std::int64_t;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Millis now() const = 0;
};

// A clock that moves only when told to.
class VirtualClock final : public Clock {
public:
    Millis now() const override { return m_now; }
    void set(Millis now) { m_now = now; }

private:
    Millis m_now = 0;
};

}
