/*
 * Turns a card or a text into a Figure of a wanted letter height that fits a given room. card and
 * text pass a drawing function to fitted, which gets a pixel size from pixelSizeFor, draws, and
 * draws once more if the result is too big. Vowels go through sign, which takes the letter from
 * the script's face and the sign from a separate signs face, and joins them. Reference heights and
 * finished signs are cached inside const methods with no lock here, so one object should not be
 * shared between threads without one.
 */
#include "tools/cards/Lettering.h"

#include "tools/cards/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quillora::cards {

namespace {

// Letter heights are measured on a rendering this large, so that rounding
// does not show.
constexpr int kMeasuringSize = 200;

// The letter whose height sets a script's size: bet has neither ascender nor
// descender in any of the scripts.
std::string_view referenceLetter(Script script)
{
    return script == Script::Ancient ? "\xF0\x90\xA4\x81" /* 𐤁 */ : "\xD7\x91" /* ב */;
}

// The first and one past the last inked column of a row, if it has ink.
std::optional<std::pair<int, int>> inkSpan(const GlyphMask& mask, int row)
{
    // The limit of 0.5 takes in the solid strokes but not their soft edges. Gaps are spanned: ink
    // in columns 3 to 5 and 9 gives 3 and 10. A row outside the mask gives nothing.
    std::optional<std::pair<int, int>> span;
    for (int x = 0; x < mask.width(); ++x) {
        if (mask.atOrZero(x, row) < 0.5)
            continue;
        if (!span)
            span = std::make_pair(x, x + 1);
        span->second = x + 1;
    }
    return span;
}

}

Lettering::Lettering(const CardFonts& fonts)
    : m_fonts(fonts)
{
}

Script Lettering::drawnIn(const CardEntry& card, Script script)
{
    if (script == Script::Ancient && card.group() == CardGroup::Vowel && card.ancient.empty())
        return Script::Book;
    return script;
}

int Lettering::pixelSizeFor(Script script, double letterHeight) const
{
    auto known = m_referenceHeights.find(script);
    if (known == m_referenceHeights.end()) {
        auto ink = m_fonts.script(script).render(referenceLetter(script), kMeasuringSize).ink();
        double height = ink ? ink->height() : kMeasuringSize / 2.0;
        // Stored as height per pixel of font size. If bet is 120 high at 200 the ratio is 0.6, and
        // a letter height of 30 asks for 50 px.
        known = m_referenceHeights.emplace(script, height / kMeasuringSize).first;
    }
    return std::max(1, static_cast<int>(std::lround(letterHeight / known->second)));
}

// make may be called twice, so it must give the same drawing for a size, only larger or smaller.
// The second figure is not measured again.
template <typename Make>
Figure Lettering::fitted(Script script, double letterHeight, double maxWidth, double maxHeight, Make make) const
{
    int size = pixelSizeFor(script, letterHeight);
    Figure figure = make(size);
    auto box = figure.ink();
    if (!box)
        return figure;
    // The 1.0 keeps small figures from being enlarged. A size of 50 that draws 100 wide for a room
    // of 80 is redrawn at 40.
    double shrink = std::min({ 1.0, maxWidth / box->width(), maxHeight / box->height() });
    if (shrink < 1.0)
        figure = make(std::max(1, static_cast<int>(std::floor(size * shrink))));
    return figure;
}

Figure Lettering::card(const CardEntry& card, Script script, double letterHeight, double maxWidth, double maxHeight) const
{
    Script drawn = drawnIn(card, script);
    bool ancientLetter = script == Script::Ancient && !card.ancient.empty();
    return fitted(drawn, letterHeight, maxWidth, maxHeight, [&](int size) {
        // A vowel that has an ancient letter of its own is drawn as plain text in the Ancient
        // script; other vowels need a sign placed on a base letter.
        if (ancientLetter || card.group() != CardGroup::Vowel) {
            Figure figure;
            figure.add(m_fonts.script(drawn).render(ancientLetter ? card.ancient : card.face, size), 0, 0, Tone::Ink);
            return figure;
        }
        return sign(drawn, card.baseLetter(), card.marks(), size, card.baseIsFaint());
    });
}

Figure Lettering::text(Script script, std::string_view utf8, double letterHeight, double maxWidth, double maxHeight) const
{
    return fitted(script, letterHeight, maxWidth, maxHeight, [&](int size) {
        Figure figure;
        figure.add(m_fonts.script(script).render(utf8, size), 0, 0, Tone::Ink);
        return figure;
    });
}

