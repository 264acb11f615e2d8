/*
 * Raises alerts through the engine's dialogs in a TestDriver and checks their layout, answers,
 * modality, queueing and pressed look. The AlertTest fixture's callback appends each answer it
 * gets to `answers`, with the alert's title, so a test can compare both what was answered and in
 * which order. Tests that need something under the alert show BusyScene first and read what
 * reached it. Objects are found by path, and the numbers differ by one: "alert/button1" answers as
 * AlertAnswer::pressed(0).
 */
#include "platform/core/AlertView.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/TextButton.h"
#include "platform/sdl/SdlHandles.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

const Alert kReview { "Rate Quillora", "If you enjoy using Quillora, would you mind taking a moment to rate it?",
    { "Remind me later", "Rate Now", "No Thanks!" } };

// A screen with one full-screen button and a ticking timer, which records what
// reaches it, so a test can see that the app runs on under an alert and that
// nothing under it reacts.
class BusyScene final : public Scene {
public:
    std::vector<std::string> reached;
    int ticks = 0;
    using Scene::timers;

protected:
    void onCreate(const SceneParams&) override
    {
        // Covers the whole drawing area, so a touch that slipped past an alert would land on it
        // wherever it fell.
        auto& button = view().add<ImageButton>("button", "none.png", "none.png", engine().contentSize());
        button.onRelease = [this] { reached.push_back("button"); };
        // One tick per 100 of driver time; the modality test counts on this period.
        timers().every(100, [this] { ++ticks; });
    }
    void onKey(const KeyEvent& event) override { reached.push_back("key " + event.key); }
};

class AlertTest : public ::testing::Test {
protected:
    void raise(TestDriver& driver, const Alert& alert)
    {
        // The title is copied into the callback because callers pass temporary alerts, while the
        // answer comes later.
        driver.engine().dialogs().showAlert(alert, [this, title = alert.title](AlertAnswer answer) { answers.emplace_back(title, answer); });
    }
    BusyScene& showBusyScene(TestDriver& driver)
    {
        driver.engine().scenes().registerScene("busy", [] { return std::make_unique<BusyScene>(); });
        // The scene is fetched straight after this call with no advance between, so the helper
        // relies on the switch being complete on return.
        driver.engine().scenes().gotoScene("busy");
        return *dynamic_cast<BusyScene*>(driver.engine().scenes().loadedScene("busy"));
    }
    static Box box(TestDriver& driver, const std::string& name)
    {
        DisplayObject* object = driver.find(name);
        EXPECT_NE(object, nullptr) << "no object named \"" << name << "\"";
        // A missing object fails the test above but yields an empty box, so the remaining checks
        // still run instead of dereferencing null.
        return object ? object->worldBox() : Box {};
    }
    static bool inside(const Box& inner, const Box& outer)
    {
        // Allows for float rounding in summed positions; edges that touch count as inside.
        constexpr float slack = 0.01f;
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack
            && inner.y + inner.height <= outer.y + outer.height + slack;
    }

    // In the order the answers came. It belongs to the fixture, so a test that loops over several
    // drivers has to clear it.
    std::vector<std::pair<std::string, AlertAnswer>> answers;
};

