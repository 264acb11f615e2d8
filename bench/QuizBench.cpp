// How long the quiz takes from an answer's touch-down to its mark drawn, and
// from the end of a pause to the next question drawn: the real app on a
// character quiz over all 40 cards, at 1136 x 640 pixels with SDL's software
// renderer. Each iteration answers one question and steps over its pause; only
// the touch-down with its frame, or the pause's end with its frame, is timed.

#include "platform/sdl/SdlCanvas.h"
#include "tests/driver/TestApp.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace quillora {
namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// The app in a quiz, and a software canvas of its own to draw frames on.
class QuizFrames {
public:
    QuizFrames()
        : app({ .screenWidth = kWidth, .screenHeight = kHeight })
        , surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888))
        , renderer(SDL_CreateSoftwareRenderer(surface.get()))
        , folder(app.resources())
        , media(folder)
        , canvas(renderer.get(), media)
    {
        canvas.setViewport(Viewport::fit(app.engine().contentSize(), kWidth, kHeight));
        start();
    }

    void start()
    {
        app.skipSplash();
        app.tap("hebrewHomeScene/menu/quiz");
        app.tap("quizSetting/includeVowels");
        app.tap("quizSetting/includeSofits");
        app.tap("quizSetting/start");
        app.advance(150);
        frame();
    }
    // Past the result, a new quiz through take-again.
    void again()
    {
        app.advance(150);
        app.tap("quizResult/takeAgain");
        app.advance(150);
        frame();
    }
    void frame()
    {
        canvas.beginFrame();
        app.engine().draw(canvas);
        canvas.endFrame();
        SDL_RenderPresent(renderer.get());
        benchmark::DoNotOptimize(surface->pixels);
    }

    testing::TestApp app;
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    sdl::SdlResourceFolder folder;
    sdl::SdlMedia media;
    sdl::SdlCanvas canvas;
    int bar = 0;
};

using Clock = std::chrono::steady_clock;

void answerToMark(benchmark::State& state)
{
    QuizFrames quiz;
    for (auto _ : state) {
        if (quiz.app.scene() != "quizWord")
            quiz.again();
        std::string bar = "quizWord/bar" + std::to_string(quiz.bar++ % 5 + 1);
        auto began = Clock::now();
        quiz.app.press(bar);
        quiz.frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        quiz.app.release(bar);
        quiz.app.advance(1000);
        quiz.frame();
    }
    state.SetLabel("touch-down to the mark drawn, 1136x640, software renderer");
}
BENCHMARK(answerToMark)->UseManualTime()->Unit(benchmark::kMillisecond);

void pauseEndToQuestion(benchmark::State& state)
{
    QuizFrames quiz;
    for (auto _ : state) {
        if (quiz.app.scene() != "quizWord")
            quiz.again();
        quiz.app.tap("quizWord/bar" + std::to_string(quiz.bar++ % 5 + 1));
        quiz.app.advance(999);
        quiz.frame();
        auto began = Clock::now();
        quiz.app.advance(1);
        quiz.frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
    }
    state.SetLabel("pause's end to the next question drawn, 1136x640, software renderer");
}
BENCHMARK(pauseEndToQuestion)->UseManualTime()->Unit(benchmark::kMillisecond);

}
}
