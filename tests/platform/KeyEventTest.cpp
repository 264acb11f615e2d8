// The keys the window's loop hands the engine, by the names the screens know.

#include "platform/sdl/SdlKeyEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillora::sdl {
namespace {

TEST(SdlKeyEvent, EachKeyArrivesUnderItsNameAndroidsBackKeyAsEscapeAndTheKeypadsDigitsAsDigits)
{
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool repeat;
        std::string name;
        bool back;
        bool shift;
    };
    const Case cases[] = {
        { SDLK_ESCAPE, KMOD_NONE, false, "Escape", true, false },
        { SDLK_AC_BACK, KMOD_NONE, false, "Escape", true, false },
        { SDLK_AC_BACK, KMOD_NONE, true, "Escape", true, false },
        { SDLK_RETURN, KMOD_NONE, false, "Return", false, false },
        { SDLK_KP_ENTER, KMOD_NONE, false, "Keypad Enter", false, false },
        { SDLK_a, KMOD_NONE, true, "A", false, false },
        // Every screen that takes a digit takes the keypad's, Num Lock or not.
        { SDLK_KP_1, KMOD_NUM, false, "1", false, false },
        { SDLK_KP_5, KMOD_NONE, false, "5", false, false },
        { SDLK_KP_9, KMOD_NUM, true, "9", false, false },
        { SDLK_KP_0, KMOD_NUM, false, "0", false, false },
        { SDLK_3, KMOD_NONE, false, "3", false, false },
        // Either Shift key is Shift.
        { SDLK_TAB, KMOD_LSHIFT, false, "Tab", false, true },
        { SDLK_TAB, KMOD_RSHIFT, false, "Tab", false, true },
        { SDLK_TAB, KMOD_CTRL, false, "Tab", false, false },
        { SDLK_F1, KMOD_NONE, false, "F1", false, false },
    };
    for (const Case& c : cases) {
        SDL_KeyboardEvent event {};
        event.type = SDL_KEYDOWN;
        event.state = SDL_PRESSED;
        event.repeat = c.repeat ? 1 : 0;
        event.keysym.sym = c.key;
        event.keysym.mod = c.mod;
        KeyEvent made = keyEventFrom(event);
        EXPECT_EQ(made.key, c.name) << "keycode " << c.key;
        EXPECT_EQ(made.repeat, c.repeat) << c.name;
        EXPECT_EQ(made.isBack(), c.back) << c.name;
        EXPECT_EQ(made.shift, c.shift) << c.name;
    }
}

TEST(SdlKeyEvent, OnlyATypedQuestionMarkIsAKeyOfItsOwn)
{
    struct Case {
        const char* typed;
        std::optional<std::string> key;
    };
    const Case cases[] = { { "?", "?" }, { "/", std::nullopt }, { "a", std::nullopt }, { "??", std::nullopt }, { "", std::nullopt } };
    for (const Case& c : cases) {
        SDL_TextInputEvent event {};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text, c.typed, sizeof(event.text));
        std::optional<KeyEvent> made = keyEventFrom(event);
        ASSERT_EQ(made.has_value(), c.key.has_value()) << c.typed;
        if (made) {
            EXPECT_EQ(made->key, *c.key);
            EXPECT_TRUE(made->isHelp());
        }
    }
}

}
}
