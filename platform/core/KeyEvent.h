#pragma once

#include <string>

namespace quillora {

// A key pressed on a keyboard, by its name ("Left", "Right", "Escape", "Return",
// "A", "1"). The keypad's digits arrive under the digits' own names, and a
// typed "?" under its character, whichever key the layout puts it on.
struct KeyEvent {
    std::string key;
    bool repeat = false;
    // Shift held: Shift+Tab goes back where Tab goes on.
    bool shift = false;

    // Either Enter key, the main one or the keypad's: a popup's first choice.
    bool isEnter() const { return key == "Return" || key == "Keypad Enter"; }
    // The way back, or a popup's cancel. Android's back key arrives under this
    // name too: the input translation gives it the name of Escape.
    bool isBack() const { return key == kBack; }
    // The keys that show the keys of the screen.
    bool isHelp() const { return key == "F1" || key == "?"; }

    static constexpr const char* kBack = "Escape";
};

}
