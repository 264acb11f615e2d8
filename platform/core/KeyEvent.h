#pragma once

#include <string>

namespace quillora {

// A key pressed on a keyboard, by its name ("Left", "Right", "Escape", "Return", "A").
struct KeyEvent {
    std::string key;
    bool repeat = false;
};

}
