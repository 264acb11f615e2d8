// The keys the window's loop hands the engine, by the names the screens know.

#include "platform/sdl/SdlKeyEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace quillora::sdl {
namespace {

TEST(SdlKeyEvent, EachKeyArrivesUnderItsNameAndAndroidsBackKeyAsEscape)
{
    struct Case {
        SDL_Keycode key;
        bool repeat;
        std::string name;
        bool back;
    };
    const Case cases[] = {
        { SDLK_ESCAPE, false, "Escape", true },
        { SDLK_AC_BACK, false, "Escape", true },
        { SDLK_AC_BACK, true, "Escape", true },
        { SDLK_RETURN, false, "Return", false },
        { SDLK_KP_ENTER, false, "Keypad Enter", false },
        { SDLK_a, true, "A", false },
    };
    for (const Case& c : cases) {
        SDL_KeyboardEvent event {};
        event.type = SDL_KEYDOWN;
        event.state = SDL_PRESSED;
        event.repeat = c.repeat ? 1 : 0;
        event.keysym.sym = c.key;
        KeyEvent made = keyEventFrom(event);
        EXPECT_EQ(made.key, c.name) << "keycode " << c.key;
        EXPECT_EQ(made.repeat, c.repeat) << c.name;
        EXPECT_EQ(made.isBack(), c.back) << c.name;
    }
}

}
}
