// A picture that cannot be drawn at the size the screen's density wants (it
// claims dimensions past the bound, or its bytes are no picture) is passed
// over as a missing one is: another size is drawn and the log says why.

#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/sdl/PngFile.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace quillora::testing {
namespace {

constexpr Color kPlain { 255, 0, 0 };
constexpr Color kTwice { 0, 255, 0 };
constexpr Color kThrice { 0, 0, 255 };
constexpr Color kNothing { 0, 0, 0 };

// One colour a size, so the drawn pixels say which size was drawn; each is
// 50 units across at its own density.
void writeSquare(const std::filesystem::path& file, int factor, Color colour)
{
    sdl::SurfacePtr square(SDL_CreateRGBSurfaceWithFormat(0, 50 * factor, 50 * factor, 24, SDL_PIXELFORMAT_RGB24));
    ASSERT_TRUE(square);
    SDL_FillRect(square.get(), nullptr, SDL_MapRGB(square->format, colour.r, colour.g, colour.b));
    std::string error;
    ASSERT_TRUE(sdl::savePng(square.get(), file.string(), error)) << error;
}

std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string bigEndian(std::uint32_t value)
{
    return { static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value) };
}

std::string chunk(const std::string& type, const std::string& data)
{
    return bigEndian(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A well-formed PNG header, its checksum right, that claims a picture of the
// given size, and the start of its pixels: a decoder that believes the header
// makes room for them all before it finds that they never follow.
void writeHeaderOnly(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height)
{
    std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    std::string pixelsBegin("\x78\x9c\x62\x60", 4);
    std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", header) << chunk("IDAT", pixelsBegin)
                                          << chunk("IEND", "");
}

void writeGarbage(const std::filesystem::path& file)
{
    std::ofstream(file, std::ios::binary) << "this is no picture, whatever its name says";
}

void writeCutShort(const std::filesystem::path& file, int factor, Color colour)
{
    writeSquare(file, factor, colour);
    std::ifstream in(file, std::ios::binary);
    std::string whole { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    in.close();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
}

enum class Kind { Absent, Fine, Huge, HugeWidth, TooManyBytes, Garbage, CutShort };

struct Case {
    const char* what;
    // The plain file, "@2x" and "@3x".
    std::array<Kind, 3> files;
    Color drawn;
    const char* logged;
};

void writeVariant(const std::filesystem::path& file, Kind kind, int factor, Color colour)
{
    switch (kind) {
    case Kind::Absent:
        return;
    case Kind::Fine:
        return writeSquare(file, factor, colour);
    case Kind::Huge:
        return writeHeaderOnly(file, 30000, 30000);
    case Kind::HugeWidth:
        return writeHeaderOnly(file, 30000, 1);
    case Kind::TooManyBytes:
        return writeHeaderOnly(file, 8000, 8000);
    case Kind::Garbage:
        return writeGarbage(file);
    case Kind::CutShort:
        return writeCutShort(file, factor, colour);
    }
}

std::vector<Case> unusableVariants()
{
    using enum Kind;
    return {
        { "@3x claims 30000 x 30000 pixels", { Fine, Fine, Huge }, kTwice,
            "cannot decode image \"Images/logo@3x.png\": its header gives 30000 x 30000 pixels, past the largest picture decoded" },
        { "@3x claims a side past the bound", { Fine, Fine, HugeWidth }, kTwice, "\"Images/logo@3x.png\": its header gives 30000 x 1 pixels" },
        { "@3x claims more bytes than the bound", { Fine, Fine, TooManyBytes }, kTwice, "\"Images/logo@3x.png\": its header gives 8000 x 8000 pixels" },
        { "@3x is no picture", { Fine, Absent, Garbage }, kPlain, "cannot decode image \"Images/logo@3x.png\": not a PNG file" },
        { "@3x is cut short", { Fine, Fine, CutShort }, kTwice, "cannot decode image \"Images/logo@3x.png\"" },
        // The plain file gives the picture's size to the layout; a larger one does when it is refused.
        { "the plain file claims 30000 x 30000 pixels", { Huge, Absent, Fine }, kThrice, "\"Images/logo.png\": its header gives 30000 x 30000 pixels" },
        { "no size can be drawn", { Garbage, Absent, Huge }, kNothing, "image not drawn: \"Images/logo.png\" (no variant of it that ships can be drawn)" },
    };
}

void writeCase(const std::filesystem::path& folder, const Case& c)
{
    const Color colours[] = { kPlain, kTwice, kThrice };
    std::filesystem::create_directories(folder / "Images");
    for (int factor = 1; factor <= 3; ++factor) {
        std::string name = factor == 1 ? "logo.png" : "logo@" + std::to_string(factor) + "x.png";
        writeVariant(folder / "Images" / name, c.files[factor - 1], factor, colours[factor - 1]);
    }
}

// How many times a text stands in another.
std::size_t occurrences(const std::string& text, const std::string& needle)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

TEST(PictureFallback, AVariantThatCannotBeDrawnIsPassedOverForAnotherSizeWithALineInTheLog)
{
    for (const Case& c : unusableVariants()) {
        SCOPED_TRACE(c.what);
        TempFolder resources;
        writeCase(resources.path(), c);

        log::LogCapture captured;
        // 1136 x 640 pixels on a 568 x 320 area: two pixels a unit. Drawn at
        // half as large again as its 50 units, 150 pixels, so "@3x" is wanted.
        TestDriver driver({ .resources = resources.path() });
        Image& logo = driver.engine().overlayLayer().add<Image>("logo", "Images/logo.png");
        logo.setPosition(100, 50);
        logo.setScale(1.5f);
        Snapshot shot = driver.snapshot();
        ASSERT_FALSE(shot.pixels.empty());
        EXPECT_EQ(shot.at({ 125, 75 }), c.drawn);
        Size laidOut = c.drawn == kNothing ? Size {} : Size { 50, 50 };
        EXPECT_EQ(driver.find("overlay/logo")->size(), laidOut);
        EXPECT_TRUE(captured.contains(c.logged)) << captured.text();
    }
}

TEST(PictureFallback, APictureAskedForAheadThatCannotBeDrawnIsLoggedOnceAndFallsBackAsOnDemand)
{
    std::vector<Case> cases = unusableVariants();
    cases.push_back({ "no variant ships", { Kind::Absent, Kind::Absent, Kind::Absent }, kNothing, "image not found: \"Images/logo.png\"" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder resources;
        writeCase(resources.path(), c);

        log::LogCapture captured;
        TestDriver driver({ .resources = resources.path() });
        // Asked for at the size it is then drawn at, 150 pixels, and decoded
        // by the worker before it is drawn.
        const PictureAhead ahead[] = { { "Images/logo.png", Size { 75, 75 } } };
        driver.engine().stage().assets().prefetch(ahead);
        driver.waitForPictures();
        Image& logo = driver.engine().overlayLayer().add<Image>("logo", "Images/logo.png");
        logo.setPosition(100, 50);
        logo.setScale(1.5f);
        Snapshot shot = driver.snapshot();
        EXPECT_EQ(shot.at({ 125, 75 }), c.drawn);
        // A second drawing finds the same and says nothing more.
        EXPECT_EQ(driver.snapshot().at({ 125, 75 }), c.drawn);
        EXPECT_EQ(occurrences(captured.text(), c.logged), 1u) << captured.text();
    }
}

}
}
