/*
 * Places the check boxes of a settings form, stores their changes and turns keys into presses of
 * its controls. A key has to go to openListKey first: formKey does not look for an open list, so
 * Down would press the box of one that is already open.
 */
#include "ui/SettingsForm.h"

#include "data/SettingsStore.h"
#include "platform/core/Log.h"
#include "ui/CheckBox.h"
#include "ui/Dropdown.h"
#include "ui/FocusChain.h"

#include <string>

namespace quillora::settingsForm {

Point checkBoxCentre(Size area, float centreY, float scale)
{
    return { area.width / 2 + kLabelGap + CheckBox::kSide * scale / 2, centreY };
}

void storeEachChange(CheckBox& box, SettingsStore& settings, std::string_view key, std::string_view source)
{
    // The handler keeps a reference and two views, so the store and the characters of key and
    // source must outlive the box.
    box.onChange = [&settings, key, source](bool on) {
        if (!settings.save(key, on ? 1 : 0))
            log::debug(source, "could not store " + std::string(key));
    };
}

void addToFocus(FocusChain& focus, Dropdown& dropdown)
{
    focus.add(dropdown.box(), [&dropdown] { dropdown.pressByKey(); });
}

void addToFocus(FocusChain& focus, CheckBox& box)
{
    focus.add(box, [&box] { box.toggle(); });
}

bool openListKey(const KeyEvent& event, std::initializer_list<Dropdown*> dropdowns)
{
    for (Dropdown* dropdown : dropdowns) {
        if (!dropdown->isOpen())
            continue;
        // A repeated Escape is swallowed without closing, so a key still held from before leaves
        // the list open.
        if (!event.isBack())
            static_cast<void>(dropdown->listKey(event));
        else if (!event.repeat)
            dropdown->pressByKey();
        return true;
    }
    return false;
}

bool formKey(const KeyEvent& event, FocusChain& focus, std::initializer_list<Dropdown*> dropdowns)
{
    if (event.key == "Down" && !event.repeat) {
        for (Dropdown* dropdown : dropdowns) {
            if (focus.focused() == &dropdown->box()) {
                dropdown->pressByKey();
                return true;
            }
        }
    }
    return focus.key(event);
}

}
