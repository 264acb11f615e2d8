#pragma once

#include "platform/core/KeyEvent.h"

#include <SDL.h>

namespace quillora::sdl {

// The engine's key event for one of SDL's: the key by SDL's name for it
// ("Return", "Left", "A"), but Android's back key by Escape's, so that the
// screens and popups know one key for the way back.
KeyEvent keyEventFrom(const SDL_KeyboardEvent& event);

}
