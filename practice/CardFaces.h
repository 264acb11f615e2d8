#pragma once

#include "data/Database.h"
#include "practice/CardRecord.h"

#include <array>
#include <optional>
#include <string>

namespace quillora {

// The Hebrew text each card shows, for the pages that name cards in words
// ("ר chosen for ד"): a letter as itself, a vowel sign on the dotted circle
// that stands for its carrier. Read once from the Faces table of the shipped
// file.
class CardFaces {
public:
    // Every face the file holds; a card whose row is missing or holds no text
    // has none (logged). Nothing when the table cannot be read (logged by the
    // database).
    [[nodiscard]] static std::optional<CardFaces> read(Database& shipped);

    // The face of card `id`, or, for a card without one, "card <id>" so that a
    // line that names it still reads.
    std::string of(int id) const;

private:
    std::array<std::optional<std::string>, CardRecord::lastId> m_faces;
};

}
