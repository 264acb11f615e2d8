#pragma once

#include "platform/core/DisplayObject.h"

namespace quillora {

// A straight line of a chart, from one point to another in its parent's
// coordinates, `thickness` units wide. The canvas fills boxes only, so the
// line is drawn as small squares set edge to edge along it, close enough that
// no gap shows at any density.
class ChartSegment final : public DisplayObject {
public:
    ChartSegment(std::string name, Point from, Point to, float thickness, Color color);

    Point from() const { return m_from; }
    Point to() const { return m_to; }
    Size size() const override { return m_size; }

protected:
    void drawSelf(Canvas& canvas, const Box& box, float alpha) const override;

private:
    Point m_from;
    Point m_to;
    float m_thickness;
    Color m_color;
    // The box that holds the line with its thickness, from its top left corner.
    Size m_size;
};

}
