#pragma once

#include "tools/cards/Colour.h"
#include "tools/cards/Raster.h"
#include "tools/cards/Typeface.h"

#include <string_view>

namespace quillora::cards {

// Latin labels, names and notes on the card pictures, set in pixels and made
// smaller until they fit the room they are given.
class LatinText {
public:
    // Lines wrapped at `width` pixels, no taller than `maxHeight`.
    static GlyphMask paragraph(const Typeface& face, std::string_view text, double size, double width, double maxHeight, TextAlign align);

    // Paints a line with its capitals centred on (centreX, centreY), so that
    // words with and without descenders sit alike.
    static void paintLineCentred(Raster& raster, const Typeface& face, std::string_view text, double size, double maxWidth,
        double centreX, double centreY, Colour colour);
    // Paints a line with its baseline at `baseline`, starting at `left`; gives its width.
    static int paintLineAt(Raster& raster, const Typeface& face, std::string_view text, double size, double maxWidth,
        double left, double baseline, Colour colour);

    // The size, at most `size`, at which a line of text is no wider than `maxWidth`.
    static int fittedSize(const Typeface& face, std::string_view text, double size, double maxWidth);
};

}
