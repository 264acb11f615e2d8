#pragma once

#include "platform/core/Group.h"

#include <string>

namespace quillora {

class Engine;
class ImageButton;

// The bar across the top of the settings, other-apps, alphabet and statistics
// screens: its picture stretched across the full width, 12 % of the screen
// high, the title centred on its blue part in white, a square back button at
// its left end and, on screens with a side menu, a square menu icon 10 units
// from the right edge. The title is a text, never a stretched picture: it keeps
// its size when it fits the bar and is set smaller when it does not.
class TopBar : public Group {
public:
    // The bar's picture that most screens share.
    static constexpr const char* kImage = "Images/Add-ons/blue-top-bar.png";

    struct Options {
        std::string title;
        float titleSize = 30;
        bool backButton = true;
        bool menuIcon = false;
        std::string image = kImage;
    };
    TopBar(Engine& engine, const Options& options);

    // Null on screens without one (the statistics have no way back).
    ImageButton* backButton() { return m_back; }
    // Null on screens without a side menu.
    ImageButton* menuIcon() { return m_menu; }

    static float height(float screenHeight) { return screenHeight * kHeight; }

    static constexpr float kHeight = 0.12f; // of the screen height
    static constexpr float kMenuIconInset = 10;
    // The orange rule along the bottom of the bar's picture, as a share of its
    // height: TOP_BAR_RULE in tools/furniture/looks.py, which draws the picture's SVG.
    static constexpr float kRuleDepth = 0.07f;
    // The title's drawn box keeps this share of the bar's height clear of the
    // bar's top and of the rule, so descenders never touch the rule.
    static constexpr float kTitleEdge = 0.035f;
    // What the title keeps clear beside the back button and the menu icon.
    static constexpr float kTitleGap = 4;

private:
    ImageButton* m_back = nullptr;
    ImageButton* m_menu = nullptr;
};

}
