#pragma once

#include "platform/sdl/FrameDrawer.h"
#include "platform/sdl/SdlCanvas.h"
#include "tests/driver/TestApp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace quillora::bench {

// The real app on the test driver at a window's size, and a software canvas
// of its own to draw its frames on: over a media of its own, or, `ahead`, over
// the app's, which decodes ahead what the screens ask for.
class AppFrames {
public:
    AppFrames(int width, int height, bool ahead = false)
        : app({ .screenWidth = width, .screenHeight = height })
        , surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888))
        , renderer(SDL_CreateSoftwareRenderer(surface.get()))
        , folder(app.resources())
        , media(folder)
        , canvas(renderer.get(), ahead ? app.media() : media)
        , drawer(canvas, renderer.get())
    {
        canvas.setViewport(Viewport::fit(app.engine().contentSize(), width, height));
    }

    // Past the result, a new quiz of the same kind through take-again.
    void again()
    {
        app.advance(150);
        app.tap("quizResult/takeAgain");
        app.advance(150);
        frame();
    }
    // A whole frame, or with `partial` one that draws only where the stage
    // changed, as the window does with the software renderer.
    void frame()
    {
        drawer.draw(app.engine(), !partial);
        SDL_RenderPresent(renderer.get());
        benchmark::DoNotOptimize(surface->pixels);
    }

    testing::TestApp app;
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    sdl::SdlResourceFolder folder;
    sdl::SdlMedia media;
    sdl::SdlCanvas canvas;
    sdl::FrameDrawer drawer;
    bool partial = false;
    int bar = 0;
};

// Times, in each iteration, one question's pause ending and the next question
// drawn: a bar is tapped, the pause run to its last millisecond and drawn,
// then its end and the frame after it are timed. A quiz that ends is taken
// again. With `aheadDone`, the worker has decoded what the pause asked for
// before the end is timed.
inline void timePauseEnds(benchmark::State& state, AppFrames& quiz, bool aheadDone = false)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        if (quiz.app.scene() != "quizWord")
            quiz.again();
        quiz.app.tap("quizWord/bar" + std::to_string(quiz.bar++ % 5 + 1));
        quiz.app.advance(999);
        quiz.frame();
        if (aheadDone)
            quiz.app.waitForPictures();
        auto began = Clock::now();
        quiz.app.advance(1);
        quiz.frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
    }
}

}
