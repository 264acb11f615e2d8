#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/sdl/PngFile.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace quillora::testing {
namespace {

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (a->format->format != b->format->format || a->w != b->w || a->h != b->h)
        return false;
    auto rowBytes = static_cast<std::size_t>(a->w * a->format->BytesPerPixel);
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch, rowBytes) != 0)
            return false;
    }
    return true;
}

sdl::SurfacePtr pattern(Uint32 format)
{
    sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 7, 5, SDL_BITSPERPIXEL(format), format));
    for (int y = 0; y < picture->h; ++y) {
        auto* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w * picture->format->BytesPerPixel; ++x)
            row[x] = static_cast<Uint8>((x + 3 * y) * 37);
    }
    return picture;
}

// The shipped pictures read as SDL_image reads them: the same pixels in the
// same form (three bytes a pixel without transparency, four with it), so
// textures and blending stay as they were. Screenshots read back as written.
TEST(PngFile, APictureReadsAsSdlImageReadsItAndAScreenshotReadsBackAsWritten)
{
    TempFolder folder;
    auto file = folder.path() / "picture.png";
    std::string error;
    for (Uint32 format : { SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGBA32 }) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        sdl::SurfacePtr picture = pattern(format);
        ASSERT_EQ(IMG_SavePNG(picture.get(), file.string().c_str()), 0);
        std::string bytes = fileBytes(file);
        sdl::SurfacePtr ours = sdl::decodePng(bytes, error);
        ASSERT_TRUE(ours) << error;
        sdl::SurfacePtr theirs(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
        ASSERT_TRUE(theirs);
        EXPECT_EQ(ours->format->format, format);
        EXPECT_TRUE(samePixels(ours.get(), theirs.get()));
    }

    sdl::SurfacePtr shot = pattern(SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(sdl::savePng(shot.get(), file.string(), error)) << error;
    sdl::SurfacePtr back = sdl::decodePng(fileBytes(file), error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(samePixels(back.get(), shot.get()));
}

TEST(PngFile, AFileThatIsNoPngOrIsCutShortIsLoggedOnceAndDrawsNothing)
{
    TempFolder resources;
    std::filesystem::create_directories(resources.path() / "Images");
    sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 24, SDL_PIXELFORMAT_RGB24));
    std::string error;
    ASSERT_TRUE(sdl::savePng(picture.get(), (resources.path() / "Images/whole.png").string(), error));
    std::string whole = fileBytes(resources.path() / "Images/whole.png");
    std::ofstream(resources.path() / "Images/cut.png", std::ios::binary) << whole.substr(0, whole.size() / 2);
    std::ofstream(resources.path() / "Images/text.png", std::ios::binary) << "not a picture at all";

    log::LogCapture captured;
    TestDriver driver({ .resources = resources.path() });
    for (const char* name : { "cut", "text" }) {
        driver.engine().overlayLayer().add<Image>(name, std::string("Images/") + name + ".png", Size { 20, 20 });
    }
    EXPECT_TRUE(driver.screenshot(resources.path() / "shot.png"));
    EXPECT_TRUE(driver.screenshot(resources.path() / "shot.png"));
    // Each line once, however often the picture is drawn.
    auto count = [&](std::string_view line) {
        std::size_t found = 0;
        for (auto at = captured.text().find(line); at != std::string::npos; at = captured.text().find(line, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("cannot decode image \"Images/cut.png\""), 1u);
    EXPECT_EQ(count("cannot decode image \"Images/text.png\": not a PNG file"), 1u);
}

// The bound lets every shipped picture through and refuses what would take
// more memory than any of them by far, by either side or by its bytes.
TEST(PngFile, APictureIsRefusedPastEitherSideOrItsBytesOfTheBound)
{
    struct Case {
        sdl::PixelSize size;
        bool refused;
    };
    const Case cases[] = {
        { { 2272, 1280 }, false }, // the largest shipped, a backdrop at four pixels a unit
        { { 8192, 2048 }, false }, // both sides and the bytes at the bound
        { { 8193, 1 }, true },
        { { 1, 8193 }, true },
        { { 8192, 2049 }, true }, // sides within, bytes past
        { { 30000, 30000 }, true },
        { { INT32_MAX, INT32_MAX }, true },
    };
    for (const Case& c : cases) {
        std::optional<std::string> why = sdl::refusedSize(c.size);
        EXPECT_EQ(why.has_value(), c.refused) << c.size.width << " x " << c.size.height;
        if (why) {
            EXPECT_NE(why->find(std::to_string(c.size.width) + " x " + std::to_string(c.size.height) + " pixels"), std::string::npos) << *why;
        }
    }
}

}
}
