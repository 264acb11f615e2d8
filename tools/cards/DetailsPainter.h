#pragma once

#include "tools/cards/CardEntry.h"
#include "tools/cards/CardFonts.h"
#include "tools/cards/CardLook.h"
#include "tools/cards/Lettering.h"
#include "tools/cards/Raster.h"

namespace quillora::cards {

// The details picture beside a flash card. From the top: the card's name in
// Latin and in Hebrew letters; each way it is read, with its form, its sound
// and a hint ("בּ  b  as in boy"); a sentence that teaches; and its forms in
// the four scripts.
class DetailsPainter {
public:
    DetailsPainter(const CardFonts& fonts, const Lettering& lettering, const CardLook& look);

    Raster paint(const CardEntry& card, int scale) const;

private:
    double paintReadings(Raster& raster, const CardEntry& card, double scale, double top) const;
    void paintForms(Raster& raster, const CardEntry& card, double scale, double top) const;

    const CardFonts& m_fonts;
    const Lettering& m_lettering;
    const CardLook& m_look;
};

}