TEST_F(AlertTest, FitsEveryDrawingAreaFromFourThreeToTwoOne)
{
    std::string longMessage;
    // The sentence is 50 characters with its trailing blank, so the message comes to 3000.
    for (int i = 0; i < 60; ++i)
        longMessage += "A message far longer than any alert should carry. ";
    // `labels` is what must appear, which differs from the alert's own list when that is empty: an
    // "OK" is then expected. `sideBySide` has no effect with a single button, as there is no pair
    // to compare.
    struct Case {
        Alert alert;
        bool sideBySide;
        std::vector<std::string> labels;
    };
    std::vector<Case> cases {
        { kReview, true, kReview.buttons },
        { { "Twitter", "The app has no keys for Twitter.", { "OK" } }, true, { "OK" } },
        { { "Long labels", "Each label needs a row of its own.", { "A label as wide as a row could ever be", "Two", "Three" } }, false,
            { "A label as wide as a row could ever be", "Two", "Three" } },
        { { "Long message", longMessage, { "Remind me later", "Rate Now" } }, true, { "Remind me later", "Rate Now" } },
        { { "No buttons", "Only a way out.", {} }, true, { "OK" } },
    };
    struct Screen {
        int width;
        int height;
    };
    // With the area always 320 units high, these give widths of about 426.67, 568 and 640 units.
    for (Screen screen : { Screen { 1024, 768 }, Screen { 1136, 640 }, Screen { 1280, 640 } }) {
        for (const Case& c : cases) {
            // A fresh driver for each case, since an alert raised while another is up would wait
            // behind it.
            TestDriver driver({ .screenWidth = screen.width, .screenHeight = screen.height });
            raise(driver, c.alert);
            std::string where = c.alert.title + " on " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
            Size size = driver.engine().contentSize();
            Box area { 0, 0, size.width, size.height };
            Box panel = box(driver, "alert/panel");
            EXPECT_TRUE(inside(panel, area)) << where;
            // Compared exactly, without the slack of inside(): the dim has to cover the area edge
            // to edge.
            EXPECT_EQ(box(driver, "alert/dim"), area) << where;
            EXPECT_TRUE(inside(box(driver, "alert/title"), panel)) << where;
            EXPECT_TRUE(inside(box(driver, "alert/message"), panel)) << where;
            EXPECT_EQ(driver.text("alert/title"), c.alert.title);
            // A message too long even in small type is cut short at a word, with an ellipsis.
            std::string shown = driver.text("alert/message");
            const std::string ellipsis = "\u2026";
            if (shown != c.alert.message) {
                ASSERT_TRUE(shown.ends_with(ellipsis)) << where;
                // Sizes are in bytes, and the ellipsis takes three in UTF-8, so its own size is
                // subtracted rather than one.
                std::string kept = shown.substr(0, shown.size() - ellipsis.size());
                // The character after the kept part must be a blank in the full message: "A
                // message far" passes, "A message fa" does not.
                EXPECT_TRUE(c.alert.message.starts_with(kept) && c.alert.message[kept.size()] == ' ') << where;
                // Guards against cutting far too much: of the 3000 characters more than 750 must
                // remain.
                EXPECT_GT(kept.size(), c.alert.message.size() / 4) << where;
            }

            std::vector<std::string> labels;
            std::vector<Box> buttons;
            for (std::size_t i = 1; i <= c.labels.size(); ++i) {
                std::string name = "alert/button" + std::to_string(i);
                labels.push_back(driver.text(name));
                buttons.push_back(box(driver, name));
                EXPECT_TRUE(inside(buttons.back(), panel)) << where << " " << name;
                // The label fits its button, set smaller if it must be.
                auto* button = driver.find<TextButton>(name);
                // Stops the test here, as the next line dereferences the button.
                ASSERT_NE(button, nullptr);
                float labelWidth = driver.engine().stage().assets().measureText(button->label(), button->look().label).width;
                EXPECT_LE(labelWidth, buttons.back().width) << where << " " << name;
            }
            EXPECT_EQ(labels, c.labels) << where;
            // Looks one past the last expected button, so a surplus one is noticed; for the empty
            // list that is "alert/button2".
            EXPECT_EQ(driver.find("alert/button" + std::to_string(c.labels.size() + 1)), nullptr) << where;
            for (std::size_t i = 1; i < buttons.size(); ++i) {
                const Box& before = buttons[i - 1];
                const Box& next = buttons[i];
                // In a row the buttons share their y and each starts no further left than the
                // previous one ends; in a column the same holds for x and the bottom edge.
                if (c.sideBySide)
                    EXPECT_TRUE(next.y == before.y && next.x >= before.x + before.width) << where;
                else
                    EXPECT_TRUE(next.x == before.x && next.y >= before.y + before.height) << where;
            }
        }
    }
}

