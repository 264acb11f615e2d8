/*
 * Turns SDL's key and text events into the engine's, and picks out the presses that belong to the
 * window. The functions keep no state between events.
 */
#include "platform/sdl/SdlKeyEvent.h"

#include <string_view>

namespace quillora::sdl {

namespace {

// The keypad's digit keys, from SDLK_KP_1 to SDLK_KP_9 and then SDLK_KP_0, as SDL numbers them.
std::optional<char> keypadDigit(SDL_Keycode key)
{
    // SDL puts zero after nine here, so it needs its own case; SDLK_KP_7 gives '1' + 6, which is
    // '7'.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<char>('1' + (key - SDLK_KP_1));
    if (key == SDLK_KP_0)
        return '0';
    return std::nullopt;
}

}

KeyEvent keyEventFrom(const SDL_KeyboardEvent& event)
{
    SDL_Keycode key = event.keysym.sym;
    // SDL's name for a keypad digit is like "Keypad 7"; the step below replaces it with "7".
    KeyEvent made { key == SDLK_AC_BACK ? KeyEvent::kBack : SDL_GetKeyName(key), event.repeat != 0, (event.keysym.mod & KMOD_SHIFT) != 0 };
    if (std::optional<char> digit = keypadDigit(key))
        made.key = std::string(1, *digit);
    return made;
}

std::optional<KeyEvent> keyEventFrom(const SDL_TextInputEvent& event)
{
    if (std::string_view(event.text) == "?")
        return KeyEvent { "?" };
    return std::nullopt;
}

WindowKeyAction windowKeyAction(const SDL_KeyboardEvent& event)
{
    SDL_Keycode key = event.keysym.sym;
    // Either Alt key counts.
    bool altEnter = key == SDLK_RETURN && (event.keysym.mod & KMOD_ALT);
    if (key == SDLK_F11 || altEnter)
        return event.repeat ? WindowKeyAction::Nothing : WindowKeyAction::ToggleFullScreen;
    return WindowKeyAction::ForTheApp;
}

}
