#pragma once

#include "platform/core/Group.h"

#include <string>

namespace quillora {

class Engine;

// The bottom bar of the quiz result and statistics screens: menu, practice and
// quiz. It remembers the screen it was built for and discards that screen
// before it goes, so the screen is built afresh on its next visit.
class ThreeButtons : public Group {
public:
    ThreeButtons(Engine& engine, std::string screen);

    static constexpr float kButtonWidth = 149;
    static constexpr float kButtonHeight = 41;
    static constexpr float kGap = 2;
    // What the row keeps clear at the screen's edges where it must shrink.
    static constexpr float kEdgeMargin = 4;
    static constexpr float kCentreHeight = 0.925f; // of the screen height

private:
    std::string m_screen;
};

}
