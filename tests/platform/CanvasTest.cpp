// The window's canvas keeps what it draws as textures; these tests hold it to
// its bounds and to drawing the same pixels however it keeps them.

#include "platform/core/ContentArea.h"
#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlCanvas.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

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

// The pixels of a box of the target.
std::vector<Uint32> pixelsIn(const SDL_Surface& surface, SDL_Rect box)
{
    std::vector<Uint32> pixels;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        pixels.insert(pixels.end(), row + box.x, row + box.x + box.w);
    }
    return pixels;
}

TEST_F(CanvasTest, APictureIsKeptAtItsDrawnSizeAndDrawsAsTheDecodedOneScaledDoes)
{
    // 600 pixels drawn into 500 and into 400: scaled once and kept so, with
    // or without transparency.
    show("photo", "Images/photo.png", Size { 250, 250 }).setPosition(20, 10);
    show("glass", "Images/glass.png", Size { 200, 200 }).setPosition(300, 40);
    std::vector<Uint8> first = drawFrame();
    EXPECT_EQ(canvas->pictureBytes(), bytesOf(500, 500) + bytesOf(400, 400));
    EXPECT_TRUE(first == drawFrame());

    // The same pictures decoded and scaled as drawn, by the same renderer.
    sdl::SurfacePtr reference(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr painter(SDL_CreateSoftwareRenderer(reference.get()));
    SDL_SetRenderDrawColor(painter.get(), 0, 0, 0, 255);
    SDL_RenderClear(painter.get());
    Viewport viewport = canvas->viewport();
    auto paint = [&](const char* file, Box box, bool blend) {
        std::string error;
        auto bytes = folder->read(file);
        ASSERT_TRUE(bytes);
        sdl::SurfacePtr decoded = sdl::decodePng(*bytes, error);
        ASSERT_TRUE(decoded) << error;
        sdl::TexturePtr texture(SDL_CreateTextureFromSurface(painter.get(), decoded.get()));
        SDL_SetTextureBlendMode(texture.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_FRect target { viewport.offsetX + box.x * viewport.scale, viewport.offsetY + box.y * viewport.scale, box.width * viewport.scale,
            box.height * viewport.scale };
        SDL_RenderCopyF(painter.get(), texture.get(), nullptr, &target);
    };
    paint("Images/photo.png", Box { 20, 10, 250, 250 }, false);
    paint("Images/glass.png", Box { 300, 40, 200, 200 }, true);
    auto at = [&](Box box) {
        return SDL_Rect { static_cast<int>(viewport.offsetX + box.x * viewport.scale), static_cast<int>(viewport.offsetY + box.y * viewport.scale),
            static_cast<int>(box.width * viewport.scale), static_cast<int>(box.height * viewport.scale) };
    };
    // The opaque one exactly; the blended one within a step of rounding in
    // each channel, which a scaled blend rounds otherwise than a plain one.
    EXPECT_TRUE(pixelsIn(*surface, at({ 20, 10, 250, 250 })) == pixelsIn(*reference, at({ 20, 10, 250, 250 })));
    std::vector<Uint32> kept = pixelsIn(*surface, at({ 300, 40, 200, 200 }));
    std::vector<Uint32> scaled = pixelsIn(*reference, at({ 300, 40, 200, 200 }));
    ASSERT_EQ(kept.size(), scaled.size());
    int farthest = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8)
            farthest = std::max(farthest, std::abs(static_cast<int>((kept[i] >> shift) & 0xFF) - static_cast<int>((scaled[i] >> shift) & 0xFF)));
    }
    EXPECT_LE(farthest, 1);

    // Drawn at another size from one frame to the next, it is scaled from the
    // decoded picture again.
    driver->find("overlay/photo")->setScale(0.5f);
    std::vector<Uint8> smaller = drawFrame();
    EXPECT_FALSE(smaller == first);
    EXPECT_EQ(canvas->pictureBytes(), bytesOf(600, 600) + bytesOf(400, 400));
}

// A picture of one colour, so what is drawn tells which file it came from.
void writeSolid(const std::filesystem::path& file, int size, Uint8 red, Uint8 green, Uint8 blue)
{
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 24, SDL_PIXELFORMAT_RGB24));
    ASSERT_TRUE(surface);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, red, green, blue));
    ASSERT_EQ(IMG_SavePNG(surface.get(), file.string().c_str()), 0);
}

