/*
 * Fills the box with one colour, through the canvas's backdrop call when the layer is to reach the
 * window's edges.
 */
#include "platform/core/Rectangle.h"

#include "platform/core/Canvas.h"

namespace quillora {

Rectangle::Rectangle(std::string name, Size size, Color fill)
    : DisplayObject(std::move(name))
    , m_size(size)
    , m_fill(fill)
{
}

void Rectangle::drawSelf(Canvas& canvas, const Box& box, float alpha) const
{
    if (m_extendsToWindow)
        canvas.fillBackdrop(box, m_fill, alpha);
    else
        canvas.fillBox(box, m_fill, alpha);
}

}
