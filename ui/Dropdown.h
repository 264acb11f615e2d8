#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/KeyEvent.h"
#include "platform/core/TextStyle.h"
#include "ui/FocusChain.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

class Group;
class ImageButton;
class Text;

// How a drop-down is drawn: its closed box, the panel of its open list and the
// entries on that panel, which sit `listSide` in from the panel's sides and
// `listEdge` from its top and bottom. Texts start `textInset` from the box's left.
struct DropdownLook {
    std::string boxImage;
    Size boxSize;
    std::string panelImage;
    std::string entryImage;
    Size entrySize;
    float listSide = 0;
    float listEdge = 0;
    float textInset = 0;
    TextStyle boxStyle;
    // The style of an entry's text, by the entry.
    std::function<TextStyle(std::string_view)> entryStyle;
};

// A drop-down of the settings screens, built on a screen's content: the box
// "<name>Dropdown" (its picture "box" and the chosen value "text") and, directly
// below it and hidden at first, the list "<name>List" (its "panel" and one entry
// per value, a group of that name with its "button" and "text"). An entry acts
// on press. The open list's panel takes every touch between its entries, so
// nothing under it is reached. The screen decides what a tap on the box does.
//
// On a keyboard the box is pressed as a tap would press it; a list opened so
// shows a focus on the chosen entry, which Up, Down and Tab move and Return
// or Space pick, through the entry's own press.
//
// It holds links into the content only: a screen resets it when its content goes.
class Dropdown {
public:
    using Select = std::function<void(std::string_view)>;

    Dropdown() = default;
    Dropdown(Group& parent, const std::string& name, const DropdownLook& look, Point topLeft, const std::string& value,
        std::span<const std::string_view> entries, const Select& select);

    Group& box() const { return *m_box; }
    Text& text() const { return *m_text; }
    Group& list() const { return *m_list; }

    bool isOpen() const;
    // Opens the list in front of everything on its parent, or closes it.
    void setOpen(bool open);
    void show(std::string_view value);

    // Taps the box through its own handler; a list that opens so shows its
    // focus on the entry the box shows.
    void pressByKey();
    // A key for the open list; true when it was the list's.
    bool listKey(const KeyEvent& event);

private:
    Group* m_box = nullptr;
    Text* m_text = nullptr;
    Group* m_list = nullptr;
    std::vector<std::pair<std::string_view, ImageButton*>> m_entries;
    FocusChain m_entryFocus;
};

}
