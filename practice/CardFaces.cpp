/*
 * Copies the card texts from the database into an array with one slot per card id, then answers
 * lookups from that array alone.
 */
#include "practice/CardFaces.h"

#include "platform/core/Log.h"

#include <string_view>

namespace quillora {

namespace {

constexpr std::string_view kSelectFaces = "SELECT Id, Face FROM Faces";
constexpr std::string_view kSource = "cardFaces";

}

std::optional<CardFaces> CardFaces::read(Database& shipped)
{
    const auto rows = shipped.query(kSelectFaces);
    if (!rows)
        return std::nullopt;
    CardFaces faces;
    for (const Record& row : *rows) {
        const auto id = row.integer("Id");
        const auto face = row.text("Face");
        if (!id || *id < CardRecord::firstId || *id > CardRecord::lastId || !face || face->empty()) {
            log::debug(kSource, "a row of Faces names no card or holds no face; it is skipped");
            continue;
        }
        // Id 1 goes to slot 0 and id 40 to slot 39; the range check above keeps the index inside
        // the array. If an id occurs twice, the later row wins.
        faces.m_faces[static_cast<std::size_t>(*id - CardRecord::firstId)] = *face;
    }
    for (int id = CardRecord::firstId; id <= CardRecord::lastId; ++id) {
        if (!faces.m_faces[static_cast<std::size_t>(id - CardRecord::firstId)])
            log::debug(kSource, "card " + std::to_string(id) + " has no face in Faces");
    }
    return faces;
}

std::string CardFaces::of(int id) const
{
    // An id outside the range gets the same fallback as an empty slot: 41 gives "card 41".
    if (id >= CardRecord::firstId && id <= CardRecord::lastId) {
        if (const auto& face = m_faces[static_cast<std::size_t>(id - CardRecord::firstId)])
            return *face;
    }
    return "card " + std::to_string(id);
}

}
