#include "platform/sdl/QuitWatch.h"

#include "platform/core/Log.h"

namespace quillora::sdl {

QuitWatch::QuitWatch()
{
    SDL_AddEventWatch(&QuitWatch::heard, this);
}

QuitWatch::~QuitWatch()
{
    SDL_DelEventWatch(&QuitWatch::heard, this);
}

bool QuitWatch::isQuit(const SDL_Event& event)
{
    return event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

int QuitWatch::heard(void* watch, SDL_Event* event)
{
    auto* self = static_cast<QuitWatch*>(watch);
    if (isQuit(*event) && !self->m_requested.exchange(true, std::memory_order_relaxed))
        log::debug("sdl", event->type == SDL_QUIT ? "asked to quit (SDL_QUIT); the app ends" : "the window was closed; the app ends");
    // A watch's answer is not asked for: the event goes on to the queue as before.
    return 1;
}

}
