#pragma once

#include "data/Record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// One row of the Cards table as the practice deck holds it: the card's id and
// the asset paths of its pictures. The fields bear the names the app has
// always used for them; only `Details` differs from its column, DetailWord.
struct CardRecord {
    // Card ids: 1-22 the letters, 23-35 the vowel signs, 36-40 the final forms.
    static constexpr int firstId = 1;
    static constexpr int lastId = 40;

    int Id = 0;
    std::string Book;
    std::string Block;
    std::string Cursive;
    std::string Ancient;
    std::string ViewAll;
    std::string Details;

    // The row as a card; nothing when its Id is not a card id. A picture column
    // that is missing or not text gives an empty path.
    [[nodiscard]] static std::optional<CardRecord> fromRow(const Record& row);

    // The columns whose picture path is empty, for the debug log.
    std::vector<std::string_view> columnsWithoutPicture() const;
};

}
