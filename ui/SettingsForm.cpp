#include "ui/SettingsForm.h"

#include "data/SettingsStore.h"
#include "platform/core/Log.h"
#include "ui/CheckBox.h"

#include <string>

namespace quillora::settingsForm {

Point checkBoxCentre(Size area, float centreY, float scale)
{
    return { area.width / 2 + kLabelGap + CheckBox::kSide * scale / 2, centreY };
}

void storeEachChange(CheckBox& box, SettingsStore& settings, std::string_view key, std::string_view source)
{
    box.onChange = [&settings, key, source](bool on) {
        if (!settings.save(key, on ? 1 : 0))
            log::debug(source, "could not store " + std::string(key));
    };
}

}
