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
    canvas.fillBox(box, m_fill, alpha);
}

}
