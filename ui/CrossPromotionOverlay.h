#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Group.h"
#include "platform/core/KeyEvent.h"

#include <optional>

namespace quillora {

struct AppContext;
class CheckBox;
class Group;
class ImageButton;

// The overlay that the settings screens put over themselves when the
// cross-promotion is due: the dark "Default.png" over the whole screen at 80 %
// opacity and on it a panel of its own, below the top bar and inside the
// screen's edges, that holds the promotion, from the fifth showing on the check
// box "Don't show this again." below it, and in its top right corner the close
// button, which removes the overlay. The top bar's buttons stay in sight beside
// the panel. The backdrop takes every touch that misses the overlay's own
// buttons, except inside `passThrough`, where the screen keeps a control that
// works over the overlay (the quiz settings' back button). The check box writes
// `showOverlay` at once.
//
// On a keyboard, Escape closes the overlay, Space toggles its check box and
// Return is the panel's download button.
class CrossPromotionOverlay : public Group {
public:
    CrossPromotionOverlay(AppContext& app, bool withCheckBox, std::optional<Box> passThrough = std::nullopt);

    // The decision of a settings screen's enter step: when the overlay is due,
    // steps `other_apps_seen_count`, sets `session_count` back to 0 and puts the
    // overlay in front of everything on `screen`. Null when it is not due.
    static CrossPromotionOverlay* showIfDue(AppContext& app, Group& screen, std::optional<Box> passThrough = std::nullopt);

    // Gives true when the overlay took the key.
    bool key(const KeyEvent& event);
    void close();

    static constexpr const char* kBackdrop = "Default.png";
    static constexpr float kBackdropOpacity = 0.8f;
    static constexpr const char* kClose = "Images/close.png";
    // Of the screen height, the side of the close button's square: its round
    // mark, in the square's top right, stands clear of the panel's texts.
    static constexpr float kCloseShare = 0.16f;
    static constexpr const char* kCheckBoxLabel = "Don't show this again.";

private:
    AppContext& m_app;
    CheckBox* m_checkBox = nullptr;
    ImageButton* m_download = nullptr;
};

}
