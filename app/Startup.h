#pragma once

#include "platform/core/Scheduler.h"

namespace quillora {

class Engine;
class Image;

// What runs when the app is launched, up to the home screen: the splash over
// the whole drawing area, and after a fixed wait the hand-over to the home
// screen without a transition.
class Startup {
public:
    explicit Startup(Engine& engine);

    void run();

    static constexpr const char* kSplashImage = "Images/Default.png";
    static constexpr Millis kSplashTime = 2000;

private:
    void finish();

    Engine& m_engine;
    Image* m_splash = nullptr;
};

}
