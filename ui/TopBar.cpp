#include "ui/TopBar.h"

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Text.h"

namespace quillora {

TopBar::TopBar(Engine& engine, const std::string& title, float titleSize, bool withMenuIcon)
    : Group("topBar")
{
    Size area = engine.contentSize();
    float barHeight = height(area.height);
    add<Image>("bar", "Images/Add-ons/blue-top-bar.png", Size { area.width, barHeight });

    TextStyle style { "AdobeCaslonPro-Bold.ttf", titleSize, 0, TextAlign::Center, Color { 255, 255, 255, 255 } };
    auto& label = add<Text>("title", title, style);
    label.setAnchor(0.5f, 0.5f);
    label.setPosition(area.width / 2, barHeight / 2);

    m_back = &add<ImageButton>("back", "Images/Add-ons/back-button.png", "Images/Add-ons/back-button.png", Size { barHeight, barHeight });
    if (withMenuIcon) {
        m_menu = &add<ImageButton>("menuIcon", "Images/Menu/SMI.png", "Images/Menu/SMI.png", Size { barHeight, barHeight });
        m_menu->setPosition(area.width - kMenuIconInset - barHeight, 0);
    }
}

}
