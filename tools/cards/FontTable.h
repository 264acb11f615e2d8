#pragma once

#include "tools/cards/Outcome.h"
#include "tools/cards/TsvTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillora::cards {

// The fonts the app names and the free fonts shipped for them, read from
// assets/fonts.tsv. Several names may share one shipped file.
class FontTable {
public:
    struct Entry {
        std::string name;         // as the app asks for it: "AdobeHebrew-Bold"
        std::string file;         // shipped as "Fonts/" + file
        std::filesystem::path source;
        std::string licence;      // "OFL-1.1", "GPL-2 with font exception"
        std::vector<std::filesystem::path> licenceTexts;
    };

    static constexpr const char* kFontFolder = "Fonts/";
    static constexpr const char* kLicenceFolder = "Fonts/licenses/";
    // The table the engine reads at start: name as asked <TAB> shipped file.
    static constexpr const char* kEngineTable = "Fonts/fonts.tsv";

    static Outcome<FontTable> read(const std::filesystem::path& file);
    static Outcome<FontTable> fromTsv(const TsvTable& tsv);

    const std::vector<Entry>& entries() const { return m_entries; }

    // Copies every shipped font and its licence texts into the resource
    // folder and writes the engine's table. The first name of the table is
    // the one the engine falls back on.
    Status ship(const std::filesystem::path& resourceDir) const;

private:
    std::vector<Entry> m_entries;
};

}
