/*
 * Converts a database row into a card and reports which pictures it lacks, both driven by one
 * table that pairs columns with fields.
 */
#include "practice/CardRecord.h"

#include <utility>

namespace quillora {

namespace {

struct PictureColumn {
    std::string_view column;
    std::string CardRecord::*field;
};

// A picture field missing from this table would be neither filled nor reported. Its order is also
// the order of columnsWithoutPicture().
constexpr PictureColumn pictureColumns[] = {
    {"Book", &CardRecord::Book},       {"Block", &CardRecord::Block},     {"Cursive", &CardRecord::Cursive},
    {"Ancient", &CardRecord::Ancient}, {"ViewAll", &CardRecord::ViewAll}, {"DetailWord", &CardRecord::Details},
};

}

std::optional<CardRecord> CardRecord::fromRow(const Record& row)
{
    const std::optional<std::int64_t> id = row.integer("Id");
    // Checked as 64 bits, so the narrowing to int below cannot change the id.
    if (!id || *id < firstId || *id > lastId)
        return std::nullopt;
    CardRecord card;
    card.Id = static_cast<int>(*id);
    for (const PictureColumn& picture : pictureColumns)
        card.*picture.field = row.text(picture.column).value_or("");
    return card;
}

std::vector<std::string_view> CardRecord::columnsWithoutPicture() const
{
    std::vector<std::string_view> columns;
    for (const PictureColumn& picture : pictureColumns) {
        if ((this->*picture.field).empty())
            columns.push_back(picture.column);
    }
    return columns;
}

}
