#pragma once

#include "tools/cards/Colour.h"
#include "tools/cards/GlyphMask.h"
#include "tools/cards/Outcome.h"
#include "tools/cards/RoundedRect.h"

#include <filesystem>
#include <vector>

namespace quillora::cards {

// A picture being painted, in pixels. It starts transparent; every operation
// paints over what is there. Colours are kept premultiplied, which makes
// painting over partly transparent pixels exact.
class Raster {
public:
    Raster(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Fills a shape with a colour that runs from `top` to `bottom` down it.
    void fill(const RoundedRect& shape, Colour top, Colour bottom);
    void fill(const RoundedRect& shape, Colour colour) { fill(shape, colour, colour); }
    // A line of `width` pixels just inside the shape's edge.
    void stroke(const RoundedRect& shape, double width, Colour colour);
    // A soft shadow that fades out over `blur` pixels beyond the shape.
    void shadow(const RoundedRect& shape, double blur, Colour colour);
    // Paints a mask's ink in a colour, its top left corner at (x, y).
    void paint(const GlyphMask& mask, int x, int y, Colour colour);
    // Paints another picture over this one, its top left corner at (x, y).
    void paint(const Raster& picture, int x, int y);

    // A picture `factor` times smaller, each pixel the mean of a square.
    Raster shrunk(int factor) const;

    Status savePng(const std::filesystem::path& file) const;
    static Outcome<Raster> loadPng(const std::filesystem::path& file);

private:
    struct Pixel {
        double r = 0;
        double g = 0;
        double b = 0;
        double a = 0;
    };

    Pixel& pixel(int x, int y) { return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)]; }
    const Pixel& pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)]; }
    void blend(int x, int y, Colour colour, double coverage);
    template <typename Coverage>
    void paintShape(const RoundedRect& shape, double margin, Coverage coverage);

    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};

}
