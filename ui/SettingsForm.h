#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/KeyEvent.h"
#include "ui/KeysHelp.h"

#include <initializer_list>
#include <string_view>

namespace quillora {

class CheckBox;
class Dropdown;
class FocusChain;
class SettingsStore;

// The rows of the two settings screens, laid out alike: a label ends just left
// of the screen's centre line and its control starts just right of it.
namespace settingsForm {

// Between the centre line and a label or a control, in content units at the
// pictures' own size.
inline constexpr float kLabelGap = 8;

// Where a check box of the row at `centreY` stands, its pictures drawn at `scale`.
Point checkBoxCentre(Size area, float centreY, float scale = 1);

// Stores every change of `box` under `key` at once, 1 when ticked and 0 when
// not; a write that fails is said in the debug log under `source`.
void storeEachChange(CheckBox& box, SettingsStore& settings, std::string_view key, std::string_view source);

// Lets the keyboard's focus stop on a drop-down's box, which Return and Space
// press as a tap would, and on a check box, which they tick as a touch would.
void addToFocus(FocusChain& focus, Dropdown& dropdown);
void addToFocus(FocusChain& focus, CheckBox& box);

// The keys of both settings screens, as their keys panel lists them.
inline constexpr KeyHelp kKeys[] = {
    { "Tab, arrows", "move the focus" },
    { "Shift+Tab", "move it back" },
    { "Return, Space", "press the focused control, tick a check box" },
    { "Down", "open the focused list" },
    { "Return", "Start, when nothing is focused" },
    { "In a list", "arrows move, Return picks, Escape closes" },
    { "In the side menu", "arrows move, Return opens, Escape closes" },
    { "Escape", "back" },
    { "F1, ?", "these keys" },
};

// A key while one of `dropdowns` has its list open: Escape closes it as a tap
// on its box would, the others move and pick in it. False when none is open.
bool openListKey(const KeyEvent& event, std::initializer_list<Dropdown*> dropdowns);
// A key for the form with nothing open over it: Down on a drop-down's box
// opens its list, as Return and Space do; Tab and the arrows move the focus.
// False when the key was none of the form's.
bool formKey(const KeyEvent& event, FocusChain& focus, std::initializer_list<Dropdown*> dropdowns);

}

}
