#pragma once

#include "platform/core/Canvas.h"
#include "platform/core/Geometry.h"
#include "platform/core/Group.h"
#include "platform/core/KeyEvent.h"
#include "ui/FocusChain.h"

#include <functional>
#include <optional>
#include <vector>

#include <string_view>

namespace quillora {

struct AppContext;
class CheckBox;
class ImageButton;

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
    // The column's pictures and the sizes it shows them at, on an area of this
    // size from `top`, for decoding them before it is made.
    static std::vector<PictureAhead> pictures(Size area, float top);

    // Lets the keyboard's focus move over the entries, from the top down.
    void addEntriesTo(FocusChain& chain) const;

    // A key while the column is shown as a screen's side menu: Tab and the
    // arrows move a focus over its entries, Return and Space open the focused
    // one, and Escape is `close`, the menu icon's handler. False while hidden.
    bool keyWhileShown(const KeyEvent& event, const std::function<void()>& close);

private:
    // Where the entries and the filler below them stand.
    struct Layout {
        Size entry;
        float left = 0;
        float fillerTop = 0;
        Size filler;
    };
    static Layout layoutFor(Size area, float top);
    void addUsageEventsSwitch(AppContext& app, Box room);

    std::vector<ImageButton*> m_entries;
    CheckBox* m_usageEvents = nullptr;
    // Made on the first key, so a column that is never used by keys has no frame.
    std::optional<FocusChain> m_focus;
};

}
