#pragma once

#include "platform/core/Geometry.h"

#include <string_view>

namespace quillora {

class CheckBox;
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

}

}
