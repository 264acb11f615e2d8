/*
 * Turns the touches of a finger into a pressed picture and the press and release callbacks. Began
 * claims the stage's focus for that finger, Moved follows it only while the focus is held, and
 * Ended or Cancelled gives it up. Drawing then picks the picture by the pressed state.
 */
#include "platform/core/ImageButton.h"

#include "platform/core/Canvas.h"
#include "platform/core/Stage.h"

namespace quillora {

ImageButton::ImageButton(std::string name, std::string normalPath, std::string pressedPath)
    : Image(std::move(name), std::move(normalPath))
    , m_pressedPath(std::move(pressedPath))
{
}

ImageButton::ImageButton(std::string name, std::string normalPath, std::string pressedPath, Size stretchedTo)
    : Image(std::move(name), std::move(normalPath), stretchedTo)
    , m_pressedPath(std::move(pressedPath))
{
}

bool ImageButton::touchEvent(const TouchEvent& event)
{
    // The touch hook comes first, so it sees touches even when the button is disabled.
    if (onTouch && onTouch(event))
        return true;
    if (!m_enabled)
        return true;
    Stage* onStage = stage();
    switch (event.phase) {
    case TouchPhase::Began:
        if (onStage)
            onStage->setFocus(this, event.id);
        assign(m_pressed, true);
        if (onPress)
            onPress();
        break;
    case TouchPhase::Moved:
        if (onStage && onStage->focus(event.id) == this)
            assign(m_pressed, worldBox().contains(event.position));
        break;
    case TouchPhase::Ended: {
        // Read before the focus is cleared below, or no release would ever count. Off the stage it
        // is false, so onRelease doesn't run.
        bool wasHeld = onStage && onStage->focus(event.id) == this;
        bool over = worldBox().contains(event.position);
        assign(m_pressed, false);
        if (onStage)
            onStage->setFocus(nullptr, event.id);
        // Called last, when the pressed state and focus are already reset.
        if (wasHeld && over && onRelease)
            onRelease();
        break;
    }
    case TouchPhase::Cancelled:
        assign(m_pressed, false);
        if (onStage)
            onStage->setFocus(nullptr, event.id);
        break;
    }
    return true;
}

void ImageButton::drawSelf(Canvas& canvas, const Box& box, float alpha) const
{
    if (extendsToWindow())
        canvas.drawBackdrop(shownImagePath(), box, alpha);
    else
        canvas.drawImage(shownImagePath(), box, alpha);
}

}
