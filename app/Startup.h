#pragma once

#include "platform/core/Scheduler.h"

#include <memory>

namespace quillora {

struct AppContext;
class Image;

// What runs when the app is launched, up to the home screen, in this order: the
// analytics client starts with the platform's key, the splash goes up over the
// whole drawing area, the launch event is sent. Once the splash has been on
// screen (its first frame presented), the content database is copied into the
// documents folder once, the splash timer starts, the first-run defaults are
// written where absent; when the timer fires the splash goes and the home
// screen comes in without a transition. Nothing else runs before the splash's
// first frame, so it comes up as early as the platform allows.
class Startup {
public:
    explicit Startup(AppContext& app);

    void run();

    static constexpr const char* kSplashImage = "Images/Default.png";
    static constexpr Millis kSplashTime = 2000;
    static constexpr const char* kLaunchEvent = "Hebrew App Launches";
    // Raised over the home screen when the shipped content database is damaged:
    // the quiz and the cards read it, and only a new install brings it back.
    static constexpr const char* kDamagedFilesTitle = "Damaged Files";
    static constexpr const char* kDamagedFilesMessage =
        "Some of Quillora's own files are damaged, so its cards and quizzes cannot be shown. "
        "Please reinstall the app to mend them.";
    static constexpr const char* kDamagedFilesButton = "OK";

private:
    void afterSplashShown();
    void countWaitingResults();
    void writeFirstRunDefaults();
    void finish();
    void tellOfDamagedFiles();

    AppContext& m_app;
    Image* m_splash = nullptr;
    // The shipped content database was found damaged; the learner hears of it
    // once the home screen is in.
    bool m_shippedDamaged = false;
    // Cancelled if the app goes before the splash does.
    TimerGroup m_timers;
    // The work that waits for the splash's first frame holds this weakly, so
    // it does nothing if the app has gone before that frame.
    std::shared_ptr<void> m_alive;
};

}
