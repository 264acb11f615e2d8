/*
 * Ties SDL_ttf's start and stop to one object's lifetime; a failed start is logged and leaves ok()
 * false.
 */
#include "platform/sdl/SdlLibraries.h"

#include "platform/core/Log.h"
#include "platform/sdl/SdlHandles.h"

#include <string>

namespace quillora::sdl {

SdlLibraries::SdlLibraries()
{
    if (TTF_Init() != 0) {
        log::debug("sdl", std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    m_ok = true;
}

SdlLibraries::~SdlLibraries()
{
    if (TTF_WasInit())
        TTF_Quit();
}

}
