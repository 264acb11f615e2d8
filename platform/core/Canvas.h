#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/TextStyle.h"

#include <optional>
#include <span>
#include <string>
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

    // A backdrop reaches past the drawing area to the window's edges. Where the
    // window's shape differs from the area's and leaves bars beside it, each side
    // of the box that lies on the area's edge (or beyond it) is carried out to
    // the window's edge: a picture by stretching its outermost row or column of
    // pixels across the bar, so no seam shows, a fill by filling on. A side
    // inside the area stays where it is, so a screen sliding in or out carries
    // only the sides that are still on the edge. A canvas without bars draws a
    // backdrop like any other picture or fill.
    virtual void drawBackdrop(std::string_view path, const Box& box, float alpha) { drawImage(path, box, alpha); }
    virtual void fillBackdrop(const Box& box, Color color, float alpha) { fillBox(box, color, alpha); }
};

// Where a text's glyphs stand in its box, in content units: its first line's
// baseline below the box's top, and how far the glyphs of that line reach above
// and below it. A line box leaves room for every glyph of the font, so a text
// centred by its box can look off centre; one placed by its ink does not.
struct TextInk {
    float baseline = 0;
    float above = 0;
    float below = 0;
    friend bool operator==(const TextInk&, const TextInk&) = default;
};

// A picture a screen is about to show, and the size it will be drawn at in
// content units; an empty size is the picture's own.
struct PictureAhead {
    std::string path;
    Size drawn;
};

// What the display tree needs to know about assets to lay itself out.
class Assets {
public:
    virtual ~Assets() = default;
    // Says which pictures the screen shows next, so that they can be made
    // ready before they are drawn; each call replaces the one before. Only a
    // hint: a picture is drawn the same whether it was asked for ahead or not.
    virtual void prefetch(std::span<const PictureAhead> pictures) { (void)pictures; }
    // The image's own size in content units, or nothing when no variant of it ships.
    virtual std::optional<Size> imageSize(std::string_view path) = 0;
    virtual Size measureText(std::string_view text, const TextStyle& style) = 0;
    // All zero when the text shows nothing or no font serves it.
    virtual TextInk measureInk(std::string_view text, const TextStyle& style) = 0;
};

}
