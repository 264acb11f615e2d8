#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Rectangle.h"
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

// A picture whose edges each have a colour of their own, and its corners
// another, so a screenshot tells which of its pixels fill a bar.
constexpr Uint32 kInside = 0xFF808080u;
constexpr Uint32 kTopRow = 0xFF0000FFu;
constexpr Uint32 kBottomRow = 0xFFFFFF00u;
constexpr Uint32 kLeftColumn = 0xFFFF0000u;
constexpr Uint32 kRightColumn = 0xFF00FF00u;
constexpr Uint32 kTopLeft = 0xFFFF00FFu;
constexpr Uint32 kBottomRight = 0xFFFF8000u;
constexpr Uint32 kBlack = 0xFF000000u;
constexpr Uint32 kFill = 0xFF2040C0u;

struct Probe {
    int x = 0;
    int y = 0;
    Uint32 colour = 0;
};

struct BarCase {
    const char* what;
    int windowWidth = 0;
    int windowHeight = 0;
    // What covers the drawing area: the picture, or a fill.
    bool picture = true;
    bool extendsToWindow = true;
    // Where the box's top stands, in content units (a screen sliding in).
    float top = 0;
    std::vector<Probe> probes;
};

// The drawing area is 568 x 320 pixels at one pixel per unit. In a 568 x 480
// window it has bars of 80 pixels above and below (rows 0..79 and 400..479);
// in an 800 x 320 one, bars of 116 pixels beside it (columns 0..115 and 684..799).
const BarCase kBarCases[] = {
    { "a backdrop's top and bottom rows fill the bars above and below it, its corner pixels their corners", 568, 480, true, true, 0,
        { { 284, 0, kTopRow }, { 284, 79, kTopRow }, { 284, 80, kTopRow }, { 284, 200, kInside }, { 284, 399, kBottomRow },
            { 284, 400, kBottomRow }, { 284, 479, kBottomRow }, { 0, 0, kTopLeft }, { 567, 479, kBottomRight } } },
    { "a backdrop's outermost columns fill the bars beside it", 800, 320, true, true, 0,
        { { 0, 160, kLeftColumn }, { 115, 160, kLeftColumn }, { 116, 160, kLeftColumn }, { 400, 160, kInside },
            { 683, 160, kRightColumn }, { 684, 160, kRightColumn }, { 799, 160, kRightColumn }, { 0, 0, kTopLeft },
            { 799, 319, kBottomRight } } },
    { "a picture that is no backdrop leaves the bars black", 568, 480, true, false, 0,
        { { 284, 40, kBlack }, { 284, 440, kBlack }, { 284, 80, kTopRow } } },
    { "a backdrop whose top is inside the area carries only the sides on the edge", 800, 320, true, true, 100,
        { { 60, 50, kBlack }, { 400, 50, kBlack }, { 60, 250, kLeftColumn }, { 740, 250, kRightColumn }, { 0, 100, kTopLeft } } },
    { "a backdrop fill covers the bars", 568, 480, false, true, 0, { { 284, 0, kFill }, { 0, 479, kFill }, { 284, 200, kFill } } },
    { "a fill that is no backdrop leaves the bars black", 568, 480, false, false, 0, { { 284, 0, kBlack }, { 284, 200, kFill } } },
};

TEST_F(DrawingTest, BarsBesideTheDrawingAreaCarryOnlyWhatReachesOutToTheWindow)
{
    sdl::SurfacePtr edges(SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(edges);
    const std::pair<SDL_Rect, Uint32> parts[] = { { { 0, 0, 20, 10 }, kInside }, { { 0, 0, 20, 1 }, kTopRow },
        { { 0, 9, 20, 1 }, kBottomRow }, { { 0, 0, 1, 10 }, kLeftColumn }, { { 19, 0, 1, 10 }, kRightColumn },
        { { 0, 0, 1, 1 }, kTopLeft }, { { 19, 9, 1, 1 }, kBottomRight } };
    for (const auto& [rect, colour] : parts)
        SDL_FillRect(edges.get(), &rect, colour);
    ASSERT_EQ(IMG_SavePNG(edges.get(), (folder / "Images/edges.png").string().c_str()), 0);

    for (const BarCase& bars : kBarCases) {
        SCOPED_TRACE(bars.what);
        TestDriver driver({ .screenWidth = 568, .screenHeight = 320, .windowWidth = bars.windowWidth,
            .windowHeight = bars.windowHeight, .resources = folder });
        Size area = driver.engine().contentSize();
        Group& layer = driver.engine().overlayLayer();
        DisplayObject* backdrop = nullptr;
        if (bars.picture) {
            auto& image = layer.add<Image>("backdrop", "Images/edges.png", area);
            image.setExtendsToWindow(bars.extendsToWindow);
            backdrop = &image;
        } else {
            auto& fill = layer.add<Rectangle>("backdrop", area, Color { 0x20, 0x40, 0xC0, 255 });
            fill.setExtendsToWindow(bars.extendsToWindow);
            backdrop = &fill;
        }
        backdrop->setY(bars.top);

        auto shot = folder / "bars.png";
        ASSERT_TRUE(driver.screenshot(shot));
        for (const Probe& probe : bars.probes)
            EXPECT_EQ(pixelAt(shot, probe.x, probe.y), probe.colour) << "at (" << probe.x << ", " << probe.y << ")";
    }
}

}
}
