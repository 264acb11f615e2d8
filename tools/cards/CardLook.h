#pragma once

#include "tools/cards/CardEntry.h"
#include "tools/cards/Colour.h"
#include "tools/cards/Raster.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace quillora::cards {

// The shared look of the card pictures, in the colours of the screen
// furniture: navy letters on light cards edged in blue. The backdrops are the
// same for every card, so each is painted once per size and then copied.
class CardLook {
public:
    static constexpr Colour kInk = Colour::hex(0x17305f);
    static constexpr Colour kFaint = Colour::hex(0xb3c0d8);
    static constexpr Colour kTitle = Colour::hex(0x153782);
    static constexpr Colour kLabel = Colour::hex(0x4f6690);
    static constexpr Colour kNote = Colour::hex(0x5d6f92);
    static constexpr Colour kRule = Colour::hex(0xc8d5ec);
    static constexpr Colour kCardTop = Colour::hex(0xffffff);
    static constexpr Colour kCardBottom = Colour::hex(0xeff4fc);
    static constexpr Colour kCardEdge = Colour::hex(0x9cb4dc);
    static constexpr Colour kCellTop = Colour::hex(0xffffff);
    static constexpr Colour kCellBottom = Colour::hex(0xf7f9fd);

    // A light card with a soft shadow on a picture of `width` × `height`
    // units, inset by `margin`, with corners of `radius` units.
    Raster card(int width, int height, int scale, double margin, double radius) const;
    // The tile of a letter in the alphabet grid (51 × 51 units), in its group's colour.
    Raster tile(CardGroup group, int scale) const;

    // Any other backdrop that every card of a kind shares, painted by
    // `paint` the first time it is asked for at a scale.
    Raster backdrop(const std::string& name, int scale, const std::function<Raster()>& paint) const;

    // A smaller card inside a picture, at a place given in units.
    static void paintPanel(Raster& raster, double scale, const RoundedRect& units, Colour top, Colour bottom, Colour edge);

private:
    mutable std::map<std::tuple<int, int, int, double, double>, Raster> m_cards;
    mutable std::map<std::pair<CardGroup, int>, Raster> m_tiles;
    mutable std::map<std::pair<std::string, int>, Raster> m_backdrops;
};

}
