/*
 * Starts SDL, SDL_ttf and SDL_image in that order, setting a flag after each, and shuts down in
 * reverse just what was started.
 */
#include "tools/cards/SdlSession.h"

namespace quillora::cards {

Outcome<std::unique_ptr<SdlSession>> SdlSession::start()
{
    // Held from the start, so that an early return destroys the session and undoes the steps done
    // so far: if IMG_Init fails, TTF_Quit and SDL_Quit run.
    std::unique_ptr<SdlSession> session(new SdlSession());
    if (SDL_Init(0) != 0)
        return Outcome<std::unique_ptr<SdlSession>>::failure(std::string("SDL_Init: ") + SDL_GetError());
    session->m_sdl = true;
    if (TTF_Init() != 0)
        return Outcome<std::unique_ptr<SdlSession>>::failure(std::string("TTF_Init: ") + TTF_GetError());
    session->m_ttf = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        return Outcome<std::unique_ptr<SdlSession>>::failure(std::string("IMG_Init: ") + IMG_GetError());
    session->m_image = true;
    return Outcome<std::unique_ptr<SdlSession>>::success(std::move(session));
}

SdlSession::~SdlSession()
{
    if (m_image)
        IMG_Quit();
    if (m_ttf)
        TTF_Quit();
    if (m_sdl)
        SDL_Quit();
}

}
