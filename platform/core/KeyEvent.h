#pragma once

#include <string>

namespace quillora {

// A key pressed on a keyboard, by its name ("Left", "Right", "Escape", "Return", "A").
struct KeyEvent {
    std::string key;
    bool repeat = false;

    // Either Enter key, the main one or the keypad's: a popup's first choice.
    bool isEnter() const { return key == "Return" || key == "Keypad Enter"; }
    // The way back, or a popup's cancel. Android's back key arrives under this
    // name too: the input translation gives it the name of Escape.
    bool isBack() const { return key == kBack; }

    static constexpr const char* kBack = "Escape";
};

}
