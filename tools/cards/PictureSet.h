#pragma once

#include "tools/cards/CardTable.h"
#include "tools/cards/DetailsPainter.h"
#include "tools/cards/FacePainter.h"
#include "tools/cards/Outcome.h"
#include "tools/cards/PictureKind.h"
#include "tools/cards/QuizTextPainter.h"

#include <filesystem>

namespace quillora::cards {

// Paints every picture of the cards, in each of its four scales, into the
// resource folder.
class PictureSet {
public:
    PictureSet(const CardFonts& fonts, const Lettering& lettering);

    // Paints the pictures of the cards whose ids lie in [firstId, lastId];
    // gives the number of files written.
    Outcome<int> write(const CardTable& cards, int firstId, int lastId, const std::filesystem::path& resourceDir) const;

    Raster paint(const CardEntry& card, PictureKind kind, int scale) const;

private:
    CardLook m_look;
    FacePainter m_faces;
    DetailsPainter m_details;
    QuizTextPainter m_quizText;
};

}
