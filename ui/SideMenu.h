#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Group.h"

#include <string_view>

namespace quillora {

struct AppContext;

// The menu column: Quiz, Practice, The Alephbet, Other apps, Support & Feedback
// and Credits, one unit apart, each 12 % of the screen high and 3.4 times as
// wide, with a filler below the last entry down to the bottom of the screen,
// on which stands the learner's switch for the keeping of usage events
// ("usageEvents", a check box, and its label). Its right side is the screen's
// right edge and its top is `top`. The home screen shows it at the top; the
// settings and other-apps screens hang it below their top bar as their side menu.
class SideMenu : public Group {
public:
    SideMenu(AppContext& app, std::string name, float top);

    static constexpr float kEntryHeight = 0.12f; // of the screen height
    static constexpr float kEntryAspect = 3.4f;
    static constexpr float kGap = 1;

    static constexpr std::string_view kSwitchLabel = "Keep usage events on this computer";
    static constexpr float kSwitchTextSize = 9;
    static constexpr float kSwitchInset = 5;

    // The width of the column on a screen of this height.
    static float width(float screenHeight) { return screenHeight * kEntryHeight * kEntryAspect; }

private:
    void addUsageEventsSwitch(AppContext& app, Box room);
};

}
