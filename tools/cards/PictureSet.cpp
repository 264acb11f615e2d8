/*
 * Routes each picture kind to the painter that draws it and saves the results as PNG files.
 * write() takes the cards in the id range through every format and scale, handing each combination
 * to paint() and saving the raster that comes back. The painters are all built from one CardLook,
 * which this class owns.
 */
#include "tools/cards/PictureSet.h"

namespace quillora::cards {

// m_look is declared before the painters so that it exists when they are given it; QuizTextPainter
// keeps a reference to it.
PictureSet::PictureSet(const CardFonts& fonts, const Lettering& lettering)
    : m_faces(fonts, lettering, m_look)
    , m_details(fonts, lettering, m_look)
    , m_quizText(fonts, m_look)
{
}

Raster PictureSet::paint(const CardEntry& card, PictureKind kind, int scale) const
{
    switch (kind) {
    case PictureKind::Book:
        return m_faces.face(card, Script::Book, scale);
    case PictureKind::Block:
        return m_faces.face(card, Script::Block, scale);
    case PictureKind::Cursive:
        return m_faces.face(card, Script::Cursive, scale);
    case PictureKind::Ancient:
        return m_faces.face(card, Script::Ancient, scale);
    case PictureKind::ViewAll:
        return m_faces.viewAll(card, scale);
    case PictureKind::Details:
        return m_details.paint(card, scale);
    case PictureKind::Word:
        return m_faces.word(card, scale);
    case PictureKind::QuizLetter:
        return m_faces.quizLetter(card, scale);
    case PictureKind::QuizLetterChoice:
        return m_faces.letterChoice(card, scale);
    case PictureKind::QuizName:
        return m_quizText.name(card, scale);
    case PictureKind::QuizNameChoice:
        return m_quizText.nameChoice(card, scale);
    case PictureKind::QuizPronunciationChoice:
        return m_quizText.pronunciationChoice(card, scale);
    }
    // Reached only by a value outside the enum, since each named kind returns above.
    return Raster(1, 1);
}

// One card gives 12 kinds times 4 scales, 48 files. The first failed save ends the run with its
// error and leaves the files already written; a range that matches no card succeeds with 0.
Outcome<int> PictureSet::write(const CardTable& cards, int firstId, int lastId, const std::filesystem::path& resourceDir) const
{
    int written = 0;
    for (const CardEntry& card : cards.cards()) {
        if (card.id < firstId || card.id > lastId)
            continue;
        for (const PictureFormat& format : kPictureFormats) {
            for (int scale : kPictureScales) {
                auto saved = paint(card, format.kind, scale).savePng(resourceDir / picturePath(format.kind, card.id, scale));
                if (!saved.ok())
                    return Outcome<int>::failure(saved.error());
                ++written;
            }
        }
    }
    return Outcome<int>::success(written);
}

}
