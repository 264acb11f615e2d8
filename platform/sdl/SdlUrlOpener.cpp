#include "platform/sdl/SdlUrlOpener.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace quillora::sdl {

void SdlUrlOpener::openUrl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) != 0)
        log::debug("urls", "cannot open \"" + url + "\": " + SDL_GetError());
}

}
