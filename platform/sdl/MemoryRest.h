#pragma once

#include <functional>
#include <utility>

namespace quillora::sdl {

// Hands the heap's freed pages back to the system (glibc's malloc_trim). The
// heap keeps what screens let go of for later use, and between screens that is
// megabytes that the app no longer uses but still holds as its own.
void giveBackFreedMemory();

// Gives freed memory back once each time the window's loop comes to rest: the
// first wait with nothing to draw after a frame. Waits that follow, for timers
// or events that draw nothing, do not give it back again; there is nothing new
// to give until a frame has been drawn.
class MemoryRest {
public:
    explicit MemoryRest(std::function<void()> giveBack = giveBackFreedMemory)
        : m_giveBack(std::move(giveBack))
    {
    }

    void drew() { m_drewSinceRest = true; }
    void resting()
    {
        if (!m_drewSinceRest)
            return;
        m_drewSinceRest = false;
        m_giveBack();
    }

private:
    std::function<void()> m_giveBack;
    // The loop starts drawing, so the first rest comes after the first frame.
    bool m_drewSinceRest = false;
};

}
