#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Group.h"

#include <string_view>

namespace quillora {

struct AppContext;
class ImageButton;
class Text;

// The promotion of the maker's other app, Orvella, shared by the
// cross-promotion overlay and the other-apps screen, laid out in a room the
// caller gives: the other-apps screen all of itself below its top bar, the
// overlay its panel's surface. The picture fills the left 60 % of the room
// (no taller than the room) and, on the right 40 %, the title, the tagline,
// the description, the download button (which opens the app's store page) and
// the availability note stand top to bottom. The overlay sets its texts light
// on its dark panel; the other-apps screen sets them dark.
class PromotionPanel : public Group {
public:
    enum class Tone { Light, Dark };

    // `reserveBelow`: the height the caller places under the column, inside the room.
    PromotionPanel(AppContext& app, Box room, Tone tone, float reserveBelow = 0);

    ImageButton& downloadButton() { return *m_download; }
    // Where something placed under the panel's column (the overlay's check box) starts.
    float bottom() const { return m_bottom; }
    // The centre of the right-hand column.
    float columnCentre() const { return m_columnCentre; }

    static constexpr std::string_view kTitle = "ORVELLA";
    static constexpr std::string_view kTagline = "Sibling, Partner & Friend";
    static constexpr std::string_view kDescription =
        "Orvella is a companion app from the same maker as Quillora, the app you are using right now to learn "
        "the Hebrew alphabet. We made both, and we would like you to know about the other one.\n\n"
        "If you have enjoyed learning here, we would be glad if you gave Orvella a try. Tap the button below to "
        "open its page in the App Store, read what it offers, and decide.";
    static constexpr std::string_view kNote = "*Currently available for iOS only";
    static constexpr const char* kPicture = "Images/OtherApps/orvella.png";
    static constexpr const char* kDownload = "Images/OtherApps/download-now.png";

    static constexpr float kPictureShare = 0.6f; // of the room's width, less kPictureInset
    static constexpr float kPictureInset = 10;
    static constexpr float kPictureAspect = 0.673f; // height over width
    static constexpr float kButtonShare = 0.3f; // of the room's width
    static constexpr float kButtonAspect = 0.1777f;
    // The description's box, which is taller when its text needs more and
    // gives up what the room lacks, down to the height of its text.
    static constexpr float kDescriptionHeight = 120;
    static constexpr float kTabletDescriptionHeight = 150; // on the tablets

private:
    ImageButton* m_download = nullptr;
    float m_bottom = 0;
    float m_columnCentre = 0;
};

}
