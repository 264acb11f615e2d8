#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/TextStyle.h"

#include <optional>
#include <string_view>

namespace quillora {

// Where the display tree draws itself. Boxes are in content units; the canvas
// maps them to pixels and picks image variants and font sizes for its density.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void drawImage(std::string_view path, const Box& box, float alpha) = 0;
    virtual void fillBox(const Box& box, Color color, float alpha) = 0;
    // Fills the rows from `top` to `bottom` of a box whose corners are rounded
    // with `radius`: the whole box, or a band across it that keeps to its
    // corners, as a strip across the top of a rounded panel does.
    virtual void fillRoundedRows(const Box& box, float radius, float top, float bottom, Color color, float alpha) = 0;
    void fillRoundedBox(const Box& box, float radius, Color color, float alpha)
    {
        fillRoundedRows(box, radius, box.y, box.y + box.height, color, alpha);
    }
    // `scale` is how many content units one unit of the text's own layout takes on
    // screen, so the canvas can rasterise the glyphs at their final size.
    virtual void drawText(std::string_view text, const TextStyle& style, const Box& box, float scale, float alpha) = 0;
};

// What the display tree needs to know about assets to lay itself out.
class Assets {
public:
    virtual ~Assets() = default;
    // The image's own size in content units, or nothing when no variant of it ships.
    virtual std::optional<Size> imageSize(std::string_view path) = 0;
    virtual Size measureText(std::string_view text, const TextStyle& style) = 0;
};

}
