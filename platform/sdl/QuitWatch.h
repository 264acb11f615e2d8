#pragma once

#include <SDL.h>

#include <atomic>

namespace quillora::sdl {

// Remembers a request to quit from the moment SDL hears of it: SDL_QUIT, which
// SDL raises on SIGINT and SIGTERM, or a window's close. SDL drops an event
// that its queue has no room for, and a flood of input fills the queue; a
// watch sees every event as it is pushed, whether the queue keeps it or not,
// so the request is never lost. Made after SDL_Init and gone before SDL_Quit.
class QuitWatch {
public:
    QuitWatch();
    ~QuitWatch();
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;

    bool requested() const { return m_requested.load(std::memory_order_relaxed); }

    static bool isQuit(const SDL_Event& event);

private:
    // Runs on whichever thread pushes the event.
    static int heard(void* watch, SDL_Event* event);

    std::atomic<bool> m_requested { false };
};

}
