#pragma once

#include "platform/core/KeyEvent.h"

#include <SDL.h>

#include <optional>

namespace quillora::sdl {

// The engine's key event for one of SDL's: the key by SDL's name for it
// ("Return", "Left", "A"), but Android's back key by Escape's, so that the
// screens and popups know one key for the way back, and the keypad's digits by
// the digits' names, so that every screen that takes a digit takes them too.
KeyEvent keyEventFrom(const SDL_KeyboardEvent& event);

// A typed character that the screens take as a key of its own: "?", which
// each keyboard layout puts on a key of its own choosing, so it is known only
// from the text it types. Anything else typed is no key.
std::optional<KeyEvent> keyEventFrom(const SDL_TextInputEvent& event);

// What a key press does before the app hears of it: F11 and Alt+Enter switch
// the window between its frame and the full screen, once a press, and are not
// the app's; every other key is. A switch holds the loop for a moment, so the
// repeats of a held F11 do nothing rather than pile switches up in the queue.
enum class WindowKeyAction { ForTheApp, ToggleFullScreen, Nothing };
WindowKeyAction windowKeyAction(const SDL_KeyboardEvent& event);

}
