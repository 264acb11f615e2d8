// Draws the screens as a learner sees them, headless, in every window shape the
// app meets: the home screen with the first-run privacy notice up, the
// practice settings reached from the home menu, under their top bar, and the
// practice settings with the script list open over Start.
//
//   build/tests/screenshots/quillora_screenshots docs        the pictures docs/ keeps
//   build/tests/screenshots/quillora_screenshots --all DIR   every shape, to look at

#include "tests/driver/TestApp.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Shape {
    const char* tag; // in the file names
    int width;
    int height;
    const char* model;
    bool keepHome; // whether docs/ keeps the home screen in this shape
    bool keepTopBar; // whether docs/ keeps the top-bar screen in this shape
    bool keepScriptList; // whether docs/ keeps the practice settings with the script list open
};

constexpr Shape kShapes[] = {
    { "1920x1080", 1920, 1080, "Desktop", false, false, false },
    { "ipad-1024x768", 1024, 768, "iPad", true, true, true },
    { "galaxytab-1280x800", 1280, 800, "Galaxy Tab", true, false, false },
    { "1280x640", 1280, 640, "Desktop", false, false, false },
    { "1136x640", 1136, 640, "Desktop", true, false, true },
};

int write(quillora::testing::TestApp& app, const std::filesystem::path& file)
{
    bool written = app.screenshot(file);
    std::printf("%s %s\n", written ? "wrote" : "could not write", file.c_str());
    return written ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    std::filesystem::path folder = argc > (all ? 2 : 1) ? argv[all ? 2 : 1] : "docs";
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const Shape& shape : kShapes) {
        if (!all && !shape.keepHome && !shape.keepTopBar && !shape.keepScriptList)
            continue;
        quillora::testing::TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        app.skipSplash();
        // Past the privacy notice's slide, as a first-run learner sees the screen.
        app.advance(2600);
        if (all || shape.keepHome)
            failures += write(app, folder / ("home-" + std::string(shape.tag) + ".png"));
        if (!all && !shape.keepTopBar && !shape.keepScriptList)
            continue;
        if (!app.tap("hebrewHomeScene/menu/practice") || app.scene() != "practiceSetting") {
            std::printf("could not reach the practice settings from the home menu at %s\n", shape.tag);
            ++failures;
            continue;
        }
        if (all || shape.keepTopBar)
            failures += write(app, folder / ("practiceSetting-" + std::string(shape.tag) + ".png"));
        if (!all && !shape.keepScriptList)
            continue;
        if (!app.tap("practiceSetting/scriptDropdown") || !app.isShown("practiceSetting/scriptList")) {
            std::printf("could not open the script list at %s\n", shape.tag);
            ++failures;
            continue;
        }
        failures += write(app, folder / ("practiceSetting-scriptList-" + std::string(shape.tag) + ".png"));
    }
    return failures;
}
