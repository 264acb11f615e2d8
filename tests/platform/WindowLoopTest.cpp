// The window's loop under a flood of input: a request to quit ends it however
// full SDL's queue is when the request comes.

#include "platform/core/Engine.h"
#include "platform/sdl/SdlApplication.h"
#include "tests/driver/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

namespace quillora::testing {
namespace {

// Input the loop has not taken yet, as much as SDL's queue holds: SDL drops
// every event pushed after it is full. A mouse moving with no button down is
// input the app takes and does nothing with.
void fillTheQueue()
{
    SDL_Event motion {};
    motion.type = SDL_MOUSEMOTION;
    int pushed = 0;
    while (SDL_PushEvent(&motion) == 1)
        ++pushed;
    ASSERT_GT(pushed, 1000);
}

TEST(WindowLoop, AQuitRequestedWhileTheQueueIsFullEndsTheLoopBeforeItRunsOn)
{
    struct Case {
        const char* what;
        std::function<void()> request;
    };
    const Case cases[] = {
        { "SDL_QUIT pushed", [] {
             SDL_Event quit {};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         } },
        { "the window closed", [] {
             SDL_Event close {};
             close.type = SDL_WINDOWEVENT;
             close.window.event = SDL_WINDOWEVENT_CLOSE;
             SDL_PushEvent(&close);
         } },
        // SDL turns the signal into SDL_QUIT as it next takes the system's events.
        { "SIGTERM", [] { std::raise(SIGTERM); } },
    };
    // SDL's documents folder is made under here, not in the user's home.
    TempFolder data;
    ASSERT_EQ(::setenv("XDG_DATA_HOME", data.path().c_str(), 1), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ranOnPastTheQuit = false;
        sdl::WindowSettings settings;
        settings.width = sdl::WindowSettings::kMinimumWidth;
        settings.height = sdl::WindowSettings::kMinimumHeight;
        int status = sdl::runApplication(settings, [&](Engine& engine) {
            fillTheQueue();
            c.request();
            // A loop that heard the request fires no timer after it. One that
            // did not would wait for input for ever once the flood is taken;
            // the timer says so and ends it with a quit the emptied queue keeps.
            engine.scheduler().after(0, [&ranOnPastTheQuit] {
                ranOnPastTheQuit = true;
                SDL_Event quit {};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            });
            return std::shared_ptr<void>();
        });
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(ranOnPastTheQuit) << "the loop took the flood and ran on: the request to quit was lost";
    }
}

}
}
