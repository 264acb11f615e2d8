#pragma once

#include "platform/core/Group.h"

#include <functional>
#include <string>

namespace quillora {

class ImageButton;

// Two pictures in one place, exactly one of them visible: unticked or ticked.
// A press (or a release, as the screen chooses) toggles it and reports the new state.
class CheckBox : public Group {
public:
    enum class Trigger { Press, Release };

    CheckBox(std::string name, bool checked, Trigger trigger = Trigger::Release);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    // Toggles as a touch would, and reports it.
    void toggle();

    std::function<void(bool checked)> onChange;

    static constexpr const char* kUnchecked = "Images/PracticeSetting/unchecked.png";
    static constexpr const char* kChecked = "Images/PracticeSetting/checked.png";
    // The side of both pictures at their own size.
    static constexpr float kSide = 24;

private:
    ImageButton* m_unchecked = nullptr;
    ImageButton* m_checkedImage = nullptr;
    bool m_checked = false;
};

}
