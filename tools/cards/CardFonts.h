#pragma once

#include "tools/cards/Outcome.h"
#include "tools/cards/Script.h"
#include "tools/cards/Typeface.h"

#include <array>
#include <filesystem>
#include <optional>

namespace quillora::cards {

// The Debian fonts the card pictures are drawn with, named in
// assets/card-fonts.tsv: one per script, the face whose vowel signs are laid
// on every script's letters, and the Latin faces of labels and notes.
class CardFonts {
public:
    enum class Latin { Regular, Bold, Italic };

    static Outcome<CardFonts> open(const std::filesystem::path& table);

    const Typeface& script(Script script) const { return *m_scripts[static_cast<size_t>(script)]; }
    // The vowel signs of scripts whose fonts have none (block, cursive) come from this face.
    const Typeface& signs() const { return *m_signs; }
    const Typeface& latin(Latin style) const { return *m_latin[static_cast<size_t>(style)]; }

private:
    CardFonts() = default;

    std::array<std::optional<Typeface>, 4> m_scripts;
    std::optional<Typeface> m_signs;
    std::array<std::optional<Typeface>, 3> m_latin;
};

}
