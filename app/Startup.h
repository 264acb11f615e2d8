#pragma once

#include "platform/core/Scheduler.h"

namespace quillora {

struct AppContext;
class Image;

// What runs when the app is launched, up to the home screen, in this order: the
// analytics client starts with the platform's key, the splash goes up over the
// whole drawing area, the launch event is sent, the content database is copied
// into the documents folder once, the splash timer starts, the first-run
// defaults are written where absent; when the timer fires the splash goes and
// the home screen comes in without a transition.
class Startup {
public:
    explicit Startup(AppContext& app);

    void run();

    static constexpr const char* kSplashImage = "Images/Default.png";
    static constexpr Millis kSplashTime = 2000;
    static constexpr const char* kLaunchEvent = "Hebrew App Launches";

private:
    void writeFirstRunDefaults();
    void finish();

    AppContext& m_app;
    Image* m_splash = nullptr;
    // Cancelled if the app goes before the splash does.
    TimerGroup m_timers;
};

}
