// Draws the screens as a learner sees them, headless, in every window shape the
// app meets: the home screen with the first-run privacy notice up, the
// practice settings reached from the home menu, under their top bar, the
// practice settings with the script list open over Start, and the flash cards
// in each script, with the details shown and hidden, and their completion popup.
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
    // Which flash-card pictures docs/ keeps: none, two (book and the completion
    // popup) or every one.
    enum class Cards { None, Two, All } keepCards;
};

constexpr Shape kShapes[] = {
    { "1920x1080", 1920, 1080, "Desktop", false, false, false, Shape::Cards::None },
    { "ipad-1024x768", 1024, 768, "iPad", true, true, true, Shape::Cards::Two },
    { "galaxytab-1280x800", 1280, 800, "Galaxy Tab", true, false, false, Shape::Cards::None },
    { "1280x640", 1280, 640, "Desktop", false, false, false, Shape::Cards::None },
    { "1136x640", 1136, 640, "Desktop", true, false, true, Shape::Cards::All },
};

// The script buttons of the flash cards, as the file names call them.
constexpr const char* kScriptButtons[] = { "book", "block", "cursive", "ancient", "viewAll" };

int write(quillora::testing::TestApp& app, const std::filesystem::path& file)
{
    bool written = app.screenshot(file);
    std::printf("%s %s\n", written ? "wrote" : "could not write", file.c_str());
    return written ? 0 : 1;
}

int fail(const char* what, const Shape& shape)
{
    std::printf("could not %s at %s\n", what, shape.tag);
    return 1;
}

// The flash cards of a practice begun from the settings with their defaults:
// the first card in each script, the details shown, then hidden; and past the
// last card, the completion popup once it has grown in.
int writeCards(const Shape& shape, bool all, const std::filesystem::path& folder)
{
    const std::string tag = shape.tag;
    const bool every = all || shape.keepCards == Shape::Cards::All;
    quillora::testing::TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
    app.skipSplash();
    if (!app.tap("hebrewHomeScene/menu/practice") || !app.tap("practiceSetting/start"))
        return fail("start a practice", shape);
    app.advance(150);
    if (app.scene() != "practiceWord")
        return fail("reach the flash cards", shape);
    int failures = 0;
    for (const char* script : kScriptButtons) {
        const bool first = std::string(script) == "book";
        // The script buttons act on press; the first script is on screen already.
        if (!first && !app.tap("practiceWord/scripts/" + std::string(script)))
            return failures + fail("choose a script", shape);
        if (every || first)
            failures += write(app, folder / ("practiceWord-" + std::string(script) + "-" + tag + ".png"));
    }
    if (every) {
        if (!app.tap("practiceWord/hideDetails"))
            return failures + fail("hide the details", shape);
        app.advance(300);
        failures += write(app, folder / ("practiceWord-detailsHidden-" + tag + ".png"));
    }
    for (int card = 0; card < 22 && !app.isShown("practiceWord/completionPopup"); ++card)
        app.tap("practiceWord/next");
    if (!app.isShown("practiceWord/completionPopup"))
        return failures + fail("reach the completion popup", shape);
    app.advance(150);
    return failures + write(app, folder / ("practiceWord-completed-" + tag + ".png"));
}

}

int main(int argc, char** argv)
{
    bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    std::filesystem::path folder = argc > (all ? 2 : 1) ? argv[all ? 2 : 1] : "docs";
    std::filesystem::create_directories(folder);
    int failures = 0;
    for (const Shape& shape : kShapes) {
        if (all || shape.keepCards != Shape::Cards::None)
            failures += writeCards(shape, all, folder);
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
