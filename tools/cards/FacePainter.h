#pragma once

#include "tools/cards/CardEntry.h"
#include "tools/cards/CardFonts.h"
#include "tools/cards/CardLook.h"
#include "tools/cards/Lettering.h"
#include "tools/cards/Raster.h"
#include "tools/cards/Script.h"

namespace quillora::cards {

// The pictures that show a card's letter: its face in each script, the
// picture with all four scripts, its tile in the alphabet grid, and the
// letter as a quiz question and as a quiz answer.
class FacePainter {
public:
    FacePainter(const CardFonts& fonts, const Lettering& lettering, const CardLook& look);

    Raster face(const CardEntry& card, Script script, int scale) const;
    Raster viewAll(const CardEntry& card, int scale) const;
    Raster word(const CardEntry& card, int scale) const;
    Raster quizLetter(const CardEntry& card, int scale) const;
    // Drawn on nothing: the app centres it on an answer bar.
    Raster letterChoice(const CardEntry& card, int scale) const;

    // The few words under an ancient form that is not a letter of its own,
    // or empty: "no final form", "signs came later", "no dot yet".
    static std::string_view ancientCaption(const CardEntry& card);

private:
    void paintForm(Raster& raster, const CardEntry& card, Script script, double scale, double letterHeight,
        double maxWidth, double maxHeight, double centreX, double centreY) const;

    const CardFonts& m_fonts;
    const Lettering& m_lettering;
    const CardLook& m_look;
};

}
