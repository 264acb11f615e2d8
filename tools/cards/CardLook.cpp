/*
 * Paints the backdrops that the card pictures start from and keeps each in a map under the values
 * it was painted for. The methods are const but fill these mutable maps, so calls from several
 * threads on one CardLook need a lock outside it. Callers get a copy and draw on that. Shapes are
 * laid out in units and become pixels in inPixels.
 */
#include "tools/cards/CardLook.h"

namespace quillora::cards {

namespace {

RoundedRect inPixels(const RoundedRect& units, double scale)
{
    return { units.x * scale, units.y * scale, units.width * scale, units.height * scale, units.radius * scale };
}

struct TileColours {
    Colour top;
    Colour bottom;
    Colour edge;
    Colour rim;
};

// The three groups are told apart by colour, as on the tabs above the grid:
// blue letters, green vowel signs, orange final forms.
TileColours tileColours(CardGroup group)
{
    switch (group) {
    case CardGroup::Letter:
        return { Colour::hex(0xffffff), Colour::hex(0xd6e4f8), Colour::hex(0x6f93cf), Colour::hex(0x4a70b3) };
    case CardGroup::Vowel:
        return { Colour::hex(0xffffff), Colour::hex(0xd5efdf), Colour::hex(0x5fae82), Colour::hex(0x3d8a60) };
    case CardGroup::Final:
        return { Colour::hex(0xffffff), Colour::hex(0xfbe3c8), Colour::hex(0xe0954a), Colour::hex(0xb86f28) };
    }
    return {};
}

}

Raster CardLook::card(int width, int height, int scale, double margin, double radius) const
{
    // Every argument is part of the key. A new one that changes the painting must join it, or a
    // picture made for other values would be returned.
    auto key = std::make_tuple(width, height, scale, margin, radius);
    auto known = m_cards.find(key);
    if (known == m_cards.end()) {
        Raster raster(width * scale, height * scale);
        double s = scale;
        RoundedRect shape { margin, margin, width - 2 * margin, height - 2 * margin, radius };
        // The shadow comes first so that the panel covers all of it but the soft edge.
        raster.shadow(inPixels(shape.moved(0, 1.2), s), 2.5 * s, Colour::hex(0x1b2f57, 0.22));
        paintPanel(raster, s, shape, kCardTop, kCardBottom, kCardEdge);
        known = m_cards.emplace(key, std::move(raster)).first;
    }
    return known->second;
}

Raster CardLook::backdrop(const std::string& name, int scale, const std::function<Raster()>& paint) const
{
    // The key knows nothing of what `paint` draws: once a name and scale are stored, `paint` is
    // not called again, so one name must stand for one painting.
    auto key = std::make_pair(name, scale);
    auto known = m_backdrops.find(key);
    if (known == m_backdrops.end())
        known = m_backdrops.emplace(key, paint()).first;
    return known->second;
}

void CardLook::paintPanel(Raster& raster, double scale, const RoundedRect& units, Colour top, Colour bottom, Colour edge)
{
    RoundedRect shape = inPixels(units, scale);
    raster.fill(shape, top, bottom);
    raster.stroke(shape, 1.2 * scale, edge);
}

Raster CardLook::tile(CardGroup group, int scale) const
{
    auto known = m_tiles.find({ group, scale });
    if (known != m_tiles.end())
        return known->second;
    constexpr int kSize = 51;
    Raster raster(kSize * scale, kSize * scale);
    TileColours colours = tileColours(group);
    double size = kSize;
    // A raised key: a darker rim below the face, which a finger presses into.
    RoundedRect rim { 1.5, 2.5, size - 3, size - 3.5, 8 };
    // The rim ends at 2.5 + 47.5 = 50 units and the face at 1 + 46.8 = 47.8, so 2.2 units of rim
    // show below the face.
    RoundedRect face { 1.5, 1, size - 3, size - 4.2, 8 };
    raster.shadow(inPixels(rim.moved(0, 0.6), scale), 1.6 * scale, Colour::hex(0x1b2f57, 0.25));
    raster.fill(inPixels(rim, scale), colours.rim);
    raster.fill(inPixels(face, scale), colours.top, colours.bottom);
    raster.stroke(inPixels(face, scale), 1.1 * scale, colours.edge);
    return m_tiles.emplace(std::make_pair(group, scale), std::move(raster)).first->second;
}

}
