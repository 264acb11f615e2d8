#pragma once

#include "tools/cards/CardFonts.h"
#include "tools/cards/CardTable.h"
#include "tools/cards/Outcome.h"
#include "tools/cards/Raster.h"

#include <filesystem>

namespace quillora::cards {

// One picture of every card as built: a row per card with its id and name,
// then its book, block, cursive and ancient faces and its all-scripts
// picture, each shrunk to a cell of 100 pixels. It is read from the resource
// folder, so it shows what ships.
class ContactSheet {
public:
    static constexpr int kCell = 100;

    static Outcome<Raster> make(const CardTable& cards, const CardFonts& fonts, const std::filesystem::path& resourceDir);
};

}
