/*
 * Paints a panel as layers, each over the last: the edge fills the whole box, the paper covers all
 * but a rim, then come the strip and its line.
 */
#include "platform/core/Panel.h"

#include "platform/core/Canvas.h"

#include <algorithm>

namespace quillora {

Panel::Panel(std::string name, Size size, PanelLook look)
    : DisplayObject(std::move(name))
    , m_size(size)
    , m_look(look)
{
}

void Panel::drawSelf(Canvas& canvas, const Box& box, float alpha) const
{
    // The look is given in the panel's own units: a panel 200 wide drawn 400 wide doubles an edge
    // of 1 to 2. A zero width keeps the scale at 1.
    float scale = m_size.width > 0 ? box.width / m_size.width : 1;
    float edge = m_look.edgeWidth * scale;
    float radius = m_look.cornerRadius * scale;
    canvas.fillRoundedBox(box, radius, m_look.edge, alpha);
    // The paper's corners follow the edge's, one edge width in.
    Box paper { box.x + edge, box.y + edge, box.width - 2 * edge, box.height - 2 * edge };
    float paperRadius = std::max(radius - edge, 0.f);
    canvas.fillRoundedBox(paper, paperRadius, m_look.paper, alpha);
    float bandBottom = paper.y + m_look.bandHeight * scale;
    if (m_look.bandHeight > 0)
        canvas.fillRoundedRows(paper, paperRadius, paper.y, bandBottom, m_look.band, alpha);
    if (m_look.accentHeight > 0)
        canvas.fillRoundedRows(paper, paperRadius, bandBottom, bandBottom + m_look.accentHeight * scale, m_look.accent, alpha);
}

}
