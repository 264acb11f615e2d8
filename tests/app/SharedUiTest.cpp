/*
 * Checks the shared widgets by looking up objects by name and comparing their drawn boxes, state
 * and callbacks. The popup, check box, button bar and one title test put the widget straight into
 * a TestDriver's overlay layer; the other title tests boot a TestApp and reach each screen through
 * the home menu. Table-driven tests build a new driver or app for every case, so no state carries
 * over from one to the next.
 */
#include "platform/core/ImageButton.h"
#include "platform/core/Text.h"
#include "ui/CheckBox.h"
#include "ui/ModalPopup.h"
#include "ui/ThreeButtons.h"
#include "ui/TopBar.h"
#include "tests/app/TopBarChecks.h"
#include "tests/driver/TestApp.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

TEST(ModalPopup, ZoomsInOverADimLayerThatTakesEveryTouchButItsButtons)
{
    TestDriver driver;
    Group& screen = driver.engine().overlayLayer();
    int behind = 0;
    // Shares the popup's layer and is added first, so its counter shows whether touches get past
    // the popup: none while it is open, one after it has closed.
    auto& under = screen.add<ImageButton>("under", "x.png", "x.png", Size { 60, 40 });
    under.onRelease = [&] { ++behind; };

    ModalPopup popup(driver.engine(), screen, "quitPopup", "Images/PracticeSetting/Popup/popup-bg.png");
    int oks = 0;
    popup.addButton("ok", "Images/PracticeSetting/Popup/ok-btn.png", "Images/PracticeSetting/Popup/ok-btn-selected.png", -60, 50).onRelease = [&] {
        ++oks;
        popup.close();
    };

    EXPECT_FLOAT_EQ(popup.content().xScale(), 2);
    EXPECT_FLOAT_EQ(driver.find("quitPopup/dim")->alpha(), 0.5f);
    Size area = driver.engine().contentSize();
    // Compared while the popup's content is still at scale 2, so the dim layer must cover exactly
    // the drawing area without taking part in the zoom.
    EXPECT_EQ(driver.find("quitPopup/dim")->worldBox(), (Box { 0, 0, area.width, area.height }));
    // The zoom lasts 150 ms: halfway the scale must still be above 1, and after the second 75 ms
    // it must be exactly 1 on both axes.
    driver.advance(75);
    EXPECT_GT(popup.content().xScale(), 1);
    driver.advance(75);
    EXPECT_FLOAT_EQ(popup.content().xScale(), 1);
    EXPECT_FLOAT_EQ(popup.content().yScale(), 1);
    // Centred on the screen.
    EXPECT_EQ(driver.find("quitPopup/panel")->worldBox().centre(), (Point { area.width / 2, area.height / 2 }));

    EXPECT_FALSE(driver.tap("under"));
    EXPECT_EQ(behind, 0);
    EXPECT_TRUE(driver.tap("quitPopup/ok"));
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(popup.isOpen());
    // The popup was closed from inside its own button's handler; dropped objects are released
    // here, before the lookup expects to find nothing under its name.
    driver.engine().releaseDropped();
    EXPECT_EQ(driver.find("quitPopup"), nullptr);
    EXPECT_TRUE(driver.tap("under"));
    EXPECT_EQ(behind, 1);
}

