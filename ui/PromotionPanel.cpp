#include "ui/PromotionPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Text.h"
#include "services/AppContext.h"
#include "ui/Palette.h"
#include "ui/Tablet.h"

#include <algorithm>
#include <string>

namespace quillora {

namespace {

constexpr float kColumnMargin = 10;
constexpr float kGap = 4;
// Texts are placed before they are on the stage, where they cannot be measured
// yet, so each one-line text takes this share of its size as its height.
constexpr float kLineHeight = 1.25f;
constexpr float kTitleSize = 20;
constexpr float kTaglineSize = 12;
constexpr float kDescriptionSize = 8.5f;
constexpr float kNoteSize = 9;

}

PromotionPanel::PromotionPanel(AppContext& app, Box room, Tone tone, float reserveBelow)
    : Group("promotionPanel")
{
    Engine& engine = app.engine;
    const Color textColor = tone == Tone::Light ? kLightInk : kPromotionInk;
    const float roomBottom = room.y + room.height;

    // The picture fills the left 60 %, as tall as its width makes it but no
    // taller than the room (in wide windows, where it stands in the middle of
    // its share), centred in the room's height.
    const float share = room.width * kPictureShare;
    const float pictureWidth = std::min(share - kPictureInset, room.height / kPictureAspect);
    const float pictureHeight = pictureWidth * kPictureAspect;
    const float pictureTop = room.y + std::max(0.f, (room.height - pictureHeight) / 2);
    auto& picture = add<Image>("picture", kPicture, Size { pictureWidth, pictureHeight });
    picture.setPosition(room.x + (share - pictureWidth) / 2, pictureTop);

    // The column on the right 40 %.
    const float columnLeft = room.x + room.width * kPictureShare + kColumnMargin;
    const float columnWidth = room.x + room.width - columnLeft - kColumnMargin;
    m_columnCentre = columnLeft + columnWidth / 2;
    const TextStyle titleStyle { "AdobeCaslonPro-Bold.ttf", kTitleSize, columnWidth, TextAlign::Center, textColor };
    const TextStyle taglineStyle { "AdobeCaslonPro-Regular.ttf", kTaglineSize, columnWidth, TextAlign::Center, kPromotionAccent };
    const TextStyle descriptionStyle { "AdobeCaslonPro-Regular.ttf", kDescriptionSize, columnWidth, TextAlign::Left, textColor };
    const TextStyle noteStyle { "AdobeCaslonPro-BoldItalic.ttf", kNoteSize, columnWidth, TextAlign::Center, textColor };
    const float buttonWidth = std::min(room.width * kButtonShare, columnWidth);
    const float buttonHeight = buttonWidth * kButtonAspect;

    // The description's box holds all of its lines, and gives up what the room
    // lacks (with short windows on the tablets) down to their height.
    const float textHeight = engine.stage().assets().measureText(kDescription, descriptionStyle).height;
    float descriptionHeight = std::max(isTablet(engine.device()) ? kTabletDescriptionHeight : kDescriptionHeight, textHeight);
    const float besideDescription = (kTitleSize + kTaglineSize + kNoteSize) * kLineHeight + buttonHeight + 5 * kGap + reserveBelow;
    const float lacking = besideDescription + descriptionHeight - room.height;
    if (lacking > 0)
        descriptionHeight = std::max(textHeight, descriptionHeight - lacking);
    const float columnHeight = besideDescription + descriptionHeight;

    // The column starts level with the picture, higher when what it holds (and
    // what the caller puts below it) would not fit above the room's bottom.
    float y = std::max(room.y + kGap, std::min(pictureTop, roomBottom - columnHeight));
    auto place = [&](DisplayObject& object, float height) {
        object.setAnchor(0.5f, 0);
        object.setPosition(m_columnCentre, y);
        y += height + kGap;
    };
    place(add<Text>("title", std::string(kTitle), titleStyle), kTitleSize * kLineHeight);
    place(add<Text>("tagline", std::string(kTagline), taglineStyle), kTaglineSize * kLineHeight);
    place(add<Text>("description", std::string(kDescription), descriptionStyle), descriptionHeight);

    m_download = &add<ImageButton>("download", kDownload, kDownload, Size { buttonWidth, buttonHeight });
    place(*m_download, buttonHeight);
    m_download->onRelease = [&app] { app.engine.urls().openUrl(app.links.otherAppStoreUrl); };

    place(add<Text>("note", std::string(kNote), noteStyle), kNoteSize * kLineHeight);
    m_bottom = y;
}

}
