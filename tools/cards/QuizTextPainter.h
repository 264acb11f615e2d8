#pragma once

#include "tools/cards/CardEntry.h"
#include "tools/cards/CardFonts.h"
#include "tools/cards/CardLook.h"
#include "tools/cards/Raster.h"

namespace quillora::cards {

// The quiz pictures that are words: a card's name as the question of the name
// quiz, and its name and its pronunciation as answer choices. The choices are
// drawn on nothing, to be centred on an answer bar.
class QuizTextPainter {
public:
    QuizTextPainter(const CardFonts& fonts, const CardLook& look);

    Raster name(const CardEntry& card, int scale) const;
    Raster nameChoice(const CardEntry& card, int scale) const;
    // "a (as in father)": the sound in bold, the hint after it in plain type.
    Raster pronunciationChoice(const CardEntry& card, int scale) const;

private:
    const CardFonts& m_fonts;
    const CardLook& m_look;
};

}
