// Draws every screen and popup as a learner sees them, headless, in every
// window shape of the places list (tests/driver/Places.h), each from a fresh
// app reached by taps; and for each shape a contact sheet: every place side by
// side, named under its picture.
//
//   build/tests/screenshots/quillora_screenshots docs        the pictures docs/ keeps, and the sheets
//   build/tests/screenshots/quillora_screenshots --all DIR   every place at every shape, and the sheets

#include "platform/sdl/PngFile.h"
#include "tests/driver/Places.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using quillora::testing::Place;
using quillora::testing::WindowShape;
namespace sdl = quillora::sdl;

// docs/ keeps every place at 16:9; on the iPad every place but the other
// scripts and the first two question kinds, which look as they do at 16:9; the
// home screen on the Galaxy Tab.
bool keptInDocs(const Place& place, const WindowShape& shape)
{
    const std::string name = place.name;
    const std::string tag = shape.tag;
    if (tag == "1136x640")
        return true;
    if (tag == "galaxytab-1280x800")
        return name == "home";
    if (tag != "ipad-1024x768")
        return false;
    static const char* const kSameAsWide[] = { "practiceWord-block", "practiceWord-cursive", "practiceWord-ancient",
        "practiceWord-viewAll", "practiceWord-detailsHidden", "quizWord-character", "quizWord-name" };
    return std::none_of(std::begin(kSameAsWide), std::end(kSameAsWide), [&](const char* same) { return name == same; });
}

// Every place of one shape, in rows of `kColumns`, each picture scaled to
// `kTileWidth` pixels with its name under it.
class ContactSheet {
public:
    static constexpr int kColumns = 6;
    static constexpr int kTileWidth = 320;
    static constexpr int kCaption = 22;
    static constexpr int kGap = 10;

    ContactSheet(const WindowShape& shape, int places, TTF_Font* font)
        : m_tileHeight(kTileWidth * shape.height / shape.width)
        , m_font(font)
    {
        const int rows = (places + kColumns - 1) / kColumns;
        m_sheet.reset(SDL_CreateRGBSurfaceWithFormat(0, kGap + kColumns * (kTileWidth + kGap),
            kGap + rows * (m_tileHeight + kCaption + kGap), 32, SDL_PIXELFORMAT_ARGB8888));
        if (m_sheet)
            SDL_FillRect(m_sheet.get(), nullptr, SDL_MapRGB(m_sheet->format, 250, 250, 250));
    }

    void add(SDL_Surface* picture, const char* name)
    {
        const int column = m_count % kColumns;
        const int row = m_count / kColumns;
        ++m_count;
        if (!m_sheet)
            return;
        SDL_Rect tile { kGap + column * (kTileWidth + kGap), kGap + row * (m_tileHeight + kCaption + kGap), kTileWidth, m_tileHeight };
        if (picture)
            SDL_BlitScaled(picture, nullptr, m_sheet.get(), &tile);
        if (!m_font)
            return;
        sdl::SurfacePtr caption(TTF_RenderUTF8_Blended(m_font, name, SDL_Color { 40, 40, 40, 255 }));
        if (!caption)
            return;
        SDL_Rect at { tile.x, tile.y + m_tileHeight + 2, std::min(caption->w, kTileWidth), caption->h };
        SDL_Rect from { 0, 0, at.w, at.h };
        SDL_BlitSurface(caption.get(), &from, m_sheet.get(), &at);
    }

    bool write(const std::filesystem::path& file)
    {
        std::string error;
        bool written = m_sheet && sdl::savePng(m_sheet.get(), file.string(), error);
        std::printf("%s %s %s\n", written ? "wrote" : "could not write", file.c_str(), error.c_str());
        return written;
    }

private:
    int m_tileHeight;
    TTF_Font* m_font;
    sdl::SurfacePtr m_sheet;
    int m_count = 0;
};

int drawShape(const WindowShape& shape, const std::filesystem::path& folder, bool all, TTF_Font* font)
{
    const auto& places = quillora::testing::everyPlace();
    ContactSheet sheet(shape, static_cast<int>(places.size()), font);
    int failures = 0;
    for (const Place& place : places) {
        quillora::testing::TestApp app(shape.options());
        sdl::SurfacePtr picture;
        if (place.reach(app))
            picture = app.capture();
        else
            std::printf("could not reach %s at %s\n", place.name, shape.tag);
        sheet.add(picture.get(), place.name);
        if (!picture) {
            ++failures;
            continue;
        }
        if (!all && !keptInDocs(place, shape))
            continue;
        const auto file = folder / (std::string(place.name) + "-" + shape.tag + ".png");
        std::string error;
        bool written = sdl::savePng(picture.get(), file.string(), error);
        std::printf("%s %s %s\n", written ? "wrote" : "could not write", file.c_str(), error.c_str());
        failures += written ? 0 : 1;
    }
    return failures + (sheet.write(folder / ("sheet-" + std::string(shape.tag) + ".png")) ? 0 : 1);
}

}

int main(int argc, char** argv)
{
    bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    std::filesystem::path folder = argc > (all ? 2 : 1) ? argv[all ? 2 : 1] : "docs";
    std::filesystem::create_directories(folder);
    // The captions take the app's own text face; without it the sheets go unnamed.
    quillora::testing::TestApp fonts;
    sdl::FontPtr font(TTF_OpenFont((fonts.resources() / "Fonts/NotoSerif-Condensed.ttf").c_str(), 14));
    if (!font)
        std::printf("no caption font: %s\n", TTF_GetError());
    int failures = 0;
    for (const WindowShape& shape : quillora::testing::everyShape())
        failures += drawShape(shape, folder, all, font.get());
    return failures;
}
