/*
 * Draws a hollow frame as four rectangles laid around the box of a target. The constructor only
 * creates them, without size and hidden; each call to surround measures the target and lays them
 * out anew, so the frame does not follow a target that moves afterwards.
 */
#include "ui/FocusFrame.h"

#include "platform/core/Rectangle.h"
#include "ui/Palette.h"

namespace quillora {

FocusFrame::FocusFrame()
    : Group("focusFrame")
{
    m_top = &add<Rectangle>("top", Size {}, kFocus);
    m_bottom = &add<Rectangle>("bottom", Size {}, kFocus);
    m_left = &add<Rectangle>("left", Size {}, kFocus);
    m_right = &add<Rectangle>("right", Size {}, kFocus);
    setVisible(false);
}

void FocusFrame::surround(const DisplayObject& target)
{
    // The target's box on the stage, brought into the frame's parent; a group's
    // is the box of what it shows.
    const auto* group = dynamic_cast<const Group*>(&target);
    Box box = group ? group->contentBox().value_or(target.worldBox()) : target.worldBox();
    Transform toStage = parent() ? parent()->worldTransform() : Transform {};
    // Both corners are converted, so the parent's scale enters the size too: under a parent scaled
    // by 2, a box 100 wide on the stage becomes 50.
    Point topLeft = toStage.invert({ box.x, box.y });
    Point bottomRight = toStage.invert({ box.x + box.width, box.y + box.height });
    float width = bottomRight.x - topLeft.x;
    float height = bottomRight.y - topLeft.y;

    setPosition(topLeft.x, topLeft.y);
    // The top and bottom bars cover the corners: around a width of 100 they run from -2 to 102,
    // and the side bars need only the target's height.
    float outer = width + 2 * kWidth;
    m_top->setSize({ outer, kWidth });
    m_top->setPosition(-kWidth, -kWidth);
    m_bottom->setSize({ outer, kWidth });
    m_bottom->setPosition(-kWidth, height);
    m_left->setSize({ kWidth, height });
    m_left->setPosition(-kWidth, 0);
    m_right->setSize({ kWidth, height });
    m_right->setPosition(width, 0);
    setVisible(true);
    toFront();
}

}