TEST_F(CanvasTest, ThePictureDecodedIsTheDensitysVariantWhateverTheSizeItIsDrawnAt)
{
    // Each variant its own colour: plain red 100 pixels, @2x green 200, @3x blue 300.
    writeSolid(resources.path() / "Images/all.png", 100, 255, 0, 0);
    writeSolid(resources.path() / "Images/all@2x.png", 200, 0, 255, 0);
    writeSolid(resources.path() / "Images/all@3x.png", 300, 0, 0, 255);
    writeSolid(resources.path() / "Images/low.png", 100, 255, 0, 0);
    writeSolid(resources.path() / "Images/low@2x.png", 200, 0, 255, 0);
    writeSolid(resources.path() / "Images/damaged.png", 100, 255, 0, 0);
    writeSolid(resources.path() / "Images/damaged@2x.png", 200, 0, 255, 0);
    {
        std::ofstream(resources.path() / "Images/damaged@3x.png") << "not a picture";
    }
    ASSERT_EQ(canvas->viewport().scale, 2);
    struct Case {
        const char* what;
        const char* path;
        float units;
        Uint32 drawn;
    };
    // Two pixels a unit ask for @3x, scaled once to the drawn size.
    const Case cases[] = {
        { "drawn small", "Images/all.png", 50, 0xFF0000FF },
        { "drawn at the @2x file's own size", "Images/all.png", 100, 0xFF0000FF },
        { "drawn past every variant", "Images/all.png", 200, 0xFF0000FF },
        { "no @3x ships", "Images/low.png", 60, 0xFF00FF00 },
        { "the @3x file cannot be decoded", "Images/damaged.png", 60, 0xFF00FF00 },
    };
    log::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image& image = show(c.what, c.path, Size { c.units, c.units });
        drawFrame();
        SDL_Rect middle { static_cast<int>(canvas->viewport().offsetX + c.units * canvas->viewport().scale / 2),
            static_cast<int>(canvas->viewport().offsetY + c.units * canvas->viewport().scale / 2), 1, 1 };
        EXPECT_EQ(pixelsIn(*surface, middle)[0], c.drawn);
        image.setVisible(false);
        // The next case loads its picture anew.
        canvas->releaseTextures();
    }
    EXPECT_TRUE(log.contains("cannot decode image \"Images/damaged@3x.png\""));
}

TEST_F(CanvasTest, APictureDecodedAheadIsDrawnAsOneDecodedWhenDrawn)
{
    struct Case {
        const char* name;
        const char* path;
        Size box;
    };
    // Scaled down with and without transparency, at its own size, scaled up.
    const Case cases[] = {
        { "photo", "Images/photo.png", { 250, 250 } },
        { "glass", "Images/glass.png", { 200, 200 } },
        { "small", "Images/small.png", { 50, 50 } },
        { "grown", "Images/wide1.png", { 310, 300 } },
    };
    std::vector<PictureAhead> ahead;
    float x = 0;
    for (const Case& c : cases) {
        show(c.name, c.path, c.box).setPosition(x, 5);
        x += c.box.width / 3;
        ahead.push_back({ c.path, c.box });
    }
    // Drawn by a canvas of its own over a media of its own, nothing asked ahead.
    sdl::SdlMedia onDemand(*folder);
    sdl::SdlCanvas plain(renderer.get(), onDemand);
    plain.setViewport(canvas->viewport());
    plain.beginFrame();
    driver->engine().draw(plain);
    plain.endFrame();
    SDL_RenderPresent(renderer.get());
    auto* pixels = static_cast<const Uint8*>(surface->pixels);
    std::vector<Uint8> decodedWhenDrawn(pixels, pixels + static_cast<std::size_t>(surface->pitch) * kHeight);

    media->prefetch(ahead);
    media->waitForDecodingAhead();
    EXPECT_EQ(media->worker().readyCount(), std::size(cases));
    std::vector<Uint8> decodedAhead = drawFrame();
    // Each was taken from the worker, none decoded again.
    EXPECT_EQ(media->worker().handedOver(), std::size(cases));
    EXPECT_EQ(media->worker().readyCount(), 0u);
    EXPECT_TRUE(decodedAhead == decodedWhenDrawn);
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
