#pragma once

#include <string>

namespace quillora {

// What the app may ask about the device it runs on.
struct DeviceInfo {
    // Lower case: "android", "ios", "linux", "windows", "macos".
    std::string platformName;
    // "iPad" and "Galaxy Tab" get layouts of their own; a desktop reports "Desktop".
    std::string modelName;
    int screenWidthPixels = 0;
    int screenHeightPixels = 0;

    // Android and iOS, phones and tablets alike: the platforms whose app
    // stores carry the app. Every other one is a desktop.
    bool isMobile() const { return platformName == "android" || platformName == "ios"; }
};

}
