#include "platform/core/TextButton.h"

#include "platform/core/Canvas.h"
#include "platform/core/Stage.h"

namespace quillora {

TextButton::TextButton(std::string name, std::string label, Size size, TextButtonLook look)
    : ImageButton(std::move(name), {}, {}, size)
    , m_label(std::move(label))
    , m_look(std::move(look))
{
    m_look.label.width = 0;
    m_look.label.align = TextAlign::Center;
    m_pressedLabel = m_look.label;
    m_pressedLabel.color = m_look.pressedLabel;
}

void TextButton::drawSelf(Canvas& canvas, const Box& box, float alpha) const
{
    Size own = size();
    float scale = own.width > 0 ? box.width / own.width : 1;
    float edge = m_look.edgeWidth * scale;
    canvas.fillBox(box, m_look.edge, alpha);
    canvas.fillBox({ box.x + edge, box.y + edge, box.width - 2 * edge, box.height - 2 * edge }, shownFace(), alpha);

    if (!m_labelSize) {
        Stage* onStage = stage();
        if (!onStage)
            return;
        m_labelSize = onStage->assets().measureText(m_label, m_look.label);
    }
    float height = m_labelSize->height * scale;
    canvas.drawText(m_label, isPressed() ? m_pressedLabel : m_look.label, { box.x, box.y + (box.height - height) / 2, box.width, height }, scale, alpha);
}

}
