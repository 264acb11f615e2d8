/*
 * Sends touches through the engine by way of the driver and checks which object's handler hears
 * them. Most tests stack overlapping objects on the overlay layer, where a later one lies in front
 * of an earlier one, and let the handlers write to a list or a counter. A handler's return value
 * matters as much as its note: true takes the touch, false lets it go on to what lies behind. Raw
 * touches, taps and button releases are checked separately, since each follows its own rule about
 * where the finger may lift.
 */
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Rectangle.h"
#include "tests/driver/BuiltScene.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

// The position counts from the parent's corner. The color is opaque because a fully transparent
// object takes no touches by default, which would make these boxes useless as targets.
Rectangle& addBox(Group& parent, const std::string& name, Box box)
{
    auto& rect = parent.add<Rectangle>(name, Size { box.width, box.height }, Color { 200, 0, 0, 255 });
    rect.setPosition(box.x, box.y);
    return rect;
}

// Each tap it takes is written into `seen` under its name.
void recordTaps(DisplayObject& object, std::vector<std::string>& seen)
{
    // The handler holds references to the object and to the list, so the list must stay alive for
    // as long as the object can be tapped. Returning true keeps the same tap from also being noted
    // by an object behind.
    object.onTap = [&object, &seen](const TapEvent&) {
        seen.push_back(object.name());
        return true;
    };
}

TEST(Touch, GoesFrontToBackUntilAHandlerTakesIt)
{
    TestDriver driver;
    Group& layer = driver.engine().overlayLayer();
    std::vector<std::string> seen;
    auto& back = addBox(layer, "back", { 0, 0, 100, 100 });
    auto& front = addBox(layer, "front", { 0, 0, 100, 100 });
    // Only the Began phase is noted, so one tap adds one entry for each object asked, although the
    // handler hears the later phases too.
    back.onTouch = [&](const TouchEvent& e) { if (e.phase == TouchPhase::Began) seen.push_back("back"); return true; };
    bool frontHandles = false;
    front.onTouch = [&](const TouchEvent& e) { if (e.phase == TouchPhase::Began) seen.push_back("front"); return frontHandles; };

    EXPECT_TRUE(driver.tap("front"));
    EXPECT_EQ(seen, (std::vector<std::string> { "front", "back" }));

    seen.clear();
    frontHandles = true;
    driver.tap("front");
    EXPECT_EQ(seen, (std::vector<std::string> { "front" }));

    // Bringing the back one to the front changes who is asked first.
    seen.clear();
    back.toFront();
    EXPECT_TRUE(driver.tap("back"));
    EXPECT_EQ(seen, (std::vector<std::string> { "back" }));

    // Hidden objects and fully transparent ones take no touches, unless asked to.
    seen.clear();
    // With the back box hidden, the front one is the only candidate left, so an empty list shows
    // that its zero alpha is what turns the touch away.
    back.setVisible(false);
    front.setAlpha(0);
    driver.tap("front");
    EXPECT_TRUE(seen.empty());
    // The alpha is still 0 here; this flag alone makes the box touchable again.
    front.setHitTestable(true);
    driver.tap("front");
    EXPECT_EQ(seen, (std::vector<std::string> { "front" }));
}

