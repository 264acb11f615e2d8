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

PromotionPanel::PromotionPanel(AppContext& app, float top, Tone tone, float reserveBelow)
    : Group("promotionPanel")
{
    Engine& engine = app.engine;
    const Size area = engine.contentSize();
    const Color textColor = tone == Tone::Light ? kLightInk : kPromotionInk;
    const float descriptionHeight = isTablet(engine.device()) ? kTabletDescriptionHeight : kDescriptionHeight;

    // The picture fills the left 60 %, centred in the height below `top`.
    const float pictureWidth = area.width * kPictureShare - kPictureInset;
    const float pictureHeight = pictureWidth * kPictureAspect;
    const float pictureTop = top + std::max(0.f, (area.height - top - pictureHeight) / 2);
    auto& picture = add<Image>("picture", kPicture, Size { pictureWidth, pictureHeight });
    picture.setPosition(kPictureInset / 2, pictureTop);

    // The column on the right 40 %, from the picture's top down.
    const float columnLeft = area.width * kPictureShare + kColumnMargin;
    const float columnWidth = area.width - columnLeft - kColumnMargin;
    m_columnCentre = columnLeft + columnWidth / 2;
    // The column starts level with the picture, higher when what it holds (and
    // what the caller puts below it) would not fit above the bottom edge.
    const float buttonWidth = area.width * kButtonShare;
    const float columnHeight = (kTitleSize + kTaglineSize + kNoteSize) * kLineHeight + descriptionHeight +
        buttonWidth * kButtonAspect + 5 * kGap + reserveBelow;
    float y = std::max(top + kGap, std::min(pictureTop, area.height - columnHeight));
    auto place = [&](DisplayObject& object, float height) {
        object.setAnchor(0.5f, 0);
        object.setPosition(m_columnCentre, y);
        y += height + kGap;
    };
    auto& title = add<Text>("title", std::string(kTitle),
        TextStyle { "AdobeCaslonPro-Bold.ttf", kTitleSize, columnWidth, TextAlign::Center, textColor });
    place(title, kTitleSize * kLineHeight);
    auto& tagline = add<Text>("tagline", std::string(kTagline),
        TextStyle { "AdobeCaslonPro-Regular.ttf", kTaglineSize, columnWidth, TextAlign::Center, kPromotionAccent });
    place(tagline, kTaglineSize * kLineHeight);
    auto& description = add<Text>("description", std::string(kDescription),
        TextStyle { "AdobeCaslonPro-Regular.ttf", kDescriptionSize, columnWidth, TextAlign::Left, textColor });
    place(description, descriptionHeight);

    m_download = &add<ImageButton>("download", kDownload, kDownload, Size { buttonWidth, buttonWidth * kButtonAspect });
    place(*m_download, buttonWidth * kButtonAspect);
    m_download->onRelease = [&app] { app.engine.urls().openUrl(app.links.otherAppStoreUrl); };

    auto& note = add<Text>("note", std::string(kNote),
        TextStyle { "AdobeCaslonPro-BoldItalic.ttf", kNoteSize, columnWidth, TextAlign::Center, textColor });
    place(note, kNoteSize * kLineHeight);
    m_bottom = y;
}

}
