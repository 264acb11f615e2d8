#pragma once

#include "tools/cards/Outcome.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>

namespace quillora::cards {

// Owning handles for the few SDL resources the generator makes.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// SDL, SDL_ttf and SDL_image for drawing on software surfaces: no window, no
// renderer. Everything made with them must be gone before the session ends.
class SdlSession {
public:
    static Outcome<std::unique_ptr<SdlSession>> start();
    ~SdlSession();

    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    SdlSession() = default;

    bool m_sdl = false;
    bool m_ttf = false;
    bool m_image = false;
};

}
