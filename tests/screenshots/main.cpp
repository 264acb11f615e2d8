// Draws the screens as a learner sees them, headless, for the pictures under
// docs/: build/tests/screenshots/quillora_screenshots docs

#include "tests/driver/TestApp.h"

#include <cstdio>

namespace {

struct Shot {
    const char* file;
    int width;
    int height;
    const char* model;
};

}

int main(int argc, char** argv)
{
    std::filesystem::path folder = argc > 1 ? argv[1] : "docs";
    std::filesystem::create_directories(folder);
    const Shot shots[] = {
        { "home-1136x640.png", 1136, 640, "Desktop" },
        { "home-ipad-1024x768.png", 1024, 768, "iPad" },
    };
    int failures = 0;
    for (const Shot& shot : shots) {
        quillora::testing::TestApp app({ .screenWidth = shot.width, .screenHeight = shot.height, .model = shot.model });
        app.skipSplash();
        // Past the privacy notice's slide, as a first-run learner sees the screen.
        app.advance(2600);
        bool written = app.screenshot(folder / shot.file);
        std::printf("%s %s\n", written ? "wrote" : "could not write", (folder / shot.file).c_str());
        failures += written ? 0 : 1;
    }
    return failures;
}
