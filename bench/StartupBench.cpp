// How long start-up takes: from the app being made to the splash being up (the
// stores opened, the analytics start, the launch event), what runs once the
// splash is on screen (the database copy, the splash timer, the defaults), and
// from the splash timer to the home screen being built and shown.

#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"

#include <benchmark/benchmark.h>

namespace quillora {
namespace {

void launchToSplash(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A first launch each time: an empty documents folder, so the copy runs.
            testing::TempFolder documents;
            testing::TestDriver driver({ .documents = documents.path(), .recordFrames = false });
            state.ResumeTiming();
            QuilloraApp app(driver.engine());
            app.start();
            benchmark::DoNotOptimize(driver.find("overlay/splash"));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel("first launch, up to the splash");
}
BENCHMARK(launchToSplash)->Unit(benchmark::kMillisecond);

void splashShownToTimer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            testing::TempFolder documents;
            testing::TestDriver driver({ .documents = documents.path(), .recordFrames = false });
            QuilloraApp app(driver.engine());
            app.start();
            state.ResumeTiming();
            driver.present();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel("first launch, the splash's first frame up: the copy, the timer, the defaults");
}
BENCHMARK(splashShownToTimer)->Unit(benchmark::kMillisecond);

void splashTimerToHome(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            testing::TestApp app;
            app.advance(1999);
            state.ResumeTiming();
            app.advance(1);
            benchmark::DoNotOptimize(app.find("hebrewHomeScene/logo"));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel("the timer fires, the home screen is built and shown");
}
BENCHMARK(splashTimerToHome)->Unit(benchmark::kMillisecond);

}
}
