// The window's canvas keeps what it draws as textures; these tests hold it to
// its bounds and to drawing the same pixels however it keeps them.

#include "platform/core/ContentArea.h"
#include "platform/core/Image.h"
#include "platform/core/Text.h"
#include "platform/sdl/SdlCanvas.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quillora::testing {
namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

void writePicture(const std::filesystem::path& file, int size, bool opaque)
{
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, opaque ? 24 : 32,
        opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface);
    // A pattern that shows which source pixel each drawn pixel came from.
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; ++x) {
            Uint8 r = static_cast<Uint8>(x * 7);
            Uint8 g = static_cast<Uint8>(y * 13);
            Uint8 b = static_cast<Uint8>((x ^ y) * 3);
            if (opaque) {
                row[x * 3] = r;
                row[x * 3 + 1] = g;
                row[x * 3 + 2] = b;
            } else {
                reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGBA(surface->format, r, g, b, static_cast<Uint8>(x + y));
            }
        }
    }
    ASSERT_EQ(IMG_SavePNG(surface.get(), file.string().c_str()), 0);
}

// The driver's engine drawn by a canvas of its own over a window-sized surface,
// frame after frame as the window's loop draws.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(resources.path() / "Images");
        writePicture(resources.path() / "Images/wide1.png", 1100, false);
        writePicture(resources.path() / "Images/wide2.png", 1100, false);
        writePicture(resources.path() / "Images/small.png", 100, false);
        writePicture(resources.path() / "Images/photo.png", 600, true);
        writePicture(resources.path() / "Images/glass.png", 600, false);
        std::filesystem::copy(TestDriver::builtResources() / "Fonts", resources.path() / "Fonts", std::filesystem::copy_options::recursive);
        driver = std::make_unique<TestDriver>(DriverOptions { .resources = resources.path() });
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        folder = std::make_unique<sdl::SdlResourceFolder>(resources.path());
        media = std::make_unique<sdl::SdlMedia>(*folder);
        canvas = std::make_unique<sdl::SdlCanvas>(renderer.get(), *media);
        canvas->setViewport(Viewport::fit(driver->engine().contentSize(), kWidth, kHeight));
    }

    Image& show(const char* name, const char* path, Size box)
    {
        return driver->engine().overlayLayer().add<Image>(name, path, box);
    }

    std::vector<Uint8> drawFrame()
    {
        canvas->beginFrame();
        driver->engine().draw(*canvas);
        canvas->endFrame();
        SDL_RenderPresent(renderer.get());
        auto* pixels = static_cast<const Uint8*>(surface->pixels);
        return { pixels, pixels + static_cast<std::size_t>(surface->pitch) * kHeight };
    }

    TempFolder resources;
    std::unique_ptr<TestDriver> driver;
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::SdlResourceFolder> folder;
    std::unique_ptr<sdl::SdlMedia> media;
    std::unique_ptr<sdl::SdlCanvas> canvas;
};

constexpr std::size_t bytesOf(int width, int height) { return static_cast<std::size_t>(width) * height * 4; }

TEST_F(CanvasTest, PicturesNoLongerShownAreLetGoPastTheBoundLeastRecentlyDrawnFirst)
{
    // Two units a pixel: each wide picture is drawn at its own 1100 pixels.
    Image& first = show("first", "Images/wide1.png", Size { 550, 550 });
    Image& small = show("small", "Images/small.png", Size { 50, 50 });
    drawFrame();
    EXPECT_EQ(canvas->pictureBytes(), bytesOf(1100, 1100) + bytesOf(100, 100));

    // The next screen: the small picture is under the bound and stays; the
    // wide one would take the spare room past it and goes.
    first.setVisible(false);
    small.setVisible(false);
    show("second", "Images/wide2.png", Size { 550, 550 });
    drawFrame();
    EXPECT_EQ(canvas->pictureBytes(), bytesOf(1100, 1100) + bytesOf(100, 100));
    ASSERT_GT(bytesOf(1100, 1100), sdl::SdlCanvas::kSparePictureBytes);

    // Shown again, the first is decoded again. Of the two no longer shown the
    // small one, drawn longest ago, goes first; the spare room is still past
    // the bound, so the second goes too.
    first.setVisible(true);
    driver->find("overlay/second")->setVisible(false);
    drawFrame();
    EXPECT_EQ(canvas->pictureBytes(), bytesOf(1100, 1100));
}

TEST_F(CanvasTest, TextsThatChangeEveryFrameKeepTheTextCacheWithinItsBound)
{
    auto& score = driver->engine().overlayLayer().add<Text>("score", "", TextStyle { "AdobeHebrew-Bold", 20 });
    std::size_t shown = 0;
    for (int i = 0; i < 600; ++i) {
        score.setText("Score " + std::to_string(i * 7919));
        drawFrame();
        shown = std::max(shown, canvas->textBytes());
    }
    EXPECT_GT(shown, 0u);
    EXPECT_LE(canvas->textBytes(), sdl::SdlCanvas::kSpareTextBytes + shown);
    EXPECT_LE(shown, sdl::SdlCanvas::kSpareTextBytes + bytesOf(kWidth, 100));
}

