/*
 * Loads the table of fonts and puts the typeface of each row into the slot for its role. The first
 * problem ends the read, be it an unreadable table, a missing column, a font that does not open or
 * an unknown role. An object is handed out only once all eight slots are filled, which is why the
 * accessors can dereference their optionals without a check.
 */
#include "tools/cards/CardFonts.h"

#include "tools/cards/TsvTable.h"

#include <string_view>

namespace quillora::cards {

Outcome<CardFonts> CardFonts::open(const std::filesystem::path& table)
{
    auto tsv = TsvTable::read(table);
    if (!tsv.ok())
        return Outcome<CardFonts>::failure(tsv.error());
    auto roleColumn = tsv.value().column("role");
    auto fileColumn = tsv.value().column("file");
    auto scriptColumn = tsv.value().column("script");
    if (!roleColumn || !fileColumn || !scriptColumn)
        return Outcome<CardFonts>::failure(table.string() + ": needs the columns \"role\", \"file\" and \"script\"");

    CardFonts fonts;
    for (const auto& row : tsv.value().rows()) {
        const std::string& role = row.cells[*roleColumn];
        std::string script = row.cells[*scriptColumn] == "-" ? std::string() : row.cells[*scriptColumn];
        auto face = Typeface::open(row.cells[*fileColumn], script);
        if (!face.ok())
            return Outcome<CardFonts>::failure(tsv.value().where(row.line, face.error()));
        // The indexes must follow the numeric order of the enums, as the accessors cast Script and
        // Latin to an index: Bold is 1, so "latin_bold" goes to m_latin[1].
        std::optional<Typeface>* slot = role == "book" ? &fonts.m_scripts[0]
            : role == "block"                          ? &fonts.m_scripts[1]
            : role == "cursive"                        ? &fonts.m_scripts[2]
            : role == "ancient"                        ? &fonts.m_scripts[3]
            : role == "signs"                          ? &fonts.m_signs
            : role == "latin"                          ? &fonts.m_latin[0]
            : role == "latin_bold"                     ? &fonts.m_latin[1]
            : role == "latin_italic"                   ? &fonts.m_latin[2]
                                                       : nullptr;
        if (!slot)
            return Outcome<CardFonts>::failure(tsv.value().where(row.line, "unknown role \"" + role + "\""));
        // A role given twice is no error: emplace replaces the earlier typeface, so the last row
        // wins.
        slot->emplace(std::move(face).value());
    }
    // A new role needs an entry here as well as in the chain above, or its absence would go
    // unnoticed.
    const std::pair<std::string_view, bool> needed[] = {
        { "book", fonts.m_scripts[0].has_value() }, { "block", fonts.m_scripts[1].has_value() },
        { "cursive", fonts.m_scripts[2].has_value() }, { "ancient", fonts.m_scripts[3].has_value() },
        { "signs", fonts.m_signs.has_value() }, { "latin", fonts.m_latin[0].has_value() },
        { "latin_bold", fonts.m_latin[1].has_value() }, { "latin_italic", fonts.m_latin[2].has_value() },
    };
    for (const auto& [role, present] : needed) {
        if (!present)
            return Outcome<CardFonts>::failure(table.string() + ": no font for the role \"" + std::string(role) + "\"");
    }
    return Outcome<CardFonts>::success(std::move(fonts));
}

}
