#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Group.h"

#include <string>

namespace quillora {

class Engine;
class Image;
class ImageButton;
class Rectangle;
class Text;
struct TextStyle;

// A popup over the whole screen: a black layer at half opacity that takes
// every touch outside the popup's own buttons, and on it a panel with texts and
// buttons, centred on the screen. It comes in by shrinking from twice its size
// to its size in 150 ms. Closing it removes it with everything on it.
class ModalPopup {
public:
    // Builds the popup on `parent` (a screen's content), in front of everything there.
    ModalPopup(Engine& engine, Group& parent, const std::string& name, const std::string& panelImage);

    // The popup's own group; (0, 0) is the centre of the screen.
    Group& content() { return *m_content; }
    Image& panel() { return *m_panel; }

    Text& addText(const std::string& name, const std::string& text, const TextStyle& style, float centreY);
    ImageButton& addButton(const std::string& name, const std::string& image, const std::string& pressedImage, float centreX, float centreY);

    void close();
    bool isOpen() const { return static_cast<bool>(m_root); }

    static constexpr float kDimOpacity = 0.5f;
    static constexpr Millis kZoomTime = 150;

private:
    WeakRef<Group> m_root;
    Group* m_content = nullptr;
    Image* m_panel = nullptr;
};

}
