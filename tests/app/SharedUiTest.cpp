#include "platform/core/ImageButton.h"
#include "ui/CheckBox.h"
#include "ui/ModalPopup.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

TEST(ModalPopup, ZoomsInOverADimLayerThatTakesEveryTouchButItsButtons)
{
    TestDriver driver;
    Group& screen = driver.engine().overlayLayer();
    int behind = 0;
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
    EXPECT_EQ(driver.find("quitPopup/dim")->worldBox(), (Box { 0, 0, area.width, area.height }));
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
        std::vector<bool> reported;
        box.onChange = [&](bool checked) { reported.push_back(checked); };
        EXPECT_TRUE(driver.isShown("box/unchecked"));
        EXPECT_FALSE(driver.isShown("box/checked"));

        if (c.act == "press") {
            driver.press("box/unchecked");
            EXPECT_TRUE(box.isChecked()); // on the finger coming down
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

        driver.tap("box/checked");
        EXPECT_FALSE(box.isChecked());
        EXPECT_EQ(reported, (std::vector<bool> { true, false }));
    }
}

TEST(CheckBox, AReleaseCountsOnlyWhenTheFingerLiftsOverTheBox)
{
    TestDriver driver;
    auto& box = driver.engine().overlayLayer().add<CheckBox>("box", false);
    box.setPosition(100, 100);
    driver.swipe("box/unchecked", 80, 0);
    EXPECT_FALSE(box.isChecked());
}

}
}
