#pragma once

#include "tools/cards/CardEntry.h"
#include "tools/cards/CardFonts.h"
#include "tools/cards/Figure.h"
#include "tools/cards/Script.h"

#include <map>
#include <string>
#include <string_view>

namespace quillora::cards {

// Turns what a card shows into figures in each script. Letters come straight
// from the script's font. A vowel sign is laid on its letter: where the
// script's font has no points of its own (block, cursive), the sign is taken
// from the signs face, rendered on the same letter, and put in the same place
// relative to the script's letter: under it, over it or beside it.
class Lettering {
public:
    explicit Lettering(const CardFonts& fonts);

    // The script whose font a card's form in `script` is drawn with: the
    // ancient script had no vowel signs, so a sign without an ancient letter
    // is shown in book script.
    static Script drawnIn(const CardEntry& card, Script script);

    // The card's form in a script, its reference letter (bet) `letterHeight`
    // pixels tall, made smaller when it would not fit in the box given.
    Figure card(const CardEntry& card, Script script, double letterHeight, double maxWidth, double maxHeight) const;
    // Any Hebrew text in a script's font, in ink, sized in the same way.
    Figure text(Script script, std::string_view utf8, double letterHeight, double maxWidth, double maxHeight) const;

    // A sign on a letter at a pixel size.
    Figure sign(Script script, const std::u32string& base, const std::u32string& marks, int pixelSize, bool faintBase) const;

private:
    int pixelSizeFor(Script script, double letterHeight) const;
    template <typename Make>
    Figure fitted(Script script, double letterHeight, double maxWidth, double maxHeight, Make make) const;

    const CardFonts& m_fonts;
    mutable std::map<Script, double> m_referenceHeights;
    mutable std::map<std::tuple<Script, std::u32string, std::u32string, int, bool>, Figure> m_signs;
};

}