TEST_F(CanvasTest, ALargeOpaquePictureKeptAtItsDrawnSizeDrawsTheSamePixelsInLessMemory)
{
    // 600 pixels drawn into 500: scaled in every frame unless kept at 500.
    show("photo", "Images/photo.png", Size { 250, 250 }).setPosition(20, 10);
    show("glass", "Images/glass.png", Size { 200, 200 }).setPosition(300, 40);
    std::vector<Uint8> first = drawFrame();
    EXPECT_EQ(canvas->pictureBytes(), bytesOf(600, 600) * 2);
    std::vector<Uint8> second = drawFrame();
    std::vector<Uint8> third = drawFrame();
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first == third);
    // The opaque picture is kept at its drawn size; the one with transparency
    // as decoded, since the renderer blends a scaled copy with other rounding.
    EXPECT_EQ(canvas->pictureBytes(), bytesOf(500, 500) + bytesOf(600, 600));

    // Drawn at another size it is scaled from the decoded picture again.
    driver->find("overlay/photo")->setScale(0.5f);
    std::vector<Uint8> smaller = drawFrame();
    EXPECT_FALSE(smaller == first);
    EXPECT_EQ(canvas->pictureBytes(), bytesOf(600, 600) * 2);
}

// The shipped fonts, as the window measures and sets them.
class TextMeasure : public ::testing::Test {
protected:
    struct Case {
        const char* what;
        const char* text;
        TextStyle style;
    };
    sdl::SdlLibraries libraries;
    sdl::SdlResourceFolder folder { TestDriver::builtResources() };
    sdl::SdlMedia media { folder };
};

TEST_F(TextMeasure, AMeasuredTextIsTheBoxItsDrawingFills)
{
    const Case cases[] = {
        { "one line", "Quizzes Taken: 12", TextStyle { "AdobeHebrew-Bold", 10 } },
        { "a Hebrew word", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", TextStyle { "AdobeHebrew-Bold", 24 } },
        { "wrapped in a width", "Thank you for installing the app. Please check the privacy policy by tapping the privacy policy button.",
            TextStyle { "AdobeCaslonPro-Bold.ttf", 10, 230, TextAlign::Center } },
        { "two paragraphs", "First line\nsecond, longer line", TextStyle { "AdobeHebrew-Bold", 12, 0, TextAlign::Right } },
        { "a label ending in a blank", "Time: ", TextStyle { "AdobeHebrew-Bold", 10, 0, TextAlign::Right } },
    };
    constexpr float kScale = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Size measured = media.measureText(c.text, c.style);
        sdl::SurfacePtr drawn = media.renderText(c.text, c.style, static_cast<int>(std::lround(c.style.size * kScale)),
            static_cast<int>(std::lround(c.style.width * kScale)));
        ASSERT_TRUE(drawn);
        EXPECT_GT(measured.width, 0);
        EXPECT_FLOAT_EQ(measured.width, static_cast<float>(drawn->w) / kScale);
        EXPECT_FLOAT_EQ(measured.height, static_cast<float>(drawn->h) / kScale);
    }
    EXPECT_EQ(media.measureText("", TextStyle { "AdobeHebrew-Bold", 10 }), (Size {}));
    // A label set right-aligned against its value keeps the blank it ends with.
    TextStyle label { "AdobeHebrew-Bold", 10 };
    EXPECT_GT(media.measureText("Time: ", label).width, media.measureText("Time:", label).width);
}

// The rows of a rendered text that hold ink, first and past the last.
std::pair<int, int> inkedRows(const SDL_Surface& surface)
{
    int first = surface.h;
    int last = -1;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] >> 24) > 0) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
    return { first, last + 1 };
}

TEST_F(TextMeasure, AMeasuredInkIsWhereTheDrawingsGlyphsStand)
{
    const Case cases[] = {
        { "a descender", "Quizzes Taken: 12", TextStyle { "AdobeHebrew-Bold", 10 } },
        { "brackets", "100%(1:35)", TextStyle { "AdobeHebrew-Bold", 9 } },
        { "a label ending in a blank", "Best Result: ", TextStyle { "AdobeHebrew-Bold", 9, 0, TextAlign::Right } },
        { "a Hebrew word", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", TextStyle { "AdobeHebrew-Bold", 24 } },
        { "a title", "Quiz Statistics", TextStyle { "AdobeCaslonPro-Bold.ttf", 30 } },
    };
    constexpr float kScale = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextInk ink = media.measureInk(c.text, c.style);
        sdl::SurfacePtr drawn = media.renderText(c.text, c.style, static_cast<int>(std::lround(c.style.size * kScale)), 0);
        ASSERT_TRUE(drawn);
        auto [first, past] = inkedRows(*drawn);
        ASSERT_LT(first, past);
        // Within a pixel of the drawing, at the size it is measured at.
        EXPECT_NEAR(ink.baseline - ink.above, static_cast<float>(first) / kScale, 1 / kScale);
        EXPECT_NEAR(ink.baseline + ink.below, static_cast<float>(past) / kScale, 1 / kScale);
        EXPECT_GT(ink.above, 0);
        EXPECT_LT(ink.baseline, media.measureText(c.text, c.style).height);
    }
    TextStyle style { "AdobeHebrew-Bold", 10 };
    // A wrapped text's first line.
    EXPECT_EQ(media.measureInk("Quizzes\nTaken: 2", style), media.measureInk("Quizzes", style));
    // Nothing shows, and a byte that starts no character is passed over.
    EXPECT_EQ(media.measureInk("   ", style), (TextInk {}));
    EXPECT_EQ(media.measureInk("", style), (TextInk {}));
    EXPECT_EQ(media.measureInk("Time\xff", style), media.measureInk("Time", style));
}

}
}
