#include "platform/sdl/SdlKeyEvent.h"

namespace quillora::sdl {

KeyEvent keyEventFrom(const SDL_KeyboardEvent& event)
{
    SDL_Keycode key = event.keysym.sym;
    return KeyEvent { key == SDLK_AC_BACK ? KeyEvent::kBack : SDL_GetKeyName(key), event.repeat != 0 };
}

}
