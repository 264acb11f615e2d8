#pragma once

#include "platform/core/DisplayObject.h"

#include <optional>
#include <string>

namespace quillora {

// A picture from the resource folder, drawn at its own size or stretched into
// a box. The path names the plain file; the canvas picks the variant that suits
// the screen's density.
class Image : public DisplayObject {
public:
    Image(std::string name, std::string path);
    Image(std::string name, std::string path, Size stretchedTo);

    const std::string& imagePath() const { return m_path; }
    void setImagePath(std::string path);

    // Stretches the picture into a box of this size; nothing goes back to the own size.
    void stretchTo(Size size) { assign(m_stretched, std::optional<Size>(size)); }
    bool isStretched() const { return m_stretched.has_value(); }

    // A screen's background reaches out to the window's edges, so bars beside
    // a drawing area of another shape show its picture carried on instead of
    // black (see Canvas::drawBackdrop).
    void setExtendsToWindow(bool extends) { assign(m_extendsToWindow, extends); }
    bool extendsToWindow() const { return m_extendsToWindow; }
    bool reachesOverBars() const override { return m_extendsToWindow; }

    Size size() const override;

protected:
    void drawSelf(Canvas& canvas, const Box& box, float alpha) const override;

private:
    std::string m_path;
    std::optional<Size> m_stretched;
    mutable std::optional<Size> m_ownSize;
    bool m_extendsToWindow = false;
};

}
