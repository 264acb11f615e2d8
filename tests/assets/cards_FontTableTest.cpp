// The shipped fonts: every font the app names has a free font in its place,
// with the Latin letters the screens set in it, and shipping them writes the
// engine's table and the licences.

#include "cards_TableEdit.h"

#include "tools/cards/FontTable.h"
#include "tools/cards/SdlSession.h"
#include "tools/cards/Typeface.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <unistd.h>

namespace quillora::cards::testing {
namespace {

// Every font name the screens ask for.
const char* const kNamedFonts[] = {
    "AdobeCaslonPro-Bold.ttf", "AdobeCaslonPro-Regular.ttf", "AdobeCaslonPro-BoldItalic.ttf", "AdobeHebrew-Regular.ttf",
    "AdobeHebrew-Regular", "Adobe Hebrew", "AdobeHebrew-Bold", "Ancient Hebrew",
};

// Opens the free font shipped for each named font, for Latin text, and hands
// it to `check` with a label naming both.
void forEachNamedFace(const std::function<void(const std::string& label, const Typeface& face)>& check)
{
    auto session = SdlSession::start();
    ASSERT_TRUE(session.ok()) << session.error();
    auto table = FontTable::read(assetsDir() / "fonts.tsv");
    ASSERT_TRUE(table.ok()) << table.error();
    const auto& entries = table.value().entries();
    for (const char* name : kNamedFonts) {
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const FontTable::Entry& e) { return e.name == name; });
        ASSERT_NE(entry, entries.end()) << "no font ships for \"" << name << "\"";
        auto face = Typeface::open(entry->source, "");
        ASSERT_TRUE(face.ok()) << face.error();
        check(entry->file + " (\"" + name + "\")", face.value());
    }
}

TEST(ShippedFonts, EveryNamedFontHasAFreeFontWithLatinLetters)
{
    forEachNamedFace([](const std::string& label, const Typeface& face) {
        for (char32_t c = 0x20; c <= 0x7E; ++c)
            EXPECT_TRUE(face.hasGlyph(c)) << label << " has no '" << static_cast<char>(c) << "'";
    });
}

// A lower-case s sits on the x-height like an x; a long s (read as an f)
// rises to the ascender and may fall below the baseline.
TEST(ShippedFonts, EveryNamedFontDrawsAShortS)
{
    constexpr int kSize = 96;
    forEachNamedFace([](const std::string& label, const Typeface& face) {
        auto s = face.render("s", kSize).ink();
        auto x = face.render("x", kSize).ink();
        ASSERT_TRUE(s && x) << label << " draws no ink for s or x";
        // Room for the overshoot of a round letter.
        int slack = x->height() / 8;
        EXPECT_GE(s->top, x->top - slack) << label << " draws s taller than x: a long s";
        EXPECT_LE(s->bottom, x->bottom + slack) << label << " draws s below the baseline";
    });
}

TEST(ShippedFonts, ShippingWritesTheFontsTheirLicencesAndTheEngineTable)
{
    auto table = FontTable::read(assetsDir() / "fonts.tsv");
    ASSERT_TRUE(table.ok()) << table.error();
    auto dir = std::filesystem::temp_directory_path() / ("quillora-fonts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto shipped = table.value().ship(dir);
    ASSERT_TRUE(shipped.ok()) << shipped.error();

    std::map<std::string, std::string> engine;
    std::istringstream lines(readText(dir / FontTable::kEngineTable));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << "no tab in \"" << line << "\"";
        engine[line.substr(0, tab)] = line.substr(tab + 1);
    }
    for (const auto& entry : table.value().entries()) {
        EXPECT_EQ(engine[entry.name], entry.file);
        auto font = dir / FontTable::kFontFolder / entry.file;
        ASSERT_TRUE(std::filesystem::exists(font)) << font;
        EXPECT_EQ(std::filesystem::file_size(font), std::filesystem::file_size(entry.source));
        std::string licence = readText(dir / FontTable::kLicenceFolder / (std::filesystem::path(entry.file).stem().string() + ".txt"));
        for (const auto& text : entry.licenceTexts)
            EXPECT_NE(licence.find(readText(text)), std::string::npos) << entry.file << " lacks the licence text " << text;
    }
    std::filesystem::remove_all(dir);
}

}
}
