/*
 * Lays out a panel with a title and two columns of text, sized to fit what it holds. The
 * constructor does all the work in two passes: the first creates the texts and finds the widest of
 * each column, the second places them once the panel's size is known.
 */
#include "ui/KeysHelp.h"

#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "ui/Palette.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quillora {

namespace {

constexpr float kTitleSize = 14;
constexpr float kLineSize = 11;
constexpr float kLineHeight = 14;
constexpr float kPadding = 10;
// Between the keys and what they do.
constexpr float kColumnGap = 10;

TextStyle style(float size, TextAlign align, const char* font = "AdobeHebrew-Regular")
{
    return { font, size, 0, align, kLightInk };
}

}

KeysHelp::KeysHelp(Size area, std::span<const KeyHelp> lines)
    : Group("keysHelp")
{
    // Added first, so that it lies behind the texts; its size is set once they are measured.
    auto& panel = add<Rectangle>("panel", Size {}, kKeysHelpPanel);
    auto& title = add<Text>("title", kTitle, style(kTitleSize, TextAlign::Center, "AdobeHebrew-Bold"));

    // Measured first, so that the keys line up against one point and the panel
    // holds the longest line.
    std::vector<Text*> keys;
    std::vector<Text*> does;
    float keysWidth = 0;
    float doesWidth = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        keys.push_back(&add<Text>("keys" + number, std::string(lines[i].keys), style(kLineSize, TextAlign::Right, "AdobeHebrew-Bold")));
        does.push_back(&add<Text>("does" + number, std::string(lines[i].does), style(kLineSize, TextAlign::Left)));
        keysWidth = std::max(keysWidth, keys.back()->size().width);
        doesWidth = std::max(doesWidth, does.back()->size().width);
    }
    // The wider of the title and the two columns decides: a title of 30 over columns of 40 and 90
    // gives 40 + 10 + 90 = 140, and 160 with the padding.
    float width = std::max(title.size().width, keysWidth + kColumnGap + doesWidth) + 2 * kPadding;
    // The title takes one line more than the entries: three entries give 20 + 14 * 4 = 76.
    float height = 2 * kPadding + kLineHeight * static_cast<float>(lines.size() + 1);
    panel.setSize({ width, height });

    title.setAnchor(0.5f, 0);
    title.setPosition(width / 2, kPadding);
    float point = kPadding + keysWidth;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Row 0 is the title's, so the first entry stands at 10 + 14 = 24.
        float y = kPadding + kLineHeight * static_cast<float>(i + 1);
        // Anchored by the right edge, keys of different lengths all end at `point`.
        keys[i]->setAnchor(1, 0);
        keys[i]->setPosition(point, y);
        does[i]->setAnchor(0, 0);
        does[i]->setPosition(point + kColumnGap, y);
    }
    setPosition((area.width - width) / 2, (area.height - height) / 2);
}

}