TEST(Touch, AModalLayerKeepsTouchesFromWhatItCovers)
{
    TestDriver driver;
    Group& layer = driver.engine().overlayLayer();
    int presses = 0;
    auto& button = layer.add<ImageButton>("button", "none.png", "none.png", Size { 50, 50 });
    button.setPosition(10, 10);
    button.onRelease = [&] { ++presses; };
    ASSERT_TRUE(driver.tap("button"));
    EXPECT_EQ(presses, 1);

    Group& popup = layer.add<Group>("popup");
    // Covers the whole content area and takes each touch that reaches it. The OK button is added
    // after it and so lies in front, which is why that one can still be pressed.
    auto& dim = addBox(popup, "dim", { 0, 0, driver.engine().contentSize().width, driver.engine().contentSize().height });
    dim.onTouch = [](const TouchEvent&) { return true; };
    auto& ok = popup.add<ImageButton>("ok", "none.png", "none.png", Size { 40, 20 });
    ok.setPosition(200, 150);
    int oks = 0;
    ok.onRelease = [&] { ++oks; };

    EXPECT_FALSE(driver.tap("button"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(driver.tap("popup/ok"));
    EXPECT_EQ(oks, 1);

    popup.removeSelf();
    driver.engine().releaseDropped();
    EXPECT_TRUE(driver.tap("button"));
    EXPECT_EQ(presses, 2);
}

TEST(Touch, FocusSendsTheRestOfATouchToOneObject)
{
    TestDriver driver;
    Group& layer = driver.engine().overlayLayer();
    auto& surface = addBox(layer, "surface", { 0, 0, 100, 100 });
    auto& other = addBox(layer, "other", { 100, 0, 100, 100 });
    std::vector<TouchPhase> surfaceSaw;
    int otherSaw = 0;
    surface.onTouch = [&](const TouchEvent& e) {
        surfaceSaw.push_back(e.phase);
        // Focus is set for this touch's id from within its first phase, so the moves and the lift
        // come here wherever the finger is.
        if (e.phase == TouchPhase::Began)
            driver.engine().stage().setFocus(&surface, e.id);
        return true;
    };
    other.onTouch = [&](const TouchEvent&) { ++otherSaw; return true; };

    // The finger leaves the surface and lifts over the other box.
    driver.swipe("surface", 120, 0);
    // The swipe sends two moves between its start and its end. It goes from the middle of the
    // surface, x 50, to x 170, well inside the other box, which would otherwise hear the lift.
    EXPECT_EQ(surfaceSaw, (std::vector<TouchPhase> { TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended }));
    EXPECT_EQ(otherSaw, 0);
}

TEST(Touch, AButtonReleasesOnlyWhenTheFingerLiftsOverIt)
{
    TestDriver driver;
    Group& layer = driver.engine().overlayLayer();
    auto& button = layer.add<ImageButton>("button", "Images/up.png", "Images/down.png", Size { 40, 40 });
    int pressed = 0;
    int released = 0;
    button.onPress = [&] { ++pressed; };
    button.onRelease = [&] { ++released; };

    driver.press("button");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(driver.imagePath("button"), "Images/down.png");
    driver.release("button");
    EXPECT_EQ(released, 1);
    EXPECT_EQ(driver.imagePath("button"), "Images/up.png");

    // Sliding off before lifting cancels the release.
    driver.swipe("button", 100, 0);
    // The swipe began on the button, so it counts as a second press, but it ended outside the 40
    // wide button and adds no release.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(released, 1);

    button.setEnabled(false);
    driver.tap("button");
    EXPECT_EQ(pressed, 2);
}

// A tap without movement and one that drifts by 8 both count; a drift of 30 does not. The box is
// 200 wide, so the last swipe still ends inside it: the distance rules it out, not leaving the
// box.
TEST(Touch, TapsAreTouchesThatEndNearWhereTheyBegan)
{
    TestDriver driver;
    auto& box = addBox(driver.engine().overlayLayer(), "box", { 0, 0, 200, 200 });
    int taps = 0;
    box.onTap = [&](const TapEvent&) { ++taps; return true; };
    driver.tap("box");
    driver.swipe("box", 8, 0);
    driver.swipe("box", 30, 0);
    EXPECT_EQ(taps, 2);
}

TEST(Touch, ATapGoesToWhatTheFingerCameDownOnWhileItIsStillThere)
{
    struct Case {
        std::string what;
        // Runs between the press and the lift, while the finger is down.
        std::function<void(Group& layer, Rectangle& box)> whileDown;
        std::vector<std::string> tapped;
    };
    // Declared before the cases and outside the loop because the popup case captures it by
    // reference. It is cleared before each press instead.
    std::vector<std::string> seen;
    std::vector<Case> cases {
        { "nothing changes", [](Group&, Rectangle&) {}, { "box" } },
        { "a popup comes up over it",
            [&](Group& layer, Rectangle&) { recordTaps(addBox(layer, "popup", { 0, 0, 100, 100 }), seen); }, { "box" } },
        { "it is removed", [](Group&, Rectangle& box) { box.removeSelf(); }, { "behind" } },
        { "it is hidden", [](Group&, Rectangle& box) { box.setVisible(false); }, { "behind" } },
    };
    for (const auto& c : cases) {
        TestDriver driver;
        Group& layer = driver.engine().overlayLayer();
        recordTaps(addBox(layer, "behind", { 0, 0, 200, 200 }), seen);
        auto& box = addBox(layer, "box", { 0, 0, 100, 100 });
        recordTaps(box, seen);
        seen.clear();
        ASSERT_TRUE(driver.press("box"));
        c.whileDown(layer, box);
        // The box may be removed or hidden by now, so the lift is asked for by the name of the one
        // behind, which stays in place in each case.
        driver.release("behind");
        EXPECT_EQ(seen, c.tapped) << c.what;
    }
}

TEST(Touch, AButtonThatChangesTheScreenKeepsItsTapFromTheNewScreen)
{
    TestDriver driver;
    auto& scenes = driver.engine().scenes();
    int taps = 0;
    scenes.registerScene("first", [] {
        return std::make_unique<BuiltScene>([](BuiltScene& self, Group& content) {
            auto& next = content.add<ImageButton>("next", "none.png", "none.png", Size { 100, 100 });
            // Changes the screen while the lift is still being handled, so the new screen is
            // already up when that touch finishes.
            next.onRelease = [&self] { self.engine().scenes().gotoScene("second"); };
        });
    });
    scenes.registerScene("second", [&taps] {
        return std::make_unique<BuiltScene>([&taps](BuiltScene&, Group& content) {
            // Lies where the first screen's button was and has the same size, so a tap passed on
            // after the change would land on it and be counted.
            auto& spot = addBox(content, "spot", { 0, 0, 100, 100 });
            spot.onTap = [&taps](const TapEvent&) {
                ++taps;
                return true;
            };
        });
    });
    scenes.gotoScene("first");

    ASSERT_TRUE(driver.tap("first/next"));
    EXPECT_EQ(driver.scene(), "second");
    EXPECT_EQ(taps, 0);
    // Shows that the spot does take taps, so the zero above comes from the button keeping its
    // touch and not from a spot that cannot be reached.
    ASSERT_TRUE(driver.tap("second/spot"));
    EXPECT_EQ(taps, 1);
}

TEST(Touch, AGroupWithAHandlerTakesWhatTheObjectsItHoldsLeave)
{
    struct Case {
        std::string what;
        std::function<void(TestDriver&, Group& panel)> act;
        std::vector<std::string> tapped;
        int releases = 0;
    };
    // Offsets count from the middle of the picture, which is 50, 50 in the panel. Adding 75 across
    // gives x 125, in the gap between the picture's edge at 100 and the button at 150. Adding 150
    // down gives y 200, below everything in the panel but still over the box behind.
    std::vector<Case> cases {
        { "a plain picture in it", [](TestDriver& d, Group&) { d.tap("panel/picture"); }, { "panel" } },
        { "the gap between its objects", [](TestDriver& d, Group&) { d.tapAt("panel/picture", 75, 0); }, { "panel" } },
        { "an object in it that lets the touch by", [](TestDriver& d, Group&) { d.tap("panel/sticker"); }, { "panel" } },
        { "a button in it", [](TestDriver& d, Group&) { d.tap("panel/button"); }, {}, 1 },
        { "beside everything in it", [](TestDriver& d, Group&) { d.tapAt("panel/picture", 0, 150); }, { "behind" } },
        { "with its input off",
            [](TestDriver& d, Group& panel) {
                panel.setInputEnabled(false);
                d.tap("panel/picture");
            },
            { "behind" } },
        { "hidden",
            [](TestDriver& d, Group& panel) {
                panel.setVisible(false);
                d.tap("panel/picture");
            },
            { "behind" } },
    };
    for (const auto& c : cases) {
        TestDriver driver;
        Group& layer = driver.engine().overlayLayer();
        std::vector<std::string> seen;
        recordTaps(addBox(layer, "behind", { 0, 0, 300, 300 }), seen);
        auto& panel = layer.add<Group>("panel");
        panel.setPosition(20, 20);
        recordTaps(panel, seen);
        panel.add<Image>("picture", "none.png", Size { 100, 100 });
        auto& sticker = addBox(panel, "sticker", { 0, 0, 20, 20 });
        // Refuses each touch although it lies over the picture, so the tap must pass through it
        // and still end at the panel.
        sticker.onTouch = [](const TouchEvent&) { return false; };
        auto& button = panel.add<ImageButton>("button", "none.png", "none.png", Size { 50, 50 });
        button.setPosition(150, 0);
        int releases = 0;
        button.onRelease = [&] { ++releases; };

        // For the button case the list must stay empty: the button takes the touch, so neither the
        // panel nor the box behind notes a tap, and only the release is counted.
        c.act(driver, panel);
        EXPECT_EQ(seen, c.tapped) << c.what;
        EXPECT_EQ(releases, c.releases) << c.what;
    }
}

}
}
