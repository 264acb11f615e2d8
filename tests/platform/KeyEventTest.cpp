// The keys the window's loop hands the engine, by the names the screens know.

#include "platform/sdl/SdlKeyEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillora::sdl {
namespace {

SDL_KeyboardEvent keyDown(SDL_Keycode key, Uint16 mod, bool repeat)
{
    SDL_KeyboardEvent event {};
    event.type = SDL_KEYDOWN;
    event.state = SDL_PRESSED;
    event.repeat = repeat ? 1 : 0;
    event.keysym.sym = key;
    event.keysym.mod = mod;
    return event;
}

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
        KeyEvent made = keyEventFrom(keyDown(c.key, c.mod, c.repeat));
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

// Each switch to or from the full screen holds the loop for a moment, so a
// held key that switched on every repeat would pile the switches up.
TEST(SdlKeyEvent, F11AndAltEnterSwitchTheFullScreenOncePerPressAndAreNotTheAppsKeys)
{
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
        bool repeat;
        WindowKeyAction action;
    };
    const Case cases[] = {
        { "F11 pressed", SDLK_F11, KMOD_NONE, false, WindowKeyAction::ToggleFullScreen },
        { "F11 held", SDLK_F11, KMOD_NONE, true, WindowKeyAction::Nothing },
        { "Alt+Enter pressed", SDLK_RETURN, KMOD_LALT, false, WindowKeyAction::ToggleFullScreen },
        { "right Alt+Enter pressed", SDLK_RETURN, KMOD_RALT, false, WindowKeyAction::ToggleFullScreen },
        { "Alt+Enter held", SDLK_RETURN, KMOD_LALT, true, WindowKeyAction::Nothing },
        // Enter alone is a popup's first choice, held or not; the app decides what its repeat does.
        { "Enter pressed", SDLK_RETURN, KMOD_NONE, false, WindowKeyAction::ForTheApp },
        { "Enter held", SDLK_RETURN, KMOD_NONE, true, WindowKeyAction::ForTheApp },
        { "Right held", SDLK_RIGHT, KMOD_NONE, true, WindowKeyAction::ForTheApp },
        { "F1 pressed", SDLK_F1, KMOD_NONE, false, WindowKeyAction::ForTheApp },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowKeyAction(keyDown(c.key, c.mod, c.repeat)), c.action) << c.what;
    }
}

}
}
