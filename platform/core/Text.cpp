/*
 * Keeps a string with its style and measures it lazily through the stage's assets, reusing the
 * result until the text changes.
 */
#include "platform/core/Text.h"

#include "platform/core/Canvas.h"
#include "platform/core/Stage.h"

namespace quillora {

Text::Text(std::string name, std::string text, TextStyle style)
    : DisplayObject(std::move(name))
    , m_text(std::move(text))
    , m_style(std::move(style))
{
}

void Text::setText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_measured.reset();
    markChanged();
}

Size Text::size() const
{
    if (!m_measured) {
        Stage* onStage = stage();
        // Nothing is stored here, so a text asked for its size before it is attached is measured
        // properly later.
        if (!onStage)
            return {};
        Size measured = onStage->assets().measureText(m_text, m_style);
        if (m_style.width > 0)
            measured.width = m_style.width;
        m_measured = measured;
    }
    return *m_measured;
}

void Text::drawSelf(Canvas& canvas, const Box& box, float alpha) const
{
    Size own = size();
    // A box 40 high for a text measured at 20 draws at scale 2; an empty height falls back to 1 to
    // avoid dividing by zero.
    float scale = own.height > 0 ? box.height / own.height : 1;
    canvas.drawText(m_text, m_style, box, scale, alpha);
}

}
