#include "ui/TopBar.h"

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Text.h"
#include "ui/Palette.h"

#include <algorithm>

namespace quillora {

namespace {

// Steps of the search down from a size scaled in proportion, which glyph
// metrics rounded to whole pixels may still leave a hair too large.
constexpr float kSizeStep = 0.99f;
constexpr int kMostSteps = 20;
constexpr float kSmallestSize = 1;

bool fits(Size drawn, Size room)
{
    return drawn.width <= room.width && drawn.height <= room.height;
}

// The style at the largest size, up to its own, at which the text's drawn box fits the room.
TextStyle fitted(Assets& assets, const std::string& text, TextStyle style, Size room)
{
    Size drawn = assets.measureText(text, style);
    if (fits(drawn, room))
        return style;
    float shrink = std::min(drawn.width > 0 ? room.width / drawn.width : 1, drawn.height > 0 ? room.height / drawn.height : 1);
    style.size = std::max(style.size * shrink, kSmallestSize);
    for (int step = 0; step < kMostSteps && style.size > kSmallestSize && !fits(assets.measureText(text, style), room); ++step)
        style.size = std::max(style.size * kSizeStep, kSmallestSize);
    return style;
}

}

TopBar::TopBar(Engine& engine, const Options& options)
    : Group("topBar")
{
    Size area = engine.contentSize();
    float barHeight = height(area.height);
    // The bar spans the window, past the drawing area, as the background does.
    add<Image>("bar", options.image, Size { area.width, barHeight }).setExtendsToWindow(true);

    // Centred across the bar, the title has as much room on each side as on its
    // narrower one: beside the menu icon or the back button, whichever takes more.
    float left = options.backButton ? barHeight : 0;
    float right = options.menuIcon ? barHeight + kMenuIconInset : 0;
    float side = std::max(left, right) + kTitleGap;
    // The blue part above the rule holds the title.
    float blueHeight = barHeight * (1 - kRuleDepth);
    Size room { area.width - 2 * side, blueHeight - 2 * barHeight * kTitleEdge };
    TextStyle style { "AdobeCaslonPro-Bold.ttf", options.titleSize, 0, TextAlign::Center, kLightInk };
    auto& label = add<Text>("title", options.title, fitted(engine.stage().assets(), options.title, style, room));
    // Centred by its drawn box, which spans the font's whole line height.
    label.setAnchor(0.5f, 0.5f);
    label.setPosition(area.width / 2, blueHeight / 2);

    if (options.backButton)
        m_back = &add<ImageButton>("back", "Images/Add-ons/back-button.png", "Images/Add-ons/back-button.png", Size { barHeight, barHeight });
    if (options.menuIcon) {
        m_menu = &add<ImageButton>("menuIcon", "Images/Menu/SMI.png", "Images/Menu/SMI.png", Size { barHeight, barHeight });
        m_menu->setPosition(area.width - kMenuIconInset - barHeight, 0);
    }
}

}
