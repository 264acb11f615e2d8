#pragma once

#include "tools/cards/Colour.h"
#include "tools/cards/GlyphMask.h"
#include "tools/cards/Raster.h"

#include <optional>
#include <vector>

namespace quillora::cards {

// How a part of a letter is coloured: the letter itself, or the faint carrier
// that only holds a vowel sign up.
enum class Tone { Ink, Faint };

// A letter as it is drawn: one or more masks placed relative to each other
// (a carrier and the sign on it), in pixels.
class Figure {
public:
    struct Layer {
        GlyphMask mask;
        int x = 0;
        int y = 0;
        Tone tone = Tone::Ink;
    };

    // Keeps only the ink of the mask, placed where that ink was at (x, y).
    void add(const GlyphMask& mask, int x, int y, Tone tone);

    const std::vector<Layer>& layers() const { return m_layers; }
    // The box around all of the figure's ink.
    std::optional<InkBox> ink() const;

    // Paints the figure with the middle of its ink at (centreX, centreY).
    void paintCentred(Raster& raster, double centreX, double centreY, Colour ink, Colour faint) const;

private:
    std::vector<Layer> m_layers;
};

}
