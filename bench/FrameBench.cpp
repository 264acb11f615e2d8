// How long the engine takes to draw a busy screen and to step animations.
// The screen is about 300 objects: a background, 200 letter images and 100
// texts, at 1136 x 640 pixels with SDL's software renderer.

#include "platform/core/Image.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "platform/sdl/SdlCanvas.h"
#include "tests/driver/TestDriver.h"

#include <benchmark/benchmark.h>

namespace quillora {
namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

void buildBusyScreen(Group& layer, Size area)
{
    layer.add<Image>("background", "Images/main-bg.png", area);
    for (int i = 0; i < 200; ++i) {
        auto& letter = layer.add<Image>("letter" + std::to_string(i), "Words/" + std::to_string(i % 40 + 1) + ".png", Size { 40, 40 });
        letter.setPosition(static_cast<float>((i % 20) * 28), static_cast<float>((i / 20) * 30));
    }
    TextStyle style { "AdobeHebrew-Bold", 10, 0, TextAlign::Left, Color { 20, 20, 20, 255 } };
    for (int i = 0; i < 100; ++i) {
        auto& label = layer.add<Text>("label" + std::to_string(i), "Quizzes Taken: " + std::to_string(i), style);
        label.setPosition(static_cast<float>((i % 5) * 110), static_cast<float>(10 + (i / 5) * 15));
    }
}

void drawOneFrame(benchmark::State& state)
{
    testing::TestDriver driver({ .screenWidth = kWidth, .screenHeight = kHeight });
    buildBusyScreen(driver.engine().overlayLayer(), driver.engine().contentSize());
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    sdl::SdlResourceFolder folder(driver.resources());
    sdl::SdlMedia canvasMedia(folder);
    sdl::SdlCanvas canvas(renderer.get(), canvasMedia);
    canvas.setViewport(Viewport::fit(driver.engine().contentSize(), kWidth, kHeight));
    // The first frame decodes images and sets texts; what is measured is every frame after.
    driver.engine().draw(canvas);
    for (auto _ : state) {
        canvas.beginFrame();
        driver.engine().draw(canvas);
        SDL_RenderPresent(renderer.get());
        benchmark::DoNotOptimize(surface->pixels);
    }
    state.SetLabel("300 objects, 1136x640, software renderer");
}
BENCHMARK(drawOneFrame)->Unit(benchmark::kMillisecond);

void stepAnimations(benchmark::State& state)
{
    testing::TestDriver driver;
    Group& layer = driver.engine().overlayLayer();
    std::vector<Rectangle*> boxes;
    for (int i = 0; i < 300; ++i)
        boxes.push_back(&layer.add<Rectangle>("box" + std::to_string(i), Size { 10, 10 }, Color {}));
    for (auto _ : state) {
        // 1000 frames, with every object moving, scaling and fading all the time.
        for (int frame = 0; frame < 1000; ++frame) {
            if (frame % 30 == 0) {
                for (Rectangle* box : boxes)
                    driver.engine().animator().animate(*box, { .x = static_cast<float>(frame % 500), .xScale = 0.5f, .alpha = 0.5f }, 480);
            }
            driver.advance(Engine::kFrame);
        }
    }
    state.SetLabel("300 animated objects, 1000 frames");
}
BENCHMARK(stepAnimations)->Unit(benchmark::kMillisecond);

}
}