TEST_F(AlertTest, ListsOfButtonsItCannotShowAreLoggedAndShownSoundly)
{
    // Set up before any alert is raised, so that the messages logged on raising are caught.
    log::LogCapture captured;
    TestDriver driver;
    raise(driver, { "Four", "One too many.", { "One", "Two", "Three", "Four" } });
    EXPECT_EQ(driver.text("alert/button3"), "Three");
    EXPECT_EQ(driver.find("alert/button4"), nullptr);
    EXPECT_TRUE(captured.contains("\"Four\" has 4 buttons; showing the first three"));
    // Answering closes this alert, which lets the next one show at once instead of waiting.
    ASSERT_TRUE(driver.tap("alert/button3"));

    // Without buttons it gets one that dismisses it, so a touch screen can close it.
    raise(driver, { "None", "No way out given.", {} });
    EXPECT_TRUE(captured.contains("\"None\" has no buttons"));
    ASSERT_TRUE(driver.tap("alert/button1"));
    // The third button is index 2. The button added to the empty list reports a dismissal, not
    // pressed(0).
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, AlertAnswer>> {
        { "Four", AlertAnswer::pressed(2) }, { "None", AlertAnswer::dismissed() } }));
}

TEST_F(AlertTest, EnterDoesWhatTheFirstButtonDoesAndEscapeDismisses)
{
    struct Case {
        Alert alert;
        std::function<void(TestDriver&)> act;
        std::string what;
        std::optional<AlertAnswer> answer; // nothing: the alert stays up
    };
    // Name and flag are captured by value, because the returned action runs later, from the table.
    auto key = [](std::string name, bool repeat = false) {
        return [name, repeat](TestDriver& driver) { driver.engine().key({ name, repeat }); };
    };
    // A failed ASSERT inside the lambda leaves only the lambda; the checks after the action still
    // run.
    auto tap = [](std::string name) { return [name](TestDriver& driver) { ASSERT_TRUE(driver.tap(name)); }; };
    Alert okOnly { "Only OK", "Nothing to choose.", {} };
    std::vector<Case> cases {
        { kReview, tap("alert/button1"), "tap on the first", AlertAnswer::pressed(0) },
        { kReview, key("Return"), "Enter", AlertAnswer::pressed(0) },
        { kReview, key("Keypad Enter"), "the keypad's Enter", AlertAnswer::pressed(0) },
        { kReview, tap("alert/button3"), "tap on the third", AlertAnswer::pressed(2) },
        { kReview, key("Escape"), "Escape, and the back key, which arrives under its name", AlertAnswer::dismissed() },
        { kReview, key("Return", true), "a repeat of a held Enter", std::nullopt },
        { kReview, key("Right"), "another key", std::nullopt },
        { okOnly, tap("alert/button1"), "tap on the dismissing button", AlertAnswer::dismissed() },
        { okOnly, key("Return"), "Enter on the dismissing button", AlertAnswer::dismissed() },
    };
    for (const Case& c : cases) {
        TestDriver driver;
        BusyScene& under = showBusyScene(driver);
        // The comparison below takes in the whole vector, so answers from the previous case must
        // go.
        answers.clear();
        raise(driver, c.alert);
        c.act(driver);
        if (c.answer) {
            EXPECT_EQ(answers, (std::vector<std::pair<std::string, AlertAnswer>> { { c.alert.title, *c.answer } })) << c.what;
            // No time is advanced after the action, so the alert has to close within the key or
            // tap itself.
            EXPECT_EQ(driver.find("alert"), nullptr) << c.what;
        } else {
            EXPECT_TRUE(answers.empty()) << c.what;
            EXPECT_TRUE(driver.isShown("alert")) << c.what;
        }
        // Keys are the alert's while it is up; none reaches the screen.
        EXPECT_TRUE(under.reached.empty()) << c.what;
    }
}

TEST_F(AlertTest, IsModalWhileTheAppRunsOnUnderIt)
{
    TestDriver driver;
    BusyScene& under = showBusyScene(driver);
    // A finger is down on the screen's button when the alert comes up.
    ASSERT_TRUE(driver.press("busy/button"));
    // Fires halfway through the advance below, while the finger is still down.
    under.timers().after(50, [&] { raise(driver, kReview); });
    driver.advance(100);
    ASSERT_TRUE(driver.isShown("alert"));
    // The alert's arrival withdraws the press, although the finger has not been lifted.
    EXPECT_FALSE(driver.find<ImageButton>("busy/button")->isPressed());
    // Lifting it does not release the button it came down on.
    driver.release("busy/button");
    EXPECT_FALSE(driver.tap("busy/button"));
    driver.engine().key({ "Left" });
    EXPECT_TRUE(under.reached.empty());

    // Timers under it go on.
    int ticks = under.ticks;
    driver.advance(1000);
    // Counted from the ticks so far: 1000 at one tick per 100 adds ten.
    EXPECT_EQ(under.ticks, ticks + 10);
    EXPECT_TRUE(driver.isShown("alert"));

    ASSERT_TRUE(driver.tap("alert/button2"));
    EXPECT_TRUE(driver.tap("busy/button"));
    driver.engine().key({ "Left" });
    // One entry each, from after the answer: the touch and key sent during the alert were dropped,
    // not held back and delivered later.
    EXPECT_EQ(under.reached, (std::vector<std::string> { "button", "key Left" }));
}

