// The window resized, or put full screen on a display of another shape, after
// the app started: the drawing area keeps the shape it started with and is
// fitted into the window, and the bars beside it carry on the screen's
// background (and what else spans the screen, such as a top bar) without a
// seam, instead of showing black.

#include "platform/core/ContentArea.h"
#include "platform/sdl/SdlHandles.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"
#include "ui/ModalPopup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace quillora::testing {
namespace {

// A screenshot's pixels, as 0xAARRGGBB.
class Picture {
public:
    explicit Picture(const std::filesystem::path& png)
    {
        sdl::SurfacePtr loaded(IMG_Load(png.string().c_str()));
        if (loaded)
            m_pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    bool isLoaded() const { return m_pixels != nullptr; }
    int width() const { return m_pixels->w; }
    int height() const { return m_pixels->h; }
    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(m_pixels->pixels)[y * (m_pixels->pitch / 4) + x]; }

private:
    sdl::SurfacePtr m_pixels;
};

// Where the drawing area's pixels lie in the window, as the canvas places a
// picture that covers it: on whole pixels, the fractions cut off.
struct AreaPixels {
    int left = 0;
    int top = 0;
    int right = 0; // one past the last column
    int bottom = 0; // one past the last row
};

AreaPixels areaIn(Size content, int windowWidth, int windowHeight)
{
    Viewport fitted = Viewport::fit(content, windowWidth, windowHeight);
    int left = static_cast<int>(fitted.offsetX);
    int top = static_cast<int>(fitted.offsetY);
    return { left, top, left + static_cast<int>(content.width * fitted.scale), top + static_cast<int>(content.height * fitted.scale) };
}

std::string hex(Uint32 pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", pixel);
    return text;
}

// A picture that lies partly outside the window (a screen sliding in) is cut
// to the window before it is scaled, which may take its neighbouring row of
// pixels for an edge row; a step of a gradient, which no eye sees as a seam.
bool alike(Uint32 a, Uint32 b)
{
    constexpr int kTolerance = 3;
    for (int shift = 0; shift < 24; shift += 8) {
        int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > kTolerance || difference < -kTolerance)
            return false;
    }
    return true;
}

// Every pixel of the bars against the area's outermost pixel beside it: the
// one in its column for the bars above and below, in its row for those at the
// sides. Gives a description of the first that differs, or of a black bar
// pixel, or nothing when the bars carry the area's edges on.
std::optional<std::string> barsThatBreakOff(const Picture& shot, const AreaPixels& area)
{
    constexpr Uint32 kBlack = 0xFF000000u;
    auto check = [&](int x, int y, int edgeX, int edgeY) -> std::optional<std::string> {
        Uint32 bar = shot.at(x, y);
        Uint32 edge = shot.at(edgeX, edgeY);
        if (bar == kBlack || !alike(bar, edge))
            return "the bar's pixel at (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + hex(bar) + ", the area's edge at ("
                + std::to_string(edgeX) + ", " + std::to_string(edgeY) + ") is " + hex(edge);
        return std::nullopt;
    };
    for (int x = area.left; x < area.right; ++x) {
        for (int y = 0; y < area.top; ++y) {
            if (auto broken = check(x, y, x, area.top))
                return broken;
        }
        for (int y = area.bottom; y < shot.height(); ++y) {
            if (auto broken = check(x, y, x, area.bottom - 1))
                return broken;
        }
    }
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = 0; x < area.left; ++x) {
            if (auto broken = check(x, y, area.left, y))
                return broken;
        }
        for (int x = area.right; x < shot.width(); ++x) {
            if (auto broken = check(x, y, area.right - 1, y))
                return broken;
        }
    }
    return std::nullopt;
}

struct Shape {
    const char* name;
    int screenWidth;
    int screenHeight;
    int windowWidth;
    int windowHeight;
};

// Started at 16:9 and then 4:3: bars above and below. Started at 4:3 and then
// 16:9: bars at the sides.
constexpr Shape kLetterbox { "letterbox", 1136, 640, 1024, 768 };
constexpr Shape kPillarbox { "pillarbox", 1024, 768, 1136, 640 };

DriverOptions optionsFor(const Shape& shape)
{
    return { .screenWidth = shape.screenWidth, .screenHeight = shape.screenHeight, .windowWidth = shape.windowWidth,
        .windowHeight = shape.windowHeight };
}

