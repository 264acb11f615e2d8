/*
 * Draws a sloping line as a row of overlapping squares. The constructor fixes the object's
 * position and size from the two ends; drawing maps those ends into the box it is given and stamps
 * squares between them.
 */
#include "ui/ChartSegment.h"

#include "platform/core/Canvas.h"

#include <algorithm>
#include <cmath>

namespace quillora {

namespace {

// The squares overlap by this share of their side, so rounding to pixels
// leaves no seam between them.
constexpr float kStampStep = 0.5f;

}

ChartSegment::ChartSegment(std::string name, Point from, Point to, float thickness, Color color)
    : DisplayObject(std::move(name))
    , m_from(from)
    , m_to(to)
    , m_thickness(thickness)
    , m_color(color)
    , m_size { std::abs(to.x - from.x) + thickness, std::abs(to.y - from.y) + thickness }
{
    // Half the thickness is added on each side. From (10, 40) to (30, 20) at thickness 4, the
    // corner is (8, 18) and the size 24 by 24.
    setPosition(std::min(from.x, to.x) - thickness / 2, std::min(from.y, to.y) - thickness / 2);
}

void ChartSegment::drawSelf(Canvas& canvas, const Box& box, float alpha) const
{
    if (m_size.width <= 0 || m_size.height <= 0)
        return;
    // The box is the object's on the stage: its scale maps the line's own units.
    const float xScale = box.width / m_size.width;
    const float yScale = box.height / m_size.height;
    // The same corner the constructor used as position; the ends are measured from it before
    // scaling.
    const Point origin { std::min(m_from.x, m_to.x) - m_thickness / 2, std::min(m_from.y, m_to.y) - m_thickness / 2 };
    auto onStage = [&](Point at) { return Point { box.x + (at.x - origin.x) * xScale, box.y + (at.y - origin.y) * yScale }; };
    const Point start = onStage(m_from);
    const Point end = onStage(m_to);
    // The smaller scale keeps the stamps square when the box is stretched unevenly.
    const float side = m_thickness * std::min(xScale, yScale);
    if (side <= 0)
        return;
    const float length = std::hypot(end.x - start.x, end.y - start.y);
    // A length of 30 with side 4 gives stamps 2 apart: 15 steps, 16 squares. At least one step
    // keeps the division below valid when both ends coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (side * kStampStep))));
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        const Point at { start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t };
        canvas.fillBox(Box { at.x - side / 2, at.y - side / 2, side, side }, m_color, alpha);
    }
}

}
