/*
 * Holds the coverage of rendered text and compares renderings pixel by pixel. A mask comes from a
 * surface's alpha, after which its ink can be located and cut out. To isolate a mark, bestOverlap
 * first finds where the bare letter lies in the marked one, and its shift is then passed to
 * without, which subtracts the letter there.
 */
#include "tools/cards/GlyphMask.h"

#include <algorithm>

namespace quillora::cards {

namespace {

// Coverage below this is the faint rim that anti-aliasing leaves when two
// renderings of one letter are subtracted; it is not ink.
constexpr double kInkThreshold = 0.1;

}

// Negative sizes become 0. The coverage is sized from the members, not the parameters, so they
// must stay declared before it.
GlyphMask::GlyphMask(int width, int height)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_coverage(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0.0)
{
}

GlyphMask GlyphMask::fromSurface(SDL_Surface& surface)
{
    SurfacePtr converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    GlyphMask mask(surface.w, surface.h);
    // If the conversion fails the mask keeps the surface's size but has no ink.
    if (!converted)
        return mask;
    SDL_LockSurface(converted.get());
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < mask.m_height; ++y) {
        for (int x = 0; x < mask.m_width; ++x) {
            // RGBA32 puts alpha in the fourth byte on either byte order. Rows are stepped by
            // pitch, which may exceed four bytes per pixel.
            std::uint8_t alpha = pixels[static_cast<size_t>(y) * static_cast<size_t>(converted->pitch) + static_cast<size_t>(x) * 4 + 3];
            mask.set(x, y, alpha / 255.0);
        }
    }
    SDL_UnlockSurface(converted.get());
    return mask;
}

double GlyphMask::atOrZero(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return at(x, y);
}

std::optional<InkBox> GlyphMask::ink() const
{
    // The box starts inside out, so the first inked pixel sets all four sides; if there is none,
    // right stays at or below left. An alpha of 26 (0.102) counts as ink, 25 (0.098) does not.
    InkBox box { m_width, m_height, 0, 0 };
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (at(x, y) < kInkThreshold)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    if (box.right <= box.left)
        return std::nullopt;
    return box;
}

GlyphMask GlyphMask::cropped(const InkBox& box) const
{
    GlyphMask out(box.width(), box.height());
    for (int y = 0; y < out.m_height; ++y) {
        // The box may reach past the mask, as Figure::add lets it; pixels out there read as 0.
        for (int x = 0; x < out.m_width; ++x)
            out.set(x, y, atOrZero(box.left + x, box.top + y));
    }
    return out;
}

GlyphMask GlyphMask::without(const GlyphMask& other, int dx, int dy) const
{
    GlyphMask out(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            double left = at(x, y) - other.atOrZero(x - dx, y - dy);
            // Negative differences also become 0. For example 0.9 less 0.85 is dropped as rim,
            // while 0.9 less 0.2 stays as 0.7.
            out.set(x, y, left < kInkThreshold ? 0.0 : left);
        }
    }
    return out;
}

std::pair<int, int> GlyphMask::bestOverlap(const GlyphMask& other, int reachX, int reachY) const
{
    std::pair<int, int> best { 0, 0 };
    double bestScore = -1e300;
    for (int dy = -reachY; dy <= reachY; ++dy) {
        for (int dx = -reachX; dx <= reachX; ++dx) {
            // Agreement is overlap less disagreement, so a shift that lays the
            // letter over the mark does not win.
            double score = 0;
            for (int y = 0; y < other.m_height; ++y) {
                for (int x = 0; x < other.m_width; ++x) {
                    double theirs = other.at(x, y);
                    if (theirs == 0)
                        continue;
                    double mine = atOrZero(x + dx, y + dy);
                    // A fully covered pixel adds 1 and a missed one takes 1 away. Ink found in
                    // this mask alone costs nothing, so the mark does not disturb the match.
                    score += std::min(mine, theirs) - std::max(theirs - mine, 0.0);
                }
            }
            // On a tie the earlier shift wins, counting from the most negative dy and dx.
            if (score > bestScore) {
                bestScore = score;
                best = { dx, dy };
            }
        }
    }
    return best;
}

}
