/*
 * Sets Latin text at the largest whole pixel size it finds to fit, then places it. Single lines go
 * through fittedSize, which goes by width; paragraphs are rendered again until the wrapped block
 * fits.
 */
#include "tools/cards/LatinText.h"

#include <algorithm>
#include <cmath>

namespace quillora::cards {

namespace {

// Shrinking stops at this size, even if the text is still too large for its room.
constexpr int kSmallestSize = 4;

}

int LatinText::fittedSize(const Typeface& face, std::string_view text, double size, double maxWidth)
{
    int px = std::max(kSmallestSize, static_cast<int>(std::lround(size)));
    int width = face.measure(text, px);
    // The first guess is proportional: 12 px measuring 100 for a room of 80 gives 9. Widths do not
    // scale exactly, so the loop below takes off what is still too much.
    if (width > maxWidth && width > 0)
        px = std::max(kSmallestSize, static_cast<int>(std::floor(px * maxWidth / width)));
    while (px > kSmallestSize && face.measure(text, px) > maxWidth)
        --px;
    return px;
}

GlyphMask LatinText::paragraph(const Typeface& face, std::string_view text, double size, double width, double maxHeight, TextAlign align)
{
    int px = std::max(kSmallestSize, static_cast<int>(std::lround(size)));
    int wrap = std::max(1, static_cast<int>(std::floor(width)));
    GlyphMask mask = face.render(text, px, wrap, align);
    // Line breaks change with the size, so the height cannot be predicted and each size is tried.
    while (px > kSmallestSize && (mask.height() > maxHeight || mask.width() > wrap)) {
        --px;
        mask = face.render(text, px, wrap, align);
    }
    return mask;
}

void LatinText::paintLineCentred(Raster& raster, const Typeface& face, std::string_view text, double size, double maxWidth,
    double centreX, double centreY, Colour colour)
{
    int px = fittedSize(face, text, size, maxWidth);
    GlyphMask mask = face.render(text, px);
    auto capital = face.render("H", px).ink();
    double capHeight = capital ? capital->height() : px * 0.7;
    // With capitals 8 high and centreY 75 the baseline is 79; taking off the ascent gives the top
    // of the mask.
    double baseline = centreY + capHeight / 2;
    int x = static_cast<int>(std::lround(centreX - mask.width() / 2.0));
    int y = static_cast<int>(std::lround(baseline - face.ascent(px)));
    raster.paint(mask, x, y, colour);
}

int LatinText::paintLineAt(Raster& raster, const Typeface& face, std::string_view text, double size, double maxWidth,
    double left, double baseline, Colour colour)
{
    int px = fittedSize(face, text, size, maxWidth);
    GlyphMask mask = face.render(text, px);
    raster.paint(mask, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(baseline - face.ascent(px))), colour);
    // The width is that at the fitted size, which may be smaller than the one asked for.
    return face.measure(text, px);
}

}
