#pragma once

#include "tests/driver/TestApp.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quillora::testing {

// A window shape that desktops and tablets give the app.
struct WindowShape {
    const char* tag; // in file names and failure messages: "1136x640", "ipad-1024x768"
    int width;
    int height;
    const char* model;

    DriverOptions options() const { return { .screenWidth = width, .screenHeight = height, .model = model }; }
    // The tag as the name of a test: "ipad_1024x768".
    std::string testName() const
    {
        std::string name = tag;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    }
};

// The shapes every screen is looked at in: 16:9, 4:3 with and without the
// iPad's layout, 16:10, a small 4:3 desktop window, a wide one and full HD.
const std::vector<WindowShape>& everyShape();

// Somewhere a learner can be: a screen, or a popup or list over it, reached
// from a fresh app by taps as a learner would (only the stored counters that
// bring a popup on are written beforehand). `reach` gives false, with the
// reason printed, when the place could not be reached.
struct Place {
    const char* name; // in file names and failure messages: "quizWord-quitPopup"
    std::function<bool(TestApp&)> reach;
};

// A quiz of that kind (as the settings list names it) that has just ended, as
// the quiz screen ends it: its result stored and handed over in memory, and
// the result screen slid down. False, with the reason printed, when the result
// screen was not reached.
bool finishQuiz(TestApp& app, const char* kind, double percent, long long seconds);

// Every screen and popup of the app, in the order of a learner's first run.
const std::vector<Place>& everyPlace();

}
