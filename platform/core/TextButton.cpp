/*
 * Paints the button from filled shapes, back to front: lip, edge, face, gloss and label. All
 * measures in the look are in the button's own units and are multiplied by the ratio of the drawn
 * box to that size, so the parts keep their proportions when the button is scaled. The pressed
 * state moves the body, swaps the colours and drops the gloss.
 */
#include "platform/core/TextButton.h"

#include "platform/core/Canvas.h"
#include "platform/core/Stage.h"

#include <algorithm>

namespace quillora {

namespace {

constexpr int kGlossSteps = 4;

}

TextButton::TextButton(std::string name, std::string label, Size size, TextButtonLook look)
    : ImageButton(std::move(name), {}, {}, size)
    , m_label(std::move(label))
    , m_look(std::move(look))
{
    // Width 0 keeps the label from wrapping; the pressed style is copied afterwards so that it
    // gets the same width and alignment.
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
    float radius = m_look.cornerRadius * scale;
    float lip = m_look.lipHeight * scale;
    // The lip shows under the face; a held button sinks onto it.
    Box body { box.x, box.y, box.width, box.height - lip };
    // With a height of 40 and a lip of 4 the body is 36 high. Held, it starts 4 lower and covers
    // exactly where the lip would be, so the lip is not drawn.
    if (lip > 0 && isPressed())
        body.y += lip;
    else if (lip > 0)
        canvas.fillRoundedBox({ box.x, box.y + lip, box.width, box.height - lip }, radius, m_look.lip, alpha);
    canvas.fillRoundedBox(body, radius, m_look.edge, alpha);
    Box face { body.x + edge, body.y + edge, body.width - 2 * edge, body.height - 2 * edge };
    // The inner corner shrinks by the edge's width to stay concentric with the outer one, but not
    // below zero.
    float faceRadius = std::max(radius - edge, 0.f);
    canvas.fillRoundedBox(face, faceRadius, shownFace(), alpha);
    if (m_look.gloss > 0 && !isPressed()) {
        // Strongest at the top, fading in steps to nothing at the middle.
        float step = face.height / 2 / kGlossSteps;
        // With four steps the fade is 1, 0.75, 0.5 and 0.25, each over an eighth of the face's
        // height.
        for (int i = 0; i < kGlossSteps; ++i) {
            float top = face.y + static_cast<float>(i) * step;
            float fade = 1 - static_cast<float>(i) / kGlossSteps;
            canvas.fillRoundedRows(face, faceRadius, top, top + step, Color { 255, 255, 255, 255 }, alpha * m_look.gloss * fade);
        }
    }

    if (!m_labelSize) {
        Stage* onStage = stage();
        if (!onStage)
            return;
        m_labelSize = onStage->assets().measureText(m_label, m_look.label);
    }
    float height = m_labelSize->height * scale;
    canvas.drawText(m_label, isPressed() ? m_pressedLabel : m_look.label, { body.x, body.y + (body.height - height) / 2, body.width, height }, scale, alpha);
}

}
