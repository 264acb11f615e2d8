#pragma once

#include "platform/core/Image.h"

#include <functional>
#include <string>

namespace quillora {

// A button drawn as a picture that shows its pressed picture while a finger
// holds it. It acts either when the finger comes down (`onPress`) or when the
// finger lifts while still over it (`onRelease`); it takes the touch focus, so a
// finger that slides off and lifts elsewhere does not release it.
class ImageButton : public Image {
public:
    ImageButton(std::string name, std::string normalPath, std::string pressedPath);
    ImageButton(std::string name, std::string normalPath, std::string pressedPath, Size stretchedTo);

    std::function<void()> onPress;
    std::function<void()> onRelease;

    bool isPressed() const { return m_pressed; }
    const std::string& pressedPath() const { return m_pressedPath; }
    // The picture on screen now.
    const std::string& shownImagePath() const { return m_pressed ? m_pressedPath : imagePath(); }

    // A disabled button still covers what is behind it but does nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    bool touchEvent(const TouchEvent& event) override;
    bool takesTouches() const override { return true; }

protected:
    void drawSelf(Canvas& canvas, const Box& box, float alpha) const override;

private:
    std::string m_pressedPath;
    bool m_pressed = false;
    bool m_enabled = true;
};

}
