#pragma once

#include "platform/core/DisplayObject.h"
#include "platform/core/TextStyle.h"

#include <optional>
#include <string>

namespace quillora {

// A text set in a named font. Its box is as wide as the style's width (or the
// text's own width when that is 0) and as tall as its lines.
class Text : public DisplayObject {
public:
    Text(std::string name, std::string text, TextStyle style);

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const TextStyle& style() const { return m_style; }
    void setColor(Color color) { assign(m_style.color, color); }

    Size size() const override;

protected:
    void drawSelf(Canvas& canvas, const Box& box, float alpha) const override;
    Box reachOf(const Box& box) const override;

private:
    std::string m_text;
    TextStyle m_style;
    mutable std::optional<Size> m_measured;
    // How much wider than the style's width the measured text is.
    mutable float m_overhang = 0;
};

}
