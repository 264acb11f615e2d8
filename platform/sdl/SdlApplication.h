#pragma once

#include "platform/net/SingleInstance.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillora {
class Engine;
}

namespace quillora::sdl {

struct WindowSettings {
    std::string title = "Quillora";
    // The window's class on X11 and its app id on Wayland, which a menu entry's
    // StartupWMClass and the desktop's file name match; empty leaves SDL's
    // default, the executable's name.
    std::string windowClass;
    int width = 1136;
    int height = 640;
    // A developer's aid: the device model to report ("iPad", "Galaxy Tab"), so the
    // tablets' layouts can be seen on a desktop.
    std::string model = "Desktop";
    // A developer's aid: save the window's picture here after `screenshotAfterMs`, then quit.
    std::string screenshotPath;
    int screenshotAfterMs = 0;
    // A developer's aid for driving the app from outside: after every frame,
    // what the window shows is written here as text (see describeShown).
    std::string stageReportPath;
    // Pictures the app's first frame draws over the whole area (its splash);
    // they are decoded while the window opens.
    std::vector<std::string> firstPictures;

    // The smallest window the app's screens are laid out for: a phone's 3:2 at
    // one pixel per content unit. The window cannot be made smaller.
    static constexpr int kMinimumWidth = 480;
    static constexpr int kMinimumHeight = 320;
};

// Reads the developer's aids from the environment: QUILLORA_WINDOW_SIZE ("1024x768"),
// QUILLORA_DEVICE_MODEL, QUILLORA_SCREENSHOT ("path.png"), QUILLORA_SCREENSHOT_AFTER_MS
// and QUILLORA_STAGE_REPORT ("path.txt").
// A size below the minimum is raised to it, with a line in the debug log.
WindowSettings windowSettingsFromEnvironment();

// The app on a desktop or phone: one window, the engine, and the loop that feeds
// it input and frames until the window is closed. `start` builds the app on the
// engine; what it gives back lives as long as the loop runs. `instance`, when
// this launch holds it, answers later launches while the window is open: each
// that asks brings the window forward, restored if it was minimised.
int runApplication(const WindowSettings& settings, const std::function<std::shared_ptr<void>(Engine&)>& start,
    std::unique_ptr<net::SingleInstance> instance = nullptr);

}