struct BarsCase {
    const char* what;
    Shape shape;
    std::function<void(TestApp&)> reach;
};

void toHome(TestApp& app)
{
    app.skipSplash();
}

void toTheAlphabet(TestApp& app)
{
    app.skipSplash();
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/theAlephbet"));
    ASSERT_EQ(app.scene(), "theAlephbetScene");
}

// Half way through the slide from the practice settings up to the flash
// cards: each screen carries its own sides out beside it as it moves.
void intoTheFlashCardsHalfWay(TestApp& app)
{
    app.skipSplash();
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/practice"));
    ASSERT_TRUE(app.tap("practiceSetting/start"));
    app.advance(75);
    ASSERT_TRUE(app.engine().scenes().isTransitioning());
}

TEST(WindowBars, TheBarsBesideTheDrawingAreaCarryTheScreensEdgesOnWithoutASeam)
{
    const BarsCase cases[] = {
        { "the home screen: its background and its menu column", kLetterbox, toHome },
        { "the home screen: its background and its menu column", kPillarbox, toHome },
        { "the alphabet: its background and its top bar", kLetterbox, toTheAlphabet },
        { "the alphabet: its background and its top bar", kPillarbox, toTheAlphabet },
        { "a slide between two screens", kPillarbox, intoTheFlashCardsHalfWay },
    };
    TempFolder folder;
    for (const BarsCase& bars : cases) {
        SCOPED_TRACE(std::string(bars.what) + ", " + bars.shape.name);
        const Shape& shape = bars.shape;
        TestApp app(optionsFor(shape));
        bars.reach(app);
        if (::testing::Test::HasFatalFailure())
            return;

        auto file = folder.path() / (std::string(shape.name) + ".png");
        ASSERT_TRUE(app.screenshot(file));
        Picture shot(file);
        ASSERT_TRUE(shot.isLoaded());
        ASSERT_EQ(shot.width(), shape.windowWidth);
        AreaPixels area = areaIn(app.engine().contentSize(), shape.windowWidth, shape.windowHeight);
        // The shape leaves bars of a good size on the sides it names.
        ASSERT_GT(area.top + area.left, 50);
        EXPECT_EQ(barsThatBreakOff(shot, area), std::nullopt);
    }
}

// A popup's dimmer dims the bars as it dims the screen: every bar pixel is
// what it was before the popup, darkened by the dimmer's opacity.
TEST(WindowBars, APopupsDimmerCoversTheBarsToo)
{
    TestApp app(optionsFor(kLetterbox));
    app.skipSplash();
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    ASSERT_TRUE(app.tap("quizSetting/start"));
    app.advance(500);
    TempFolder folder;
    ASSERT_TRUE(app.screenshot(folder.path() / "quiz.png"));
    ASSERT_TRUE(app.tap("quizWord/menu"));
    app.advance(500);
    ASSERT_TRUE(app.isShown("quizWord/quitPopup/dim"));
    ASSERT_TRUE(app.screenshot(folder.path() / "popup.png"));

    Picture before(folder.path() / "quiz.png");
    Picture dimmed(folder.path() / "popup.png");
    ASSERT_TRUE(before.isLoaded() && dimmed.isLoaded());
    AreaPixels area = areaIn(app.engine().contentSize(), kLetterbox.windowWidth, kLetterbox.windowHeight);
    auto darkened = [](Uint32 pixel) {
        Uint32 result = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            auto channel = static_cast<float>((pixel >> shift) & 0xFF) * (1 - ModalPopup::kDimOpacity);
            result |= static_cast<Uint32>(channel) << shift;
        }
        return result;
    };
    int black = 0;
    int undimmed = 0;
    for (int x = area.left; x < area.right; ++x) {
        for (int y : { 0, area.top - 1, area.bottom, kLetterbox.windowHeight - 1 }) {
            black += before.at(x, y) == 0xFF000000u ? 1 : 0;
            undimmed += alike(dimmed.at(x, y), darkened(before.at(x, y))) ? 0 : 1;
        }
    }
    const int barPixels = 4 * (area.right - area.left);
    EXPECT_EQ(black, 0) << "of " << barPixels << " bar pixels before the popup";
    EXPECT_EQ(undimmed, 0) << "of " << barPixels << " bar pixels";
}

}
}
