#include "ui/PromotionPanel.h"

#include "app/BuildSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <string>

namespace quillora {

namespace {

constexpr Color kLightText { 255, 255, 255, 255 };
constexpr Color kDarkText { 20, 50, 90, 255 };
constexpr Color kAccent { 240, 150, 40, 255 };
constexpr float kColumnMargin = 10;
constexpr float kGap = 6;

}

PromotionPanel::PromotionPanel(Engine& engine, float top, Tone tone)
    : Group("promotionPanel")
{
    const Size area = engine.contentSize();
    const Color textColor = tone == Tone::Light ? kLightText : kDarkText;
    const std::string& model = engine.device().modelName;
    const float descriptionHeight = model == "iPad" || model == "Galaxy Tab" ? kTabletDescriptionHeight : kDescriptionHeight;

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
    float y = pictureTop;
    auto place = [&](DisplayObject& object, float height) {
        object.setAnchor(0.5f, 0);
        object.setPosition(m_columnCentre, y);
        y += height + kGap;
    };
    auto& title = add<Text>("title", std::string(kTitle),
        TextStyle { "AdobeCaslonPro-Bold.ttf", 26, columnWidth, TextAlign::Center, textColor });
    place(title, title.size().height);
    auto& tagline = add<Text>("tagline", std::string(kTagline),
        TextStyle { "AdobeCaslonPro-Regular.ttf", 16, columnWidth, TextAlign::Center, kAccent });
    place(tagline, tagline.size().height);
    auto& description = add<Text>("description", std::string(kDescription),
        TextStyle { "AdobeCaslonPro-Regular.ttf", 11, columnWidth, TextAlign::Left, textColor });
    place(description, descriptionHeight);

    const float buttonWidth = area.width * kButtonShare;
    m_download = &add<ImageButton>("download", kDownload, kDownload, Size { buttonWidth, buttonWidth * kButtonAspect });
    place(*m_download, buttonWidth * kButtonAspect);
    m_download->onRelease = [&engine] { engine.urls().openUrl(std::string(buildSettings::otherAppStoreUrl)); };

    auto& note = add<Text>("note", std::string(kNote),
        TextStyle { "AdobeCaslonPro-BoldItalic.ttf", 12, columnWidth, TextAlign::Center, textColor });
    place(note, note.size().height);
    m_bottom = y;
}

}
