#pragma once

#include "tools/cards/GlyphMask.h"
#include "tools/cards/Outcome.h"
#include "tools/cards/SdlSession.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quillora::cards {

enum class TextAlign { Left, Centre };

// One font file, opened once and set at whatever pixel size a text needs.
// Hebrew (and Phoenician) faces are shaped right to left by HarfBuzz inside
// SDL_ttf, which is what places the points of a pointed letter.
class Typeface {
public:
    // `script` is an ISO 15924 tag ("Hebr", "Phnx"); empty for Latin text.
    static Outcome<Typeface> open(const std::filesystem::path& file, std::string script);

    // The ink of a text at a pixel size; lines wrap at `wrapWidth` pixels when it is above 0.
    GlyphMask render(std::string_view utf8, int pixelSize, int wrapWidth = 0, TextAlign align = TextAlign::Left) const;
    // The advance width of a one-line text at a pixel size.
    int measure(std::string_view utf8, int pixelSize) const;
    // Whether the font draws a character itself rather than its "missing" box.
    bool hasGlyph(char32_t c) const;
    // The distance from the top of a line to its baseline.
    int ascent(int pixelSize) const;

    const std::filesystem::path& file() const { return m_file; }

private:
    Typeface(FontPtr font, std::filesystem::path file);
    void setSize(int pixelSize) const;

    FontPtr m_font;
    std::filesystem::path m_file;
};

}
