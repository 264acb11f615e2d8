#include "platform/core/Text.h"

#include "platform/core/Canvas.h"
#include "platform/core/Stage.h"

#include <algorithm>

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
        if (!onStage)
            return {};
        Size measured = onStage->assets().measureText(m_text, m_style);
        // A word longer than the width stands out of the box's sides.
        m_overhang = m_style.width > 0 ? std::max(measured.width - m_style.width, 0.f) : 0;
        if (m_style.width > 0)
            measured.width = m_style.width;
        m_measured = measured;
    }
    return *m_measured;
}

Box Text::reachOf(const Box& box) const
{
    // A word longer than the width is set whole, standing out of the box's
    // sides by as much as it is longer (at most, whatever the alignment).
    Size own = size();
    float sides = m_overhang * (own.width > 0 ? box.width / own.width : 1);
    return { box.x - sides, box.y, box.width + 2 * sides, box.height };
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
