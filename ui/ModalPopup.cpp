/*
 * Puts a group on the parent that holds a dimming layer and, above it, a centred content group
 * with the panel. Texts and buttons added later go into that content group, so they zoom in with
 * the panel and are placed from the screen's centre.
 */
#include "ui/ModalPopup.h"

#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "ui/Palette.h"

namespace quillora {

ModalPopup::ModalPopup(Engine& engine, Group& parent, const std::string& name, const std::string& panelImage)
{
    Size area = engine.contentSize();
    auto& root = parent.add<Group>(name);
    // The parent owns the group; the weak link lets isOpen and close notice when it has gone, also
    // when it went with the parent's content.
    m_root = root.weakAs<Group>();

    auto& dim = root.add<Rectangle>("dim", area, kBlack);
    dim.setAlpha(kDimOpacity);
    // The bars beside a drawing area of another shape than the window's dim too.
    dim.setExtendsToWindow(true);
    // Every touch that misses the popup's buttons ends here.
    dim.onTouch = [](const TouchEvent&) { return true; };
    dim.onTap = [](const TapEvent&) { return true; };

    m_content = &root.add<Group>("popup");
    m_content->setPosition(area.width / 2, area.height / 2);
    m_panel = &m_content->add<Image>("panel", panelImage);
    m_panel->setAnchor(0.5f, 0.5f);

    // The scale is set on the content and not on the root, so the dimming layer covers its full
    // area from the start.
    m_content->setScale(2);
    engine.animator().animate(*m_content, { .xScale = 1.f, .yScale = 1.f }, kZoomTime);
}

// Reaches the content through a plain pointer, so this and addButton may be called only while the
// popup is open.
Text& ModalPopup::addText(const std::string& name, const std::string& text, const TextStyle& style, float centreY)
{
    auto& label = m_content->add<Text>(name, text, style);
    label.setAnchor(0.5f, 0.5f);
    label.setPosition(0, centreY);
    return label;
}

ImageButton& ModalPopup::addButton(const std::string& name, const std::string& image, const std::string& pressedImage, float centreX, float centreY)
{
    auto& button = m_content->add<ImageButton>(name, image, pressedImage);
    button.setAnchor(0.5f, 0.5f);
    button.setPosition(centreX, centreY);
    return button;
}

void ModalPopup::close()
{
    // A second close finds no group and does nothing.
    if (Group* root = m_root.get())
        root->removeSelf();
}

}