TEST(CheckBox, ShowsExactlyOneOfItsTwoImagesAndToggles)
{
    struct Case {
        CheckBox::Trigger trigger;
        std::string act; // "press" or "tap"
    };
    for (const auto& c : { Case { CheckBox::Trigger::Release, "tap" }, Case { CheckBox::Trigger::Press, "press" } }) {
        TestDriver driver;
        auto& box = driver.engine().overlayLayer().add<CheckBox>("box", false, c.trigger);
        box.setPosition(100, 100);
        // Keeps every report in order, so a missing or doubled callback fails the final comparison
        // as surely as a wrong value.
        std::vector<bool> reported;
        box.onChange = [&](bool checked) { reported.push_back(checked); };
        EXPECT_TRUE(driver.isShown("box/unchecked"));
        EXPECT_FALSE(driver.isShown("box/checked"));

        if (c.act == "press") {
            driver.press("box/unchecked");
            EXPECT_TRUE(box.isChecked()); // on the finger coming down
            // The tick has already swapped the images, so this release names one that is now
            // hidden. It must not toggle the box a second time.
            driver.release("box/unchecked");
        } else {
            driver.press("box/unchecked");
            EXPECT_FALSE(box.isChecked()); // not before the finger lifts
            driver.release("box/unchecked");
        }
        EXPECT_TRUE(box.isChecked());
        EXPECT_TRUE(driver.isShown("box/checked"));
        EXPECT_FALSE(driver.isShown("box/unchecked"));
        EXPECT_EQ(driver.imagePath("box/checked"), "Images/PracticeSetting/checked.png");

        // Aims at the ticked image because that is the one now showing. With either trigger a
        // whole tap makes one change, back to unticked.
        driver.tap("box/checked");
        EXPECT_FALSE(box.isChecked());
        EXPECT_EQ(reported, (std::vector<bool> { true, false }));
    }
}

// The menu entry and the scene are kept apart because their names differ, sometimes only in case:
// "otherApps" opens "otherapps".
struct TitledScreen {
    std::string entry; // on the home menu
    std::string scene;
    std::string title;
    // Upper limit for the title's font size: a title may be set smaller to fit, never larger.
    float namedSize;
};

const std::vector<TitledScreen> kTitledScreens {
    { "practice", "practiceSetting", "Practice Settings", 30 },
    { "quiz", "quizSetting", "Quiz Settings", 30 },
    { "theAlephbet", "theAlephbetScene", "The Hebrew Alephbet", 30 },
    { "otherApps", "otherapps", "Other Apps", 28 },
};

struct WindowShape {
    int width;
    int height;
    std::string model;
};

// Labels failures inside the nested loops, for example "otherapps at 1024 x 768".
std::string describe(const TitledScreen& screen, const WindowShape& shape)
{
    return screen.scene + " at " + std::to_string(shape.width) + " x " + std::to_string(shape.height);
}

// Opens the screen from the home menu of an app booted at the shape.
void openScreen(TestApp& app, const TitledScreen& screen)
{
    app.skipSplash();
    // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE to stop before looking up objects on a screen that never
    // opened.
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/" + screen.entry));
    ASSERT_EQ(app.scene(), screen.scene);
    EXPECT_EQ(app.text(screen.scene + "/topBar/title"), screen.title);
}

TEST(TopBar, EveryScreensTitleFitsItsBarOnNarrowAndWideScreens)
{
    // The shapes are 4:3 and 2:1, so the bar is tried at clearly different proportions.
    for (const WindowShape& shape : { WindowShape { 1024, 768, "iPad" }, WindowShape { 1280, 640, "Desktop" } }) {
        for (const TitledScreen& screen : kTitledScreens) {
            SCOPED_TRACE(describe(screen, shape));
            TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
            ASSERT_NO_FATAL_FAILURE(openScreen(app, screen));
            expectTitleFits(app, screen.scene + "/topBar", screen.namedSize);
        }
    }
}

// The descenders of "Settings", "Alephbet" and "Apps" reach the bottom of the
// title's drawn box, so that box, not the glyphs' ink, must end above the rule.
TEST(TopBar, EveryScreensTitleEndsAboveTheOrangeRuleAtEveryShape)
{
    // Ratios run from 4:3 to about 2.67:1; 1024 x 768 and 800 x 600 share a ratio but differ in
    // size and model.
    const std::vector<WindowShape> shapes {
        { 1136, 640, "Desktop" },
        { 1024, 768, "iPad" },
        { 800, 600, "Desktop" },
        { 1600, 600, "Desktop" },
    };
    for (const WindowShape& shape : shapes) {
        for (const TitledScreen& screen : kTitledScreens) {
            SCOPED_TRACE(describe(screen, shape));
            TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
            ASSERT_NO_FATAL_FAILURE(openScreen(app, screen));
            std::string bar = screen.scene + "/topBar";
            Box box = app.find(bar + "/title")->worldBox();
            Box blue = blueField(app, bar);
            // blueField() has already cut the rule off the bar's height, so its lower edge is the
            // rule's top. With y growing downwards, a bar at 0, 50 high, with a rule depth of 0.1
            // would give 45.
            float ruleTop = blue.y + blue.height;
            // An empty box could meet both edge checks below without any text being drawn.
            EXPECT_GT(box.height, 0);
            EXPECT_GE(ruleTop - (box.y + box.height), 1) << "the title's descenders reach the rule";
            EXPECT_GE(box.y, blue.y);
        }
    }
}

