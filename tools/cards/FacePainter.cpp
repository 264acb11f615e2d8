/*
 * Paints a card's letter as pictures by choosing a background, a letter height and a room for each
 * kind, then handing the form to paintForm. Layout numbers are in unscaled picture units and are
 * multiplied by the scale just before drawing, so one set of numbers serves any scale. paintForm
 * asks Lettering for a Figure that fits the room and centres its ink on the given point. The face
 * and the four-script picture also set Latin text, and leave room for it under the form.
 */
#include "tools/cards/FacePainter.h"

#include "tools/cards/CardLook.h"
#include "tools/cards/LatinText.h"
#include "tools/cards/PictureKind.h"

#include <cmath>

namespace quillora::cards {

namespace {

// A raster of the kind's size with no card or tile painted under the letter.
Raster blank(PictureKind kind, int scale)
{
    const PictureFormat& format = pictureFormat(kind);
    return Raster(format.width * scale, format.height * scale);
}

// The four places of the all-scripts picture, in the order of kScripts.
constexpr double kCells[4][2] = { { 10, 10 }, { 102, 10 }, { 10, 102 }, { 102, 102 } };
// Cells start at 10 and 102, so with this size a gap of 4 units lies between them (10 + 88 = 98).
constexpr double kCellSize = 88;

}

// Fonts, lettering and look are kept as references, so they must outlive the painter.
FacePainter::FacePainter(const CardFonts& fonts, const Lettering& lettering, const CardLook& look)
    : m_fonts(fonts)
    , m_lettering(lettering)
    , m_look(look)
{
}

std::string_view FacePainter::ancientCaption(const CardEntry& card)
{
    // Finals are tested first and get this caption whatever their ancient form is.
    if (card.group() == CardGroup::Final)
        return "no final form";
    // A vowel with no ancient form is drawn as a Book sign; one that has a form is drawn with that
    // ancient letter, which lacks the dot.
    if (card.group() == CardGroup::Vowel)
        return card.ancient.empty() ? "signs came later" : "no dot yet";
    return "";
}

// A form that the ancient script did not have is drawn in the label colour,
// so it does not pass for an ancient letter.
void FacePainter::paintForm(Raster& raster, const CardEntry& card, Script script, double scale, double letterHeight,
    double maxWidth, double maxHeight, double centreX, double centreY) const
{
    Figure figure = m_lettering.card(card, script, letterHeight * scale, maxWidth * scale, maxHeight * scale);
    // True just for a vowel without an ancient form asked for in the Ancient script, where drawnIn
    // answers Book.
    bool borrowed = Lettering::drawnIn(card, script) != script;
    figure.paintCentred(raster, centreX * scale, centreY * scale, borrowed ? CardLook::kLabel : CardLook::kInk,
        CardLook::kFaint);
}

Raster FacePainter::face(const CardEntry& card, Script script, int scale) const
{
    const PictureFormat& format = pictureFormat(faceKind(script));
    Raster raster = m_look.card(format.width, format.height, scale, 5, 18);
    double s = scale;
    std::string_view note = script == Script::Ancient ? std::string_view(card.ancientNote) : std::string_view();
    if (note.empty()) {
        paintForm(raster, card, script, s, 84, 150, 150, 100, 100);
        return raster;
    }
    // The note says what the ancient script had instead, under the form.
    GlyphMask text = LatinText::paragraph(m_fonts.latin(CardFonts::Latin::Italic), note, 12 * s, 164 * s, 40 * s, TextAlign::Centre);
    // The note's bottom stands at 188 units, so a longer note starts higher and leaves the form
    // less room.
    double noteTop = 188 * s - text.height();
    // The form is centred between 12 units and the note's top, with 5 units spare at each end. At
    // scale 1 a note 28 high gives a top of 160, a height limit of 138 and a centre of 86, so the
    // form stays within 17 to 155.
    paintForm(raster, card, script, s, 66, 140, noteTop / s - 22, 100, (noteTop / s + 12) / 2);
    raster.paint(text, static_cast<int>(std::lround(100 * s - text.width() / 2.0)), static_cast<int>(std::lround(noteTop)), CardLook::kNote);
    return raster;
}

Raster FacePainter::viewAll(const CardEntry& card, int scale) const
{
    const PictureFormat& format = pictureFormat(PictureKind::ViewAll);
    double s = scale;
    // The lambda draws from the format and the scale alone; whatever depends on the card is
    // painted after it.
    Raster raster = m_look.backdrop("viewAll", scale, [&] {
        Raster backdrop = m_look.card(format.width, format.height, scale, 3, 14);
        for (const auto& cell : kCells)
            CardLook::paintPanel(backdrop, s, { cell[0], cell[1], kCellSize, kCellSize, 9 }, CardLook::kCellTop, CardLook::kCellBottom, CardLook::kRule);
        return backdrop;
    });
    // The index serves both arrays, so kScripts may not outgrow the four rows of kCells.
    for (size_t i = 0; i < kScripts.size(); ++i) {
        Script script = kScripts[i];
        double x = kCells[i][0];
        double y = kCells[i][1];
        std::string_view caption = script == Script::Ancient ? ancientCaption(card) : std::string_view();
        paintForm(raster, card, script, s, 32, 72, 54, x + 44, y + 35);
        const Typeface& bold = m_fonts.latin(CardFonts::Latin::Bold);
        if (caption.empty()) {
            LatinText::paintLineCentred(raster, bold, scriptLabel(script), 11 * s, 80 * s, (x + 44) * s, (y + 75) * s, CardLook::kLabel);
        } else {
            // With a caption below it, the label moves up from 75 to 70 and shrinks from 11 to 10,
            // so two lines share the strip under the form.
            LatinText::paintLineCentred(raster, bold, scriptLabel(script), 10 * s, 80 * s, (x + 44) * s, (y + 70) * s, CardLook::kLabel);
            LatinText::paintLineCentred(raster, m_fonts.latin(CardFonts::Latin::Italic), caption, 8.5 * s, 80 * s, (x + 44) * s,
                (y + 80) * s, CardLook::kNote);
        }
    }
    return raster;
}

Raster FacePainter::word(const CardEntry& card, int scale) const
{
    Raster raster = m_look.tile(card.group(), scale);
    double s = scale;
    // A vowel sign is small beside its letter; the tile gives it more room.
    double letterHeight = card.group() == CardGroup::Vowel ? 24 : 20;
    paintForm(raster, card, Script::Book, s, letterHeight, 38, 36, 25.5, 23.5);
    return raster;
}

Raster FacePainter::quizLetter(const CardEntry& card, int scale) const
{
    const PictureFormat& format = pictureFormat(PictureKind::QuizLetter);
    Raster raster = m_look.card(format.width, format.height, scale, 4, 14);
    double s = scale;
    paintForm(raster, card, Script::Book, s, 62, 118, 118, 75, 75);
    return raster;
}

Raster FacePainter::letterChoice(const CardEntry& card, int scale) const
{
    Raster raster = blank(PictureKind::QuizLetterChoice, scale);
    double letterHeight = card.group() == CardGroup::Vowel ? 28 : 25;
    paintForm(raster, card, Script::Book, scale, letterHeight, 170, 42, 95, 22);
    return raster;
}

}
