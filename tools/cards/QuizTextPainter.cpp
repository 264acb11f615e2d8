/*
 * Paints card names and pronunciations as quiz pictures. Sizes and positions are in content units
 * multiplied by the scale, so each scale is laid out afresh rather than enlarged from another. The
 * name question is painted on the raster that CardLook::card() gives; the two choices start from
 * an empty one.
 */
#include "tools/cards/QuizTextPainter.h"

#include "tools/cards/CardLook.h"
#include "tools/cards/LatinText.h"
#include "tools/cards/PictureKind.h"

#include <algorithm>
#include <cmath>

namespace quillora::cards {

QuizTextPainter::QuizTextPainter(const CardFonts& fonts, const CardLook& look)
    : m_fonts(fonts)
    , m_look(look)
{
}

Raster QuizTextPainter::name(const CardEntry& card, int scale) const
{
    const PictureFormat& format = pictureFormat(PictureKind::QuizName);
    double s = scale;
    Raster raster = m_look.card(format.width, format.height, scale, 4, 14);
    // Two-word names go on two lines rather than shrink.
    GlyphMask text = LatinText::paragraph(m_fonts.latin(CardFonts::Latin::Bold), card.name, 27 * s, 124 * s, 112 * s, TextAlign::Centre);
    // 75 is the middle of the 150-unit side. At scale 2 a text 200 pixels wide starts at 150 - 100
    // = 50.
    raster.paint(text, static_cast<int>(std::lround(75 * s - text.width() / 2.0)), static_cast<int>(std::lround(75 * s - text.height() / 2.0)),
        CardLook::kTitle);
    return raster;
}

Raster QuizTextPainter::nameChoice(const CardEntry& card, int scale) const
{
    const PictureFormat& format = pictureFormat(PictureKind::QuizNameChoice);
    double s = scale;
    Raster raster(format.width * scale, format.height * scale);
    LatinText::paintLineCentred(raster, m_fonts.latin(CardFonts::Latin::Bold), card.name, 21 * s, 176 * s, 95 * s, 22 * s, CardLook::kTitle);
    return raster;
}

Raster QuizTextPainter::pronunciationChoice(const CardEntry& card, int scale) const
{
    const PictureFormat& format = pictureFormat(PictureKind::QuizPronunciationChoice);
    double s = scale;
    Raster raster(format.width * scale, format.height * scale);
    const std::string& text = card.pronunciation;
    // "a (as in father)" splits into "a" and " (as in father)"; the hint keeps its leading space,
    // which parts the two when drawn. Without " (" the whole text is the sound.
    size_t split = text.find(" (");
    std::string sound = text.substr(0, split);
    std::string hint = split == std::string::npos ? std::string() : text.substr(split);
    const Typeface& bold = m_fonts.latin(CardFonts::Latin::Bold);
    const Typeface& plain = m_fonts.latin(CardFonts::Latin::Regular);

    // One size for both parts, the largest at which together they fit.
    int size = static_cast<int>(std::lround(21 * s));
    // The hint is measured at 0.8 of the size, cut to a whole number: 21 gives 16. The loop ends
    // at 4 even if the text is still wider than 176 units.
    while (size > 4 && bold.measure(sound, size) + (hint.empty() ? 0 : plain.measure(hint, static_cast<int>(size * 0.8))) > 176 * s)
        --size;
    int hintSize = static_cast<int>(size * 0.8);
    int width = bold.measure(sound, size) + (hint.empty() ? 0 : plain.measure(hint, hintSize));
    // Centres the height of a capital on the middle of the 44-unit picture: an H 14 pixels tall at
    // scale 1 puts the baseline at 22 + 7 = 29.
    auto capital = bold.render("H", size).ink();
    double baseline = 22 * s + (capital ? capital->height() : size * 0.7) / 2;
    double left = 95 * s - width / 2.0;
    int soundWidth = LatinText::paintLineAt(raster, bold, sound, size, 176 * s, left, baseline, CardLook::kTitle);
    if (!hint.empty())
        LatinText::paintLineAt(raster, plain, hint, hintSize, 176 * s, left + soundWidth, baseline, CardLook::kLabel);
    return raster;
}

}
