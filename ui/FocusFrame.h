#pragma once

#include "platform/core/Group.h"

namespace quillora {

class Rectangle;

// The frame that shows where the keyboard's focus stands: four thin bars just
// outside the box of the focused object, in front of everything on its parent.
// It is named "focusFrame" and hidden until it first surrounds something.
class FocusFrame final : public Group {
public:
    FocusFrame();

    // Stands around `target`, wherever it lies on the stage: the frame's
    // parent need not be the target's.
    void surround(const DisplayObject& target);

    static constexpr float kWidth = 2;

private:
    Rectangle* m_top = nullptr;
    Rectangle* m_bottom = nullptr;
    Rectangle* m_left = nullptr;
    Rectangle* m_right = nullptr;
};

}
