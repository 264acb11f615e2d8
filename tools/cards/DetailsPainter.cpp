/*
 * Paints a card's details picture from top to bottom: its name in Latin and Hebrew letters, a row
 * per reading, the note, and its form in each script. paint takes a copy of the shared backdrop
 * and draws on it what belongs to this card. The readings must be painted before the note, as the
 * place where their rows end decides how much room the note has. The layout is in units, and the
 * factor `s` turns them into pixels.
 */
#include "tools/cards/DetailsPainter.h"

#include "tools/cards/CardLook.h"
#include "tools/cards/LatinText.h"
#include "tools/cards/PictureKind.h"

#include <cmath>

namespace quillora::cards {

namespace {

// Heights in units, top to bottom.
constexpr double kNameCentre = 14;
constexpr double kHebrewCentre = 34;
constexpr double kRuleY = 48;
constexpr double kRowsTop = 51;
constexpr double kRowHeight = 17;
constexpr double kFormsTop = 139;
constexpr double kFormsHeight = 36;

constexpr double kFormWidth = 33;
constexpr double kFormGap = 1.8;

// The left edge of the place of the i-th script's form.
double formLeft(int i)
{
    // Four forms and three gaps take 137.4 units, centred on 75: the first starts at 6.3, the next
    // at 41.1, and the last ends at 143.7.
    return 75 - (4 * kFormWidth + 3 * kFormGap) / 2 + i * (kFormWidth + kFormGap);
}

// Rounds to the nearest pixel where a plain cast would cut off: 12.6 becomes 13.
int px(double value) { return static_cast<int>(std::lround(value)); }

}

DetailsPainter::DetailsPainter(const CardFonts& fonts, const Lettering& lettering, const CardLook& look)
    : m_fonts(fonts)
    , m_lettering(lettering)
    , m_look(look)
{
}

Raster DetailsPainter::paint(const CardEntry& card, int scale) const
{
    const PictureFormat& format = pictureFormat(PictureKind::Details);
    double s = scale;
    // The lambda runs just once per scale and its result serves every card, so nothing that
    // depends on `card` may be painted in it.
    Raster raster = m_look.backdrop("details", scale, [&] {
        Raster backdrop = m_look.card(format.width, format.height, scale, 2.5, 10);
        backdrop.fill(RoundedRect { 14 * s, kRuleY * s, 122 * s, 0.8 * s, 0 }, CardLook::kRule);
        for (int i = 0; i < 4; ++i)
            CardLook::paintPanel(backdrop, s, { formLeft(i), kFormsTop, kFormWidth, kFormsHeight, 5 }, CardLook::kCellTop, CardLook::kCellBottom, CardLook::kRule);
        return backdrop;
    });

    LatinText::paintLineCentred(raster, m_fonts.latin(CardFonts::Latin::Bold), card.name, 15 * s, 136 * s, 75 * s, kNameCentre * s,
        CardLook::kTitle);
    Figure hebrewName = m_lettering.text(Script::Book, card.hebrewName, 11.5 * s, 130 * s, 22 * s);
    hebrewName.paintCentred(raster, 75 * s, kHebrewCentre * s, CardLook::kTitle, CardLook::kFaint);

    double rowsEnd = paintReadings(raster, card, s, kRowsTop);
    if (!card.note.empty()) {
        // Leaves 2 units below the rows and 3 above the forms. Three readings end at 51 + 3 * 17 =
        // 102, which leaves 136 - 104 = 32 units.
        double room = kFormsTop - 3 - (rowsEnd + 2);
        GlyphMask note = LatinText::paragraph(m_fonts.latin(CardFonts::Latin::Italic), card.note, 9.5 * s, 132 * s, room * s, TextAlign::Centre);
        // The note's height is in pixels already, so only the units are multiplied by `s` before
        // the note is centred in its room.
        double top = (rowsEnd + 2) * s + (room * s - note.height()) / 2;
        raster.paint(note, px(75 * s - note.width() / 2.0), px(top), CardLook::kNote);
    }
    paintForms(raster, card, s, kFormsTop);
    return raster;
}

// Gives where the rows end, in units.
double DetailsPainter::paintReadings(Raster& raster, const CardEntry& card, double s, double top) const
{
    const Typeface& bold = m_fonts.latin(CardFonts::Latin::Bold);
    const Typeface& italic = m_fonts.latin(CardFonts::Latin::Italic);
    double y = top;
    for (const SoundRow& row : card.sounds) {
        double centre = y + kRowHeight / 2;
        Figure glyph = m_lettering.text(Script::Book, row.glyph, 11.5 * s, 30 * s, 16 * s);
        glyph.paintCentred(raster, 27 * s, centre * s, CardLook::kInk, CardLook::kFaint);
        // Sound and hint share this baseline, so they stand on one line despite their different
        // sizes.
        double baseline = (centre + 4) * s;
        int soundWidth = LatinText::paintLineAt(raster, bold, row.sound, 12.5 * s, 40 * s, 48 * s, baseline, CardLook::kTitle);
        if (!row.hint.empty()) {
            // soundWidth is in pixels, so it is not scaled again. At scale 1 a sound 10 pixels
            // wide puts the hint at 62.5 and leaves it 78.5 up to the right limit of 141.
            double left = 48 * s + soundWidth + 4.5 * s;
            LatinText::paintLineAt(raster, italic, row.hint, 9.5 * s, 141 * s - left, left, baseline, CardLook::kNote);
        }
        y += kRowHeight;
    }
    return y;
}

void DetailsPainter::paintForms(Raster& raster, const CardEntry& card, double s, double top) const
{
    // The order of kScripts decides which place a script gets. The backdrop has four panels at the
    // same formLeft positions, so a change in the number of scripts must be made there and in
    // formLeft too.
    for (size_t i = 0; i < kScripts.size(); ++i) {
        Script script = kScripts[i];
        double centreX = formLeft(static_cast<int>(i)) + kFormWidth / 2;
        bool none = Lettering::drawnIn(card, script) != script;
        if (none) {
            // The ancient script had no vowel signs: an empty place says so.
            LatinText::paintLineCentred(raster, m_fonts.latin(CardFonts::Latin::Regular), "none", 8 * s, 30 * s, centreX * s,
                (top + 14) * s, CardLook::kNote);
        } else {
            // A vowel sign on its carrier needs a larger letter to be seen.
            double letterHeight = card.group() == CardGroup::Vowel && card.baseIsFaint() ? 12.5 : 10;
            Figure form = m_lettering.card(card, script, letterHeight * s, 29 * s, 23 * s);
            form.paintCentred(raster, centreX * s, (top + 14) * s, CardLook::kInk, CardLook::kFaint);
        }
        LatinText::paintLineCentred(raster, m_fonts.latin(CardFonts::Latin::Bold), scriptLabel(script), 7 * s, 31 * s, centreX * s,
            (top + 30) * s, CardLook::kLabel);
    }
}

}
