#pragma once

#include "platform/core/Group.h"

#include <array>
#include <string>

namespace quillora {

class Engine;
class FocusChain;
class ImageButton;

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

    // The menu button, which goes home: the screens' Escape.
    ImageButton& menu() const { return *m_buttons[0]; }
    // Lets the keyboard's focus move over the three, from left to right.
    void addTo(FocusChain& chain) const;

private:
    std::string m_screen;
    std::array<ImageButton*, 3> m_buttons {};
};

}
