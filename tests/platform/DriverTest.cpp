/*
 * Exercises the test driver against small scenes that the tests lay out for themselves: finding
 * objects by part of a path or by shown text, tapping beside a centre, and swiping over several
 * frames. A test calls show first, which registers its lambda as the scene "shelf" and goes there;
 * paths such as "shelf/title" resolve only after that. Touch handlers in the scene append to a
 * vector local to the test, which then compares it with the expected order of events. Lookups
 * meant to fail are wrapped in EXPECT_NONFATAL_FAILURE, so the driver's own failure is the result
 * wanted.
 */
#include "platform/core/ImageButton.h"
#include "platform/core/Rectangle.h"
#include "tests/driver/BuiltScene.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

// One touch event as a handler saw it: its phase, the clock then, and where the finger was.
struct Step {
    TouchPhase phase;
    Millis at;
    float x;
    // Comparing all members lets one EXPECT_EQ check a whole vector, so a missing, extra or
    // reordered event fails as well as a wrong value.
    friend bool operator==(const Step&, const Step&) = default;
    friend void PrintTo(const Step& step, std::ostream* out)
    {
        *out << "phase " << static_cast<int>(step.phase) << " at " << step.at << " ms, x " << step.x;
    }
};

// The finders and fingers of the driver itself, on a screen the test lays out.
class DriverTest : public ::testing::Test {
protected:
    void show(BuiltScene::Builder build)
    {
        // The builder is captured by value, so the factory does not depend on the parameter of
        // show still being alive.
        driver.engine().scenes().registerScene("shelf", [build] { return std::make_unique<BuiltScene>(build); });
        driver.engine().scenes().gotoScene("shelf");
    }

    TestDriver driver;
};

TEST_F(DriverTest, AStepThatTwoObjectsAnswerToFailsAndNamesBoth)
{
    show([](BuiltScene&, Group& content) {
        content.add<Group>("left").add<Rectangle>("twin", Size { 10, 10 }, Color {});
        content.add<Group>("right").add<Rectangle>("twin", Size { 10, 10 }, Color {});
    });
    // Starts as a real object, so the null check below proves that find returned null and not that
    // found was never assigned.
    DisplayObject* found = &driver.engine().stage();
    EXPECT_NONFATAL_FAILURE(found = driver.find("shelf/twin"),
        "\"stage/scenes/shelf/left/twin\", \"stage/scenes/shelf/right/twin\"");
    EXPECT_EQ(found, nullptr);
    ASSERT_NE(driver.find("shelf/right/twin"), nullptr);
    EXPECT_EQ(driver.find("shelf/right/twin")->path(), "stage/scenes/shelf/right/twin");
}

TEST_F(DriverTest, FindByTextTakesTheOneShownTextThatReadsSo)
{
    show([](BuiltScene&, Group& content) {
        content.add<Text>("title", "Alef", TextStyle {});
        content.add<Group>("card").add<Text>("caption", "Alef", TextStyle {});
    });
    EXPECT_NONFATAL_FAILURE(driver.findByText("Alef"), "\"stage/scenes/shelf/title\", \"stage/scenes/shelf/card/caption\"");
    // "Ale" is the beginning of both texts, so this pins that a text must match as a whole.
    EXPECT_NONFATAL_FAILURE(driver.findByText("Ale"), "no shown text reads \"Ale\"");

    driver.find("shelf/title")->setVisible(false);
    Text* shown = driver.findByText("Alef");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->path(), "stage/scenes/shelf/card/caption");
}

TEST_F(DriverTest, TapAtAimsAwayFromTheCentreAndSaysWhetherTheObjectWasInFront)
{
    std::vector<std::string> seen;
    show([&seen](BuiltScene&, Group& content) {
        auto& bar = content.add<ImageButton>("bar", "none.png", "none.png", Size { 100, 20 });
        bar.onRelease = [&seen] { seen.push_back("bar"); };
        auto& badge = content.add<ImageButton>("badge", "none.png", "none.png", Size { 20, 20 });
        // The badge covers x 80 to 100 of the bar and is added after it, so it lies in front
        // there.
        badge.setPosition(80, 0);
        badge.onRelease = [&seen] { seen.push_back("badge"); };
        auto& card = content.add<Group>("card");
        card.setPosition(0, 100);
        auto& face = card.add<ImageButton>("face", "none.png", "none.png", Size { 40, 40 });
        face.onRelease = [&seen] { seen.push_back("face"); };
    });
    EXPECT_TRUE(driver.tapAt("shelf/bar", -40, 0));
    EXPECT_FALSE(driver.tapAt("shelf/bar", 40, 0)); // the badge covers the bar's right end
    // A group is reached through what it holds; its centre is the middle of what it shows.
    EXPECT_TRUE(driver.tapAt("shelf/card", 15, 15));
    // The card shows a face of 40 x 40, so its centre is 20 units in; 30 more lands at x 50, past
    // the face's edge.
    EXPECT_FALSE(driver.tapAt("shelf/card", 30, 0));
    // The tap that returned false on the bar still reached the badge: false means another object
    // took the touch, not that none was sent.
    EXPECT_EQ(seen, (std::vector<std::string> { "bar", "badge", "face" }));
}

TEST_F(DriverTest, ASwipeOverTimeMovesOnceAFrameAsTheClockGoes)
{
    std::vector<Step> steps;
    show([&steps](BuiltScene& self, Group& content) {
        auto& surface = content.add<Rectangle>("surface", Size { 100, 100 }, Color {});
        surface.onTouch = [&self, &steps, &surface](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began)
                self.engine().stage().setFocus(&surface, e.id);
            steps.push_back({ e.phase, self.engine().clock().now(), e.position.x });
            return true;
        };
    });
    Millis start = driver.engine().clock().now();
    // The finger starts at the centre, x 50, and covers 40 units in 40 ms, one a millisecond: 16
    // ms gives 66, 32 ms gives 82. The end repeats the last move's time and place.
    EXPECT_TRUE(driver.swipe("shelf/surface", 40, 0, 40));
    // Frames at 16 and 32 ms, the last step at the end of the 40 ms.
    EXPECT_EQ(steps, (std::vector<Step> { { TouchPhase::Began, start, 50 }, { TouchPhase::Moved, start + 16, 66 },
                         { TouchPhase::Moved, start + 32, 82 }, { TouchPhase::Moved, start + 40, 90 },
                         { TouchPhase::Ended, start + 40, 90 } }));
}

}
}