TEST(TopBar, ATitleKeepsItsSizeWhenItFitsAndIsSetSmallerWhenTooTallOrTooWide)
{
    struct Case {
        std::string title;
        float size;
        bool withMenuIcon;
        bool keepsSize;
    };
    const std::vector<Case> cases {
        { "Quiz Settings", 20, true, true },
        { "Quiz Settings", 40, false, false }, // too tall
        { "The Hebrew Alephbet with its Vowels and Final Letters", 20, true, false }, // too wide
        { "The Hebrew Alephbet with its Vowels and Final Letters", 20, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " at " + std::to_string(c.size));
        TestDriver driver({ .screenWidth = 1024, .screenHeight = 768 });
        driver.engine().overlayLayer().add<TopBar>(driver.engine(), TopBar::Options { .title = c.title, .titleSize = c.size, .menuIcon = c.withMenuIcon });
        expectTitleFits(driver, "topBar", c.size);
        // expectTitleFits() accepts a kept size as well as a reduced one, so this pins down which
        // happened. Exact comparison works because a kept size is the very value passed in.
        EXPECT_EQ(driver.find<Text>("topBar/title")->style().size == c.size, c.keepsSize);
    }
}

TEST(ThreeButtons, TheBottomBarStaysOnScreenInEveryShape)
{
    struct Shape {
        int width;
        int height;
        const char* model;
        bool fullSize; // whether the buttons keep their 149 x 41 units
    };
    const Shape shapes[] = {
        { 1136, 640, "Desktop", true },
        { 1280, 640, "Desktop", true },
        { 1280, 800, "Galaxy Tab", true },
        { 1024, 768, "iPad", false },
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        TestDriver driver({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        // Boxes are measured in the engine's content units, so the edges are compared with this
        // area and not with the window's width.
        Size area = driver.engine().contentSize();
        auto& bar = driver.engine().overlayLayer().add<ThreeButtons>(driver.engine(), "quizStats");
        Box menu = driver.find("threeButtons/menu")->worldBox();
        Box practice = driver.find("threeButtons/practice")->worldBox();
        Box quiz = driver.find("threeButtons/quiz")->worldBox();
        EXPECT_GE(menu.x, 0);
        EXPECT_LE(quiz.x + quiz.width, area.width);
        EXPECT_LT(menu.x + menu.width, practice.x) << "the buttons never overlap";
        EXPECT_LT(practice.x + practice.width, quiz.x);
        // Equal margins left and right: in an area 480 wide, a menu button starting at 10 needs
        // the quiz button to end at 470.
        EXPECT_NEAR(menu.x, area.width - (quiz.x + quiz.width), 0.01f) << "centred";
        EXPECT_NEAR(practice.centre().y, area.height * ThreeButtons::kCentreHeight, 0.01f);
        // Holds for shrunken buttons too, since scaling must be even: 149 x 41 and 134.1 x 36.9
        // both give about 3.63.
        EXPECT_NEAR(menu.width / menu.height, ThreeButtons::kButtonWidth / ThreeButtons::kButtonHeight, 0.01f);
        if (shape.fullSize) {
            EXPECT_FLOAT_EQ(menu.width, ThreeButtons::kButtonWidth);
        }
        bar.removeSelf();
    }
}

TEST(CheckBox, AReleaseCountsOnlyWhenTheFingerLiftsOverTheBox)
{
    TestDriver driver;
    auto& box = driver.engine().overlayLayer().add<CheckBox>("box", false);
    box.setPosition(100, 100);
    // The finger goes down on the box and lifts 80 units to the side. No trigger is passed, so
    // this also shows that the default does not act on the press.
    driver.swipe("box/unchecked", 80, 0);
    EXPECT_FALSE(box.isChecked());
}

}
}
