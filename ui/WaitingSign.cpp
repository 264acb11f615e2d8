/*
 * Places a fixed-size panel and a line of text on the same centre point within the group.
 */
#include "ui/WaitingSign.h"

#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "platform/core/TextStyle.h"
#include "ui/Palette.h"

namespace quillora {

namespace {

constexpr Size kPanelSize { 220, 36 };
constexpr float kTextSize = 16;
// Dark and nearly opaque, so that white text reads over whatever is behind it.
constexpr Color kPanelFill { kBlack.r, kBlack.g, kBlack.b, 235 };

}

WaitingSign::WaitingSign(std::string name, std::string message, float centreX, float centreY)
    : Group(std::move(name))
{
    auto& panel = add<Rectangle>("panel", kPanelSize, kPanelFill);
    // The middle anchor makes the position the panel's centre: at centreX 400 it spans 290 to 510.
    panel.setAnchor(0.5f, 0.5f);
    panel.setPosition(centreX, centreY);
    // Nothing here measures the message against the panel, so it must be short enough to fit.
    auto& text = add<Text>("text", std::move(message), TextStyle { "AdobeHebrew-Regular", kTextSize, 0, TextAlign::Center, kLightInk });
    text.setAnchor(0.5f, 0.5f);
    text.setPosition(centreX, centreY);
}

}
