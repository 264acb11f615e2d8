#include "platform/sdl/SdlHandles.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace quillora::testing {
namespace {

// Mean difference per colour channel between two pictures of the same size, 0 to 255.
double meanDifference(const std::filesystem::path& a, const std::filesystem::path& b)
{
    sdl::SurfacePtr loadedA(IMG_Load(a.string().c_str()));
    sdl::SurfacePtr loadedB(IMG_Load(b.string().c_str()));
    if (!loadedA || !loadedB)
        return 255;
    sdl::SurfacePtr first(SDL_ConvertSurfaceFormat(loadedA.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    sdl::SurfacePtr second(SDL_ConvertSurfaceFormat(loadedB.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (first->w != second->w || first->h != second->h)
        return 255;
    double total = 0;
    for (int y = 0; y < first->h; ++y) {
        auto* rowA = reinterpret_cast<const Uint8*>(first->pixels) + y * first->pitch;
        auto* rowB = reinterpret_cast<const Uint8*>(second->pixels) + y * second->pitch;
        for (int x = 0; x < first->w * 4; ++x) {
            if (x % 4 == 3)
                continue; // alpha
            total += std::abs(static_cast<int>(rowA[x]) - static_cast<int>(rowB[x]));
        }
    }
    return total / (static_cast<double>(first->w) * first->h * 3);
}

// The app in a real window under Xvfb draws what the headless driver draws.
TEST(WindowScreenshot, UnderXvfbTheWindowShowsWhatTheHeadlessScreenshotShows)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";

    auto folder = std::filesystem::temp_directory_path() / ("quillora-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto windowShot = folder / "window.png";
    auto headlessShot = folder / "headless.png";

    // 300 ms in, the splash is up in both, well before its timer ends it even on
    // a busy machine. The X server's and the GL drivers' libraries keep memory
    // to the end of the process; the app's own leaks are checked by the
    // headless tests.
    std::string command = "cd '" + folder.string() + "' && HOME='" + folder.string() + "' XDG_DATA_HOME='" + folder.string()
        + "' ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy QUILLORA_SCREENSHOT='" + windowShot.string()
        + "' QUILLORA_SCREENSHOT_AFTER_MS=300 xvfb-run -a -s '-screen 0 1280x800x24' '" QUILLORA_APP "' > app.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (folder / "app.log");

    TestApp app;
    app.advance(300);
    ASSERT_TRUE(app.screenshot(headlessShot));

    // The two renderers may filter scaled images a little differently.
    double difference = meanDifference(windowShot, headlessShot);
    RecordProperty("meanDifference", std::to_string(difference));
    EXPECT_LT(difference, 3.0);
    std::filesystem::remove_all(folder);
}

}
}