Figure Lettering::sign(Script script, const std::u32string& base, const std::u32string& marks, int pixelSize, bool faintBase) const
{
    // The key holds every argument, since each one changes the figure. A new parameter belongs in
    // it too.
    auto key = std::make_tuple(script, base, marks, pixelSize, faintBase);
    if (auto known = m_signs.find(key); known != m_signs.end())
        return known->second;

    Tone baseTone = faintBase ? Tone::Faint : Tone::Ink;
    GlyphMask letter = m_fonts.script(script).render(Utf8::encode(base), pixelSize);
    auto letterInk = letter.ink();
    Figure figure;
    // Added at (0, 0), so the letter mask's coordinates are also the figure's, and x and y below
    // are worked out in them.
    figure.add(letter, 0, 0, baseTone);

    // The sign face draws the letter at the script letter's height, with and
    // without the sign; what the sign adds is the sign, and where it sits.
    const Typeface& signs = m_fonts.signs();
    auto signLetterInk = signs.render(Utf8::encode(base), pixelSize).ink();
    int signSize = pixelSize;
    // If the script's letter is 40 high and the signs face draws it 50 high at 60 px, the signs
    // are set at 48 px.
    if (letterInk && signLetterInk)
        signSize = std::max(1, static_cast<int>(std::lround(pixelSize * double(letterInk->height()) / signLetterInk->height())));
    GlyphMask bare = signs.render(Utf8::encode(base), signSize);
    GlyphMask pointed = signs.render(Utf8::encode(base + marks), signSize);
    // The sign may push the letter aside by as much as it enlarges the rendering, so the search
    // reaches that far and a little more: widths of 30 and 24 give 8 columns either way.
    auto [dx, dy] = pointed.bestOverlap(bare, std::abs(pointed.width() - bare.width()) + 2, std::abs(pointed.height() - bare.height()) + 1);
    GlyphMask mark = pointed.without(bare, dx, dy);
    auto markInk = mark.ink();
    auto bareInk = bare.ink();
    // Past this point the three boxes hold ink, so the divisions by their width and height cannot
    // be by zero. The bare figure is cached too, so the message comes once per key.
    if (!markInk || !bareInk || !letterInk) {
        std::fprintf(stderr, "quillora_cards: the signs face draws no sign for \"%s\" in %s script; the letter is shown bare\n",
            Utf8::encode(base + marks).c_str(), std::string(scriptLabel(script)).c_str());
        m_signs.emplace(key, figure);
        return figure;
    }
    // The bare letter's box moved into the coordinates of the pointed rendering, where the mark
    // was measured.
    InkBox from { bareInk->left + dx, bareInk->top + dy, bareInk->right + dx, bareInk->bottom + dy };
    const InkBox& to = *letterInk;
    // The mark keeps its place across the letter as a fraction. A centre at 25 over a letter from
    // 10 to 30 is 0.75; on a letter from 5 to 45 that is 35, so a mark 6 wide starts at 32.
    double across = (markInk->centreX() - from.left) / from.width();
    double x = to.left + across * to.width() - markInk->width() / 2.0;
    double scale = double(to.height()) / from.height();
    double y = 0;
    // A mark wholly below or above the letter keeps its gap, scaled to the script letter's height.
    if (markInk->top >= from.bottom)
        y = to.bottom + (markInk->top - from.bottom) * scale;
    else if (markInk->bottom <= from.top)
        y = to.top - (from.top - markInk->bottom) * scale - markInk->height();
    else {
        // Beside the letter (the dot of "וּ"): at the same height on it, and
        // as far from its ink on that row as in the sign face.
        double down = (markInk->centreY() - from.top) / from.height();
        y = to.top + down * to.height() - markInk->height() / 2.0;
        // The mark's middle row is in pointed coordinates, so dy is taken off to find the same row
        // in the bare letter.
        auto signRow = inkSpan(bare, static_cast<int>(std::lround(markInk->centreY())) - dy);
        auto letterRow = inkSpan(letter, static_cast<int>(std::lround(y + markInk->height() / 2.0)));
        // If either row has no ink, the x found from the fraction stands.
        if (signRow && letterRow) {
            bool leftOfLetter = markInk->centreX() < (signRow->first + dx + signRow->second + dx) / 2.0;
            if (leftOfLetter)
                x = letterRow->first - (signRow->first + dx - markInk->right) * scale - markInk->width();
            else
                x = letterRow->second + (markInk->left - signRow->second - dx) * scale;
        }
    }
    // Cropping to the ink makes x and y the corner of the mark itself. It is added as ink even
    // when its base is faint.
    figure.add(mark.cropped(*markInk), static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), Tone::Ink);
    m_signs.emplace(key, figure);
    return figure;
}

}
