// The window's loop gives freed memory back once for each rest: after frames
// were drawn, at the first wait with nothing to draw, and not again until
// another frame.

#include "platform/sdl/MemoryRest.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quillora::testing {
namespace {

TEST(MemoryRest, GivesMemoryBackOnceForEachRestAfterAFrame)
{
    struct Case {
        // What the loop does, in order: d draws a frame, r waits with nothing to draw.
        std::string_view turns;
        int givenBack;
    };
    const Case cases[] = {
        { "", 0 },
        { "r", 0 },
        { "rrr", 0 },
        { "d", 0 },
        { "dr", 1 },
        { "drrr", 1 },
        { "dddr", 1 },
        { "drdr", 2 },
        { "rdrrdddrr", 2 },
    };
    for (const Case& c : cases) {
        int givenBack = 0;
        sdl::MemoryRest rest([&] { ++givenBack; });
        for (char turn : c.turns) {
            if (turn == 'd')
                rest.drew();
            else
                rest.resting();
        }
        EXPECT_EQ(givenBack, c.givenBack) << "turns \"" << c.turns << "\"";
    }
}

}
}
