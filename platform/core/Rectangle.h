#pragma once

#include "platform/core/DisplayObject.h"

namespace quillora {

// A filled box, for dimming layers and plain backgrounds.
class Rectangle : public DisplayObject {
public:
    Rectangle(std::string name, Size size, Color fill);

    Color fill() const { return m_fill; }
    void setFill(Color fill) { assign(m_fill, fill); }
    void setSize(Size size) { assign(m_size, size); }
    Size size() const override { return m_size; }

    // A layer over the whole screen (a dimmer) reaches out to the window's
    // edges, so it covers the bars beside a drawing area of another shape too
    // (see Canvas::fillBackdrop).
    void setExtendsToWindow(bool extends) { assign(m_extendsToWindow, extends); }
    bool extendsToWindow() const { return m_extendsToWindow; }
    bool reachesOverBars() const override { return m_extendsToWindow; }

protected:
    void drawSelf(Canvas& canvas, const Box& box, float alpha) const override;

private:
    Size m_size;
    Color m_fill;
    bool m_extendsToWindow = false;
};

}
