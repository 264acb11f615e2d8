// What a learner's frames cost, drawn with SDL's software renderer at
// 1136 x 640 into a window's surface (SDL's dummy video driver gives one) and
// presented: the home screen at rest (in a window of its own shape and in one of
// another, with bars), a frame in the middle of a slide, the
// first frames of the splash and of the home screen (with its pictures decoded
// during the splash or not), the allocations of an
// idle frame (none), and the engine's stepping of many animations.

#include "bench/AllocationCount.h"
#include "platform/core/ContentArea.h"
#include "platform/core/Rectangle.h"
#include "platform/sdl/SdlCanvas.h"
#include "tests/driver/TestApp.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace quillora {
namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// A window of SDL's dummy video driver with the software renderer on its
// surface, as the app draws where the only GL is a software one.
class Window {
public:
    explicit Window(int width = kWidth, int height = kHeight)
        : m_width(width)
        , m_height(height)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        m_window.reset(SDL_CreateWindow("bench", 0, 0, width, height, 0));
        if (m_window)
            m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    ~Window()
    {
        m_renderer.reset();
        m_window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Renderer* renderer() const { return m_renderer.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width;
    int m_height;
    sdl::WindowPtr m_window;
    sdl::RendererPtr m_renderer;
};

// The app booted headless, drawn by a canvas of the window's renderer.
// With `ahead`, the canvas draws from the app's media, which decodes ahead
// what the screens ask for.
struct Screen {
    explicit Screen(const Window& window, bool ahead = false)
        : app({ .recordFrames = false })
        , folder(app.resources())
        , media(folder)
        , canvas(window.renderer(), ahead ? app.media() : media)
        , m_renderer(window.renderer())
    {
        canvas.setViewport(Viewport::fit(app.engine().contentSize(), window.width(), window.height()));
    }

    void frame()
    {
        canvas.beginFrame();
        app.engine().draw(canvas);
        canvas.endFrame();
        SDL_RenderPresent(m_renderer);
    }

    testing::TestApp app;
    sdl::SdlResourceFolder folder;
    sdl::SdlMedia media;
    sdl::SdlCanvas canvas;

private:
    SDL_Renderer* m_renderer;
};

// The home screen as a first-run learner leaves it: the privacy notice up.
void toTheRestingHomeScreen(Screen& screen)
{
    screen.app.skipSplash();
    screen.app.advance(2600);
    screen.frame();
    screen.frame();
}

// A frame that draws what the one before drew: its time, and its allocations
// (none: pictures and texts keep their keys and textures).
void restingHomeScreenFrames(benchmark::State& state, const Window& window)
{
    Screen screen(window);
    toTheRestingHomeScreen(screen);
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::allocationCount();
        screen.frame();
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void homeScreenFrame(benchmark::State& state)
{
    restingHomeScreenFrames(state, Window());
    state.SetLabel("home screen with the notice, drawn and presented");
}
BENCHMARK(homeScreenFrame)->Unit(benchmark::kMillisecond);

// The same in a 4:3 window, the background and the menu column carried on
// across the bars above and below the 16:9 drawing area.
void letterboxedHomeScreenFrame(benchmark::State& state)
{
    restingHomeScreenFrames(state, Window(1024, 768));
    state.SetLabel("home screen with the notice in a window of another shape, drawn and presented");
}
BENCHMARK(letterboxedHomeScreenFrame)->Unit(benchmark::kMillisecond);

void slideFrame(benchmark::State& state)
{
    Window window;
    Screen screen(window);
    toTheRestingHomeScreen(screen);
    // A slide long enough to be in its middle for every measured frame.
    constexpr Millis kSlide = 100'000'000;
    screen.app.engine().scenes().gotoScene("theAlephbetScene", { .effect = SceneEffect::SlideUp, .time = kSlide });
    screen.app.advance(kSlide / 2);
    screen.frame();
    for (auto _ : state) {
        screen.app.advance(Engine::kFrame);
        screen.frame();
    }
    state.SetLabel("home screen sliding out, the alphabet in, stepped and presented");
}
BENCHMARK(slideFrame)->Unit(benchmark::kMillisecond);

// A first frame as the window draws it: a canvas that has drawn nothing yet.
template<typename Prepare>
void firstFrame(benchmark::State& state, Prepare&& prepare, bool ahead = false)
{
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto screen = std::make_unique<Screen>(window, ahead);
            prepare(*screen);
            state.ResumeTiming();
            screen->frame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void splashFirstFrame(benchmark::State& state)
{
    firstFrame(state, [](Screen&) {});
    state.SetLabel("the splash decoded, made a texture, drawn and presented");
}
BENCHMARK(splashFirstFrame)->Unit(benchmark::kMillisecond);

void splashFirstFrameDecodedAhead(benchmark::State& state)
{
    firstFrame(state, [](Screen& screen) {
        // As the app does while SDL starts and the window opens.
        screen.media.decodeAhead({ screen.media.variantToDraw("Images/Default.png", screen.canvas.viewport().scale)->file });
        screen.media.waitForDecodingAhead();
    });
    state.SetLabel("the splash decoded while the window opened, then drawn and presented");
}
BENCHMARK(splashFirstFrameDecodedAhead)->Unit(benchmark::kMillisecond);

void homeFirstFrame(benchmark::State& state)
{
    firstFrame(state, [](Screen& screen) { screen.app.skipSplash(); });
    state.SetLabel("the home screen's pictures and texts made, drawn and presented");
}
BENCHMARK(homeFirstFrame)->Unit(benchmark::kMillisecond);

void homeFirstFrameAheadDone(benchmark::State& state)
{
    firstFrame(
        state,
        [](Screen& screen) {
            // The home screen's pictures decoded while the splash waited.
            screen.app.waitForPictures();
            screen.app.skipSplash();
        },
        true);
    state.SetLabel("the home screen's pictures decoded during the splash, its texts made, drawn and presented");
}
BENCHMARK(homeFirstFrameAheadDone)->Unit(benchmark::kMillisecond);

void stepAnimations(benchmark::State& state)
{
    testing::TestDriver driver({ .recordFrames = false });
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
