/*
 * Collects the masks that make up one letter and paints them as a unit. Each added mask is trimmed
 * to its ink, and its position is corrected so the ink stays where the caller put it. The joint
 * box of the layers then serves both for fitting and for centring.
 */
#include "tools/cards/Figure.h"

#include <algorithm>
#include <cmath>

namespace quillora::cards {

void Figure::add(const GlyphMask& mask, int x, int y, Tone tone)
{
    auto box = mask.ink();
    if (!box)
        return;
    // One pixel more on each side keeps the faintest edge of the anti-aliasing.
    InkBox kept { box->left - 1, box->top - 1, box->right + 1, box->bottom + 1 };
    // Cropping moves the mask's origin, so the position moves with it: ink starting at column 3 of
    // a mask added at x = 5 is kept from column 2, placed at 7, and still starts at 8.
    m_layers.push_back(Layer { mask.cropped(kept), x + kept.left, y + kept.top, tone });
}

std::optional<InkBox> Figure::ink() const
{
    if (m_layers.empty())
        return std::nullopt;
    // Layers include their one-pixel margin, so ink 10 pixels wide gives a box of 12; the centre
    // is unchanged.
    InkBox box { m_layers[0].x, m_layers[0].y, m_layers[0].x, m_layers[0].y };
    for (const auto& layer : m_layers) {
        box.left = std::min(box.left, layer.x);
        box.top = std::min(box.top, layer.y);
        box.right = std::max(box.right, layer.x + layer.mask.width());
        box.bottom = std::max(box.bottom, layer.y + layer.mask.height());
    }
    return box;
}

void Figure::paintCentred(Raster& raster, double centreX, double centreY, Colour ink, Colour faint) const
{
    auto box = this->ink();
    if (!box)
        return;
    // The shift is rounded once for the whole figure, so carrier and sign keep their exact
    // distance.
    int originX = static_cast<int>(std::lround(centreX - box->centreX()));
    int originY = static_cast<int>(std::lround(centreY - box->centreY()));
    // The faint carrier goes down first, so the sign is never dimmed by it.
    for (Tone pass : { Tone::Faint, Tone::Ink }) {
        for (const auto& layer : m_layers) {
            if (layer.tone == pass)
                raster.paint(layer.mask, originX + layer.x, originY + layer.y, pass == Tone::Ink ? ink : faint);
        }
    }
}

}