TEST_F(AlertTest, AlertsRaisedWhileOneIsUpWaitTheirTurn)
{
    TestDriver driver;
    raise(driver, { "First", "", { "OK" } });
    raise(driver, { "Second", "", { "OK" } });
    EXPECT_EQ(driver.text("alert/title"), "First");
    // An alert raised by an answer comes after those raised before it.
    driver.engine().dialogs().showAlert({ "Third", "", { "Yes", "No" } }, [&](AlertAnswer) {
        raise(driver, { "Fourth", "", { "OK" } });
    });
    std::vector<std::string> seen;
    // Bounded, so an alert that would not close cannot loop forever; the check after the loop
    // finds it still up.
    for (int i = 0; i < 4 && driver.find("alert"); ++i) {
        seen.push_back(driver.text("alert/title"));
        driver.engine().key({ "Return" });
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "First", "Second", "Third", "Fourth" }));
    EXPECT_EQ(driver.find("alert"), nullptr);
    // "Third" is absent because its callback raises the fourth alert instead of recording an
    // answer.
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, AlertAnswer>> {
        { "First", AlertAnswer::pressed(0) }, { "Second", AlertAnswer::pressed(0) }, { "Fourth", AlertAnswer::pressed(0) } }));
}

TEST_F(AlertTest, ButtonsLookPressedWhileAFingerHoldsThem)
{
    TestDriver driver;
    raise(driver, kReview);
    // The process id keeps test runs going on side by side from overwriting each other's picture.
    auto shot = std::filesystem::temp_directory_path() / ("quillora-alert-" + std::to_string(::getpid()) + ".png");
    // Two pixels per unit; a point just inside the button's edge shows its face.
    auto faceColour = [&](const std::string& name) {
        Box button = box(driver, name);
        EXPECT_TRUE(driver.screenshot(shot));
        sdl::SurfacePtr loaded(IMG_Load(shot.string().c_str()));
        // Converted to a known layout, whatever format the PNG loads in, so the shifts below pick
        // out red, green and blue.
        sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        int x = static_cast<int>((button.x + 3) * 2);
        int y = static_cast<int>((button.y + 3) * 2);
        // The pitch is in bytes and a pixel takes four, hence the division. A button at x = 100 is
        // sampled in column (100 + 3) * 2 = 206.
        Uint32 pixel = static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
        return Color { static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8), static_cast<std::uint8_t>(pixel), 255 };
    };
    const TextButtonLook& look = driver.find<TextButton>("alert/button2")->look();
    // Were the two faces alike, the comparisons below would prove nothing.
    EXPECT_NE(look.face, look.pressedFace);
    EXPECT_EQ(faceColour("alert/button2"), look.face);
    ASSERT_TRUE(driver.press("alert/button2"));
    EXPECT_EQ(faceColour("alert/button2"), look.pressedFace);
    EXPECT_EQ(faceColour("alert/button1"), look.face);
    // Sliding off lets it go without an answer.
    Box button = box(driver, "alert/button2");
    driver.engine().touch(TouchPhase::Moved, 1, { button.x + button.width / 2, button.y - 40 });
    EXPECT_EQ(faceColour("alert/button2"), look.face);
    // Lifted 40 units above the button's top edge, so the release falls outside it.
    driver.engine().touch(TouchPhase::Ended, 1, { button.x + button.width / 2, button.y - 40 });
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(driver.isShown("alert"));
    std::filesystem::remove(shot);
}

}
}
