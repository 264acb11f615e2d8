// The window size a developer asks for through the environment.

#include "platform/sdl/SdlApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace quillora::sdl {
namespace {

// Each side is raised to its smallest value by itself: 300x900 becomes 480x900 and 2000x100
// becomes 2000x320. Text that gives no size, a negative width included, falls back to the defaults
// and not to the smallest size.
TEST(WindowSettings, AnAskedSizeIsTakenButNeverBelowTheSmallest)
{
    struct Case {
        std::optional<std::string> asked;
        int width;
        int height;
    };
    const WindowSettings defaults;
    const Case cases[] = {
        { std::nullopt, defaults.width, defaults.height },
        { "1024x768", 1024, 768 },
        { "1600x600", 1600, 600 },
        { "480x320", 480, 320 },
        { "200x120", 480, 320 },
        { "300x900", 480, 900 },
        { "2000x100", 2000, 320 },
        { "nonsense", defaults.width, defaults.height },
        { "-5x400", defaults.width, defaults.height },
    };
    for (const Case& c : cases) {
        // The variable outlives each pass of the loop, so the case that asks for nothing has to
        // unset it, whatever the process started with.
        if (c.asked)
            ::setenv("QUILLORA_WINDOW_SIZE", c.asked->c_str(), 1);
        else
            ::unsetenv("QUILLORA_WINDOW_SIZE");
        WindowSettings settings = windowSettingsFromEnvironment();
        EXPECT_EQ(settings.width, c.width) << c.asked.value_or("nothing");
        EXPECT_EQ(settings.height, c.height) << c.asked.value_or("nothing");
    }
    ::unsetenv("QUILLORA_WINDOW_SIZE");
}

}
}
