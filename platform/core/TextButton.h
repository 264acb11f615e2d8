#pragma once

#include "platform/core/ImageButton.h"
#include "platform/core/TextStyle.h"

#include <optional>
#include <string>

namespace quillora {

// How a text button looks: a face with an edge around it and a label, each in a
// second colour while a finger holds the button. The face may have rounded
// corners, a lip under it that it sinks onto while held, and a gloss of white
// over its upper half.
struct TextButtonLook {
    Color face;
    Color pressedFace;
    Color edge;
    TextStyle label;
    Color pressedLabel;
    float edgeWidth = 1;
    float cornerRadius = 0;
    Color lip { 0, 0, 0, 255 };
    float lipHeight = 0;
    // The gloss's opacity; 0 is none.
    float gloss = 0;
};

// A button drawn as a coloured box with a label in place of a picture; it
// presses, releases and takes the touch focus as an image button does. The label
// is set on one line, centred in the face.
class TextButton final : public ImageButton {
public:
    TextButton(std::string name, std::string label, Size size, TextButtonLook look);

    const std::string& label() const { return m_label; }
    const TextButtonLook& look() const { return m_look; }
    // The colour of the face on screen now.
    Color shownFace() const { return isPressed() ? m_look.pressedFace : m_look.face; }

protected:
    void drawSelf(Canvas& canvas, const Box& box, float alpha) const override;

private:
    std::string m_label;
    TextButtonLook m_look;
    // Made once, so drawing a frame copies no style.
    TextStyle m_pressedLabel;
    mutable std::optional<Size> m_labelSize;
};

}
