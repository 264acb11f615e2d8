/*
 * Opens a font through SDL_ttf and turns text into masks of ink or into pixel measurements. One
 * font handle serves all sizes, so its size is state the const methods share: render, measure and
 * ascent each set it before they ask the font for anything. Whether a glyph exists does not depend
 * on size, so hasGlyph skips that step.
 */
#include "tools/cards/Typeface.h"

#include <algorithm>

namespace quillora::cards {

namespace {

// Fonts are opened at this size and set to each text's size afterwards.
constexpr int kOpeningSize = 48;

}

Typeface::Typeface(FontPtr font, std::filesystem::path file)
    : m_font(std::move(font))
    , m_file(std::move(file))
{
}

Outcome<Typeface> Typeface::open(const std::filesystem::path& file, std::string script)
{
    FontPtr font(TTF_OpenFont(file.string().c_str(), kOpeningSize));
    if (!font)
        return Outcome<Typeface>::failure(file.string() + ": cannot open the font: " + TTF_GetError());
    // Letters are drawn large and their shapes matter more than crisp stems;
    // the Latin labels are small, and keep FreeType's light hinting.
    TTF_SetFontHinting(font.get(), script.empty() ? TTF_HINTING_LIGHT : TTF_HINTING_NONE);
    if (!script.empty()) {
        // Both settings stay with the font, so later renders and measurements are shaped the same
        // way. An SDL_ttf built without HarfBuzz refuses them, and the font then fails to open.
        if (TTF_SetFontDirection(font.get(), TTF_DIRECTION_RTL) != 0 || TTF_SetFontScriptName(font.get(), script.c_str()) != 0)
            return Outcome<Typeface>::failure(file.string() + ": SDL_ttf cannot shape " + script + " right to left: " + TTF_GetError());
    }
    return Outcome<Typeface>::success(Typeface(std::move(font), file));
}

void Typeface::setSize(int pixelSize) const
{
    TTF_SetFontSize(m_font.get(), std::max(pixelSize, 1));
}

GlyphMask Typeface::render(std::string_view utf8, int pixelSize, int wrapWidth, TextAlign align) const
{
    if (utf8.empty())
        return {};
    setSize(pixelSize);
    // SDL_ttf reads up to a terminating zero, which a string_view need not have.
    std::string text(utf8);
    SDL_Color white { 255, 255, 255, 255 };
    SurfacePtr surface;
    if (wrapWidth > 0) {
        TTF_SetFontWrappedAlign(m_font.get(), align == TextAlign::Centre ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(m_font.get(), text.c_str(), white, static_cast<Uint32>(wrapWidth)));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(m_font.get(), text.c_str(), white));
    }
    // A text SDL_ttf cannot draw gives the same empty mask as an empty text; the caller sees no
    // error.
    if (!surface)
        return {};
    return GlyphMask::fromSurface(*surface);
}

int Typeface::measure(std::string_view utf8, int pixelSize) const
{
    setSize(pixelSize);
    std::string text(utf8);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(m_font.get(), text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

bool Typeface::hasGlyph(char32_t c) const
{
    return TTF_GlyphIsProvided32(m_font.get(), static_cast<Uint32>(c)) != 0;
}

int Typeface::ascent(int pixelSize) const
{
    setSize(pixelSize);
    return TTF_FontAscent(m_font.get());
}

}
