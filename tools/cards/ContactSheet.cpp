/*
 * Lays out a sheet with a row per card: id, name and pronunciation as text, then five pictures
 * loaded from PNG files. Sizes are in pixels, and places follow from the label width, header, cell
 * and gap. The first picture that fails to load ends the work with its error, so no partly filled
 * sheet is returned.
 */
#include "tools/cards/ContactSheet.h"

#include "tools/cards/CardLook.h"
#include "tools/cards/LatinText.h"
#include "tools/cards/PictureKind.h"

#include <array>

namespace quillora::cards {

namespace {

constexpr int kLabelWidth = 130;
constexpr int kGap = 4;
constexpr int kHeader = 30;
// The "@2x" file is drawn at 400 pixels for 200 units: shrunk by 4 it fills a cell.
constexpr int kSourceScale = 2;
// Tied to kCell: the shrunk picture is pasted without being given a size, so both must change
// together.
constexpr int kShrink = 4;

// Headings are matched to these kinds by index, so both lists need the same order and length.
constexpr std::array kColumns = { PictureKind::Book, PictureKind::Block, PictureKind::Cursive, PictureKind::Ancient, PictureKind::ViewAll };
constexpr std::array<std::string_view, 5> kHeadings = { "Book", "Block", "Cursive", "Ancient", "View all" };

}

Outcome<Raster> ContactSheet::make(const CardTable& cards, const CardFonts& fonts, const std::filesystem::path& resourceDir)
{
    // Five columns give 130 + 5 * 104 + 4 = 654 pixels.
    int width = kLabelWidth + static_cast<int>(kColumns.size()) * (kCell + kGap) + kGap;
    int rows = static_cast<int>(cards.cards().size());
    Raster sheet(width, kHeader + rows * (kCell + kGap) + kGap);
    sheet.fill(RoundedRect { 0, 0, static_cast<double>(sheet.width()), static_cast<double>(sheet.height()), 0 }, Colour::hex(0xe4ecf7));
    const Typeface& bold = fonts.latin(CardFonts::Latin::Bold);
    const Typeface& plain = fonts.latin(CardFonts::Latin::Regular);
    for (size_t c = 0; c < kColumns.size(); ++c) {
        double centre = kLabelWidth + static_cast<double>(c) * (kCell + kGap) + kCell / 2.0;
        LatinText::paintLineCentred(sheet, bold, kHeadings[c], 14, kCell, centre, kHeader / 2.0, CardLook::kTitle);
    }
    for (int r = 0; r < rows; ++r) {
        const CardEntry& card = cards.cards()[static_cast<size_t>(r)];
        int top = kHeader + r * (kCell + kGap);
        LatinText::paintLineAt(sheet, bold, std::to_string(card.id), 15, 30, 8, top + kCell / 2.0 - 4, CardLook::kLabel);
        // The text starts at 38 and may take 130 - 42 = 88 pixels, ending at 126, short of the
        // first picture at 130.
        LatinText::paintLineAt(sheet, plain, card.name, 14, kLabelWidth - 42, 38, top + kCell / 2.0 - 4, CardLook::kInk);
        LatinText::paintLineAt(sheet, plain, card.pronunciation, 11, kLabelWidth - 42, 38, top + kCell / 2.0 + 14, CardLook::kNote);
        for (size_t c = 0; c < kColumns.size(); ++c) {
            auto picture = Raster::loadPng(resourceDir / picturePath(kColumns[c], card.id, kSourceScale));
            if (!picture.ok())
                return Outcome<Raster>::failure(picture.error());
            sheet.paint(picture.value().shrunk(kShrink), kLabelWidth + static_cast<int>(c) * (kCell + kGap), top);
        }
    }
    return Outcome<Raster>::success(std::move(sheet));
}

}
