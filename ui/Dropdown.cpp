/*
 * Builds a closed box and a hidden list as two groups on the same parent, and keeps plain pointers
 * into both. Opening and closing only switch the list's visibility, so the entries and their focus
 * chain are built once, in the constructor. The box's text is the one record of the chosen value:
 * show writes it, and pressByKey reads it back to find the entry to focus.
 */
#include "ui/Dropdown.h"

#include "platform/core/Group.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Text.h"

namespace quillora {

Dropdown::Dropdown(Group& parent, const std::string& name, const DropdownLook& look, Point topLeft, const std::string& value,
    std::span<const std::string_view> entries, const Select& select)
{
    m_box = &parent.add<Group>(name + "Dropdown");
    m_box->setPosition(topLeft.x, topLeft.y);
    m_box->add<Image>("box", look.boxImage, look.boxSize);
    m_text = &m_box->add<Text>("text", value, look.boxStyle);
    m_text->setAnchor(0, 0.5f);
    m_text->setPosition(look.textInset, look.boxSize.height / 2);

    m_list = &parent.add<Group>(name + "List");
    m_list->setPosition(topLeft.x, topLeft.y + look.boxSize.height);
    m_list->setVisible(false);
    m_list->onTouch = [](const TouchEvent&) { return true; };
    // The edge counts twice, above and below the entries: with an edge of 4 and three entries 20
    // high, the panel is 8 + 60 = 68 high.
    float height = 2 * look.listEdge + look.entrySize.height * static_cast<float>(entries.size());
    m_list->add<Image>("panel", look.panelImage, Size { look.boxSize.width, height });
    m_entryFocus = FocusChain(*m_list);
    float y = look.listEdge;
    for (std::string_view choice : entries) {
        auto& entry = m_list->add<Group>(std::string(choice));
        entry.setPosition(look.listSide, y);
        auto& button = entry.add<ImageButton>("button", look.entryImage, look.entryImage, look.entrySize);
        // A pick only calls `select`; closing the list and showing the new value are left to that
        // handler. The view is captured, not its characters, so the strings behind `entries` must
        // outlive the drop-down.
        button.onPress = [select, choice] { select(choice); };
        m_entries.emplace_back(choice, &button);
        m_entryFocus.add(button);
        auto& text = entry.add<Text>("text", std::string(choice), look.entryStyle ? look.entryStyle(choice) : look.boxStyle);
        // Lined up with the box's text.
        text.setAnchor(0, 0.5f);
        // The entry's group already stands `listSide` in, so that much comes off: with an inset of
        // 12 and a side of 5 the text starts at 5 + 7 = 12.
        text.setPosition(look.textInset - look.listSide, look.entrySize.height / 2);
        y += look.entrySize.height;
    }
}

bool Dropdown::isOpen() const
{
    return m_list && m_list->isVisible();
}

void Dropdown::setOpen(bool open)
{
    if (!m_list)
        return;
    m_list->setVisible(open);
    if (open)
        m_list->toFront();
    else
        m_entryFocus.clearFocus();
}

void Dropdown::pressByKey()
{
    if (!m_box || !m_box->onTap)
        return;
    // A copy: the handler may replace this drop-down's screen.
    auto tap = m_box->onTap;
    tap(TapEvent {});
    if (!isOpen())
        return;
    // The tap's handler decides whether the list opens, so the focus is placed only after it has
    // run.
    for (const auto& [value, button] : m_entries) {
        if (value == m_text->text())
            m_entryFocus.focus(*button);
    }
}

bool Dropdown::listKey(const KeyEvent& event)
{
    return isOpen() && m_entryFocus.key(event);
}

void Dropdown::show(std::string_view value)
{
    if (m_text)
        m_text->setText(std::string(value));
}

}
