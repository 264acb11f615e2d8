#pragma once

#include <string>

namespace quillora {

// A key pressed on a keyboard, by its name ("Left", "Right", "Escape", "Return", "A").
struct KeyEvent {
    std::string key;
    bool repeat = false;

    // Either Enter key, the main one or the keypad's: a popup's first choice.
    bool isEnter() const { return key == "Return" || key == "Keypad Enter"; }
};

}
