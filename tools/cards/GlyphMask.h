#pragma once

#include "tools/cards/SdlSession.h"

#include <optional>
#include <vector>

namespace quillora::cards {

// The ink of a text, as coverage from 0 to 1 per pixel.
struct InkBox {
    int left = 0;
    int top = 0;
    int right = 0; // one past the last column
    int bottom = 0; // one past the last row

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
};

class GlyphMask {
public:
    GlyphMask() = default;
    GlyphMask(int width, int height);
    // The coverage of a text rendered by SDL_ttf: its alpha channel.
    static GlyphMask fromSurface(SDL_Surface& surface);

    int width() const { return m_width; }
    int height() const { return m_height; }
    double at(int x, int y) const { return m_coverage[index(x, y)]; }
    void set(int x, int y, double value) { m_coverage[index(x, y)] = value; }
    double atOrZero(int x, int y) const;

    // Where the ink is; nothing for an empty mask.
    std::optional<InkBox> ink() const;
    GlyphMask cropped(const InkBox& box) const;

    // The ink that is in this mask but not in `other` placed at (dx, dy):
    // what a mark adds to the letter it was rendered on.
    GlyphMask without(const GlyphMask& other, int dx, int dy) const;
    // Where `other` sits in this mask: the shift, within the reach given in
    // pixels, at which the two agree best.
    std::pair<int, int> bestOverlap(const GlyphMask& other, int reachX, int reachY) const;

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x); }

    int m_width = 0;
    int m_height = 0;
    std::vector<double> m_coverage;
};

}
