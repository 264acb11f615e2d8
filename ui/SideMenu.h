#pragma once

#include "platform/core/Group.h"

namespace quillora {

struct AppContext;

// The menu column: Quiz, Practice, The Alephbet, Other apps, Support & Feedback
// and Credits, one unit apart, each 12 % of the screen high and 3.4 times as
// wide, with a filler below the last entry down to the bottom of the screen.
// Its right side is the screen's right edge and its top is `top`. The home
// screen shows it at the top; the settings and other-apps screens hang it below
// their top bar as their side menu.
class SideMenu : public Group {
public:
    SideMenu(AppContext& app, std::string name, float top);

    static constexpr float kEntryHeight = 0.12f; // of the screen height
    static constexpr float kEntryAspect = 3.4f;
    static constexpr float kGap = 1;

    // The width of the column on a screen of this height.
    static float width(float screenHeight) { return screenHeight * kEntryHeight * kEntryAspect; }
};

}
