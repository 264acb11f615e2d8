#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/sdl/SdlHandles.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

// A resource folder of the test's own, with one picture shipped in two variants
// of different colours, so a screenshot tells which one was drawn.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("quillora-drawing-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Images");
        writePng(folder / "Images/tile.png", 10, 10, 0xFF0000FFu);   // blue plain file
        writePng(folder / "Images/tile@3x.png", 30, 30, 0xFF00FF00u); // green @3x
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static void writePng(const std::filesystem::path& file, int w, int h, Uint32 argb)
    {
        sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface);
        SDL_FillRect(surface.get(), nullptr, argb);
        ASSERT_EQ(IMG_SavePNG(surface.get(), file.string().c_str()), 0);
    }

    static Uint32 pixelAt(const std::filesystem::path& png, int x, int y)
    {
        sdl::SurfacePtr loaded(IMG_Load(png.string().c_str()));
        EXPECT_TRUE(loaded);
        if (!loaded)
            return 0;
        sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        return static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
    }

    std::filesystem::path folder;
};

TEST_F(DrawingTest, AScreenshotDrawsTheVariantThatSuitsTheDensityAtTheImagesOwnSize)
{
    // 1136 x 640 pixels on a 568 x 320 area: two pixels per unit, so "@3x" is wanted.
    TestDriver driver({ .resources = folder });
    auto& tile = driver.engine().overlayLayer().add<Image>("tile", "Images/tile.png");
    tile.setPosition(100, 50);
    EXPECT_EQ(tile.size(), (Size { 10, 10 }));

    auto shot = folder / "shot.png";
    ASSERT_TRUE(driver.screenshot(shot));
    EXPECT_EQ(pixelAt(shot, 210, 110), 0xFF00FF00u); // inside: 100..110 units are 200..220 pixels
    EXPECT_EQ(pixelAt(shot, 225, 110), 0xFF000000u); // outside: the black behind every screen

    // Below 1.5 pixels per unit the plain file is drawn.
    TestDriver small({ .screenWidth = 568, .screenHeight = 320, .resources = folder });
    small.engine().overlayLayer().add<Image>("tile", "Images/tile.png").setPosition(100, 50);
    ASSERT_TRUE(small.screenshot(shot));
    EXPECT_EQ(pixelAt(shot, 105, 55), 0xFF0000FFu);
}

TEST_F(DrawingTest, AMissingImageIsLoggedAndDrawsNothing)
{
    log::LogCapture captured;
    TestDriver driver({ .resources = folder });
    auto& missing = driver.engine().overlayLayer().add<Image>("missing", "Images/none.png");
    EXPECT_EQ(missing.size(), (Size { 0, 0 }));
    EXPECT_TRUE(driver.screenshot(folder / "shot.png"));
    EXPECT_TRUE(captured.contains("image not found: \"Images/none.png\""));
}

TEST_F(DrawingTest, AMissingStretchedImageIsLoggedOnceWithItsPath)
{
    log::LogCapture captured;
    TestDriver driver({ .resources = folder });
    // Stretched into a box, the picture is never asked for its own size.
    driver.engine().overlayLayer().add<Image>("missing", "Images/gone.png", Size { 40, 30 });
    EXPECT_TRUE(driver.screenshot(folder / "first.png"));
    EXPECT_TRUE(driver.screenshot(folder / "second.png"));
    const std::string line = "image not found: \"Images/gone.png\"";
    const auto first = captured.text().find(line);
    ASSERT_NE(first, std::string::npos) << captured.text();
    EXPECT_EQ(captured.text().find(line, first + 1), std::string::npos) << "logged once, in\n" << captured.text();
}

}
}
