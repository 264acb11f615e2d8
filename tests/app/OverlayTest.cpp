// The cross-promotion overlay over the two settings screens, driven as a
// learner meets it: counted starts, the showings, the check box, close, what
// back and the side-menu button do while it is up, and its panel at every
// window shape.

#include "app/BuildSettings.h"
#include "data/SettingsKeys.h"
#include "platform/core/Rectangle.h"
#include "tests/driver/Boxes.h"
#include "tests/driver/TestApp.h"
#include "ui/PromotionPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

class Learner {
public:
    explicit Learner(DriverOptions options = {})
        : app(std::move(options))
    {
        // The review alert, due after some entries to the home screen, stays away.
        EXPECT_TRUE(app.context().preferences.write(settingsKey::hasReviewed, "not interested"));
        app.skipSplash();
    }

    // A quiz started and quit; the settings screen's overlay, if any, closed first.
    void quizStartedAndQuit()
    {
        openFromHome("quiz");
        if (app.isShown("quizSetting/overlay")) {
            ASSERT_TRUE(app.tap("quizSetting/overlay/close"));
        }
        ASSERT_TRUE(app.tap("quizSetting/start"));
        app.advance(150);
        ASSERT_EQ(app.scene(), "quizWord");
        ASSERT_TRUE(app.tap("quizWord/menu"));
        ASSERT_TRUE(app.tap("quizWord/quitPopup/ok"));
        ASSERT_EQ(app.scene(), "hebrewHomeScene");
    }
    // "quiz" or "practice", from the home menu.
    void openFromHome(const std::string& entry)
    {
        if (app.scene() != "hebrewHomeScene")
            goHome();
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/" + entry));
        ASSERT_EQ(app.scene(), entry + "Setting");
    }
    void goHome()
    {
        const std::string screen = app.scene();
        if (app.isShown(screen + "/overlay")) {
            ASSERT_TRUE(app.tap(screen + "/overlay/close"));
        }
        ASSERT_TRUE(app.tap(screen + "/topBar/back"));
        ASSERT_EQ(app.scene(), "hebrewHomeScene");
    }
    // Four starts counted, as the flash cards and the quiz count them.
    void dueNow() { ASSERT_TRUE(app.context().preferences.write(settingsKey::session_count, 4)); }
    std::string pref(std::string_view key) { return app.preference(key).value_or("absent"); }

    TestApp app;
};

TEST(Overlay, FirstShownOnTheSettingsEntryAfterTheFourthStart)
{
    Learner l;
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        l.quizStartedAndQuit();
        EXPECT_FALSE(l.app.isShown("quizSetting/overlay"));
    }
    // Four more starts in a row without a settings screen between leave the counter at 4.
    l.openFromHome("quiz");
    ASSERT_TRUE(l.app.isShown("quizSetting/overlay"));
    EXPECT_EQ(l.pref(settingsKey::session_count), "0");
    EXPECT_EQ(l.pref(settingsKey::other_apps_seen_count), "0");
    EXPECT_TRUE(l.app.isShown("quizSetting/overlay/promotionPanel/download"));
    EXPECT_EQ(l.app.text("quizSetting/overlay/promotionPanel/title"), "ORVELLA");
    EXPECT_FALSE(l.app.isShown("quizSetting/overlay/dontShowAgain"));
    EXPECT_EQ(l.app.imagePath("quizSetting/overlay/backdrop"), "Default.png");
}

TEST(Overlay, CounterStaysAtFourUntilASettingsScreenShowsIt)
{
    Learner l;
    ASSERT_TRUE(l.app.context().preferences.write(settingsKey::session_count, 3));
    l.app.engine().scenes().gotoScene("quizWord");
    l.app.advance(150);
    EXPECT_EQ(l.pref(settingsKey::session_count), "4");
    ASSERT_TRUE(l.app.tap("quizWord/menu"));
    ASSERT_TRUE(l.app.tap("quizWord/quitPopup/ok"));
    l.app.engine().scenes().gotoScene("quizWord");
    l.app.advance(150);
    EXPECT_EQ(l.pref(settingsKey::session_count), "4");
    ASSERT_TRUE(l.app.tap("quizWord/menu"));
    ASSERT_TRUE(l.app.tap("quizWord/quitPopup/ok"));
    l.openFromHome("practice");
    EXPECT_TRUE(l.app.isShown("practiceSetting/overlay"));
}

TEST(Overlay, CheckBoxFromTheFifthShowingOnAndBothScreensShareTheCounter)
{
    Learner l;
    // Showings alternate between the two screens; all count together.
    const char* screens[] = { "quiz", "practice", "quiz", "practice", "quiz", "practice" };
    int showing = 0;
    for (const char* entry : screens) {
        ++showing;
        SCOPED_TRACE(showing);
        l.dueNow();
        l.openFromHome(entry);
        const std::string overlay = std::string(entry) + "Setting/overlay";
        ASSERT_TRUE(l.app.isShown(overlay));
        EXPECT_EQ(l.pref(settingsKey::other_apps_seen_count), std::to_string(std::min(showing - 1, 4)));
        EXPECT_EQ(l.app.isShown(overlay + "/dontShowAgain"), showing >= 5);
        EXPECT_EQ(l.pref(settingsKey::session_count), "0");
        l.goHome();
        // Not due again until four more starts.
        l.openFromHome(entry);
        EXPECT_FALSE(l.app.isShown(overlay));
    }
}

TEST(Overlay, TickedAndClosedMeansNeverAgainTickedThenUntickedStaysActive)
{
    struct Case {
        const char* how;
        std::vector<std::string> taps; // under "quizSetting/overlay/"
        bool keys; // Space instead of the taps, as many times
        std::string stored;
        bool shownAgain;
    };
    const Case cases[] = {
        { "box ticked", { "dontShowAgain" }, false, "1", false },
        { "label tapped", { "dontShowAgainLabel" }, false, "1", false },
        { "ticked, then unticked", { "dontShowAgain", "dontShowAgain" }, false, "0", true },
        { "label twice", { "dontShowAgainLabel", "dontShowAgainLabel" }, false, "0", true },
        { "Space once", { "" }, true, "1", false },
        { "Space twice", { "", "" }, true, "0", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Learner l;
        ASSERT_TRUE(l.app.context().preferences.write(settingsKey::other_apps_seen_count, 4));
        l.dueNow();
        l.openFromHome("quiz");
        ASSERT_TRUE(l.app.isShown("quizSetting/overlay/dontShowAgain/unchecked"));
        for (const std::string& tap : c.taps) {
            if (c.keys) {
                l.app.engine().key(KeyEvent { "Space" });
            } else {
                ASSERT_TRUE(l.app.tap("quizSetting/overlay/" + tap));
            }
        }
        EXPECT_EQ(l.pref(settingsKey::showOverlay), c.stored);
        EXPECT_EQ(l.app.isShown("quizSetting/overlay/dontShowAgain/checked"), c.stored == "1");
        ASSERT_TRUE(l.app.tap("quizSetting/overlay/close"));
        EXPECT_FALSE(l.app.isShown("quizSetting/overlay"));
        EXPECT_EQ(l.pref(settingsKey::showOverlay), c.stored);
        l.goHome();
        l.quizStartedAndQuit();
        l.dueNow();
        l.openFromHome("practice");
        EXPECT_EQ(l.app.isShown("practiceSetting/overlay"), c.shownAgain);
        // Switched off, the counter still rises to 4 and stays there.
        if (!c.shownAgain) {
            EXPECT_EQ(l.pref(settingsKey::session_count), "4");
        }
    }
}

TEST(Overlay, BackAndSideMenuWhileItIsUp)
{
    {
        SCOPED_TRACE("practice settings: both ignored");
        Learner l;
        l.dueNow();
        l.openFromHome("practice");
        ASSERT_TRUE(l.app.isShown("practiceSetting/overlay"));
        l.app.tap("practiceSetting/topBar/back");
        EXPECT_EQ(l.app.scene(), "practiceSetting");
        // The settings under the backdrop are out of reach too.
        EXPECT_FALSE(l.app.tap("practiceSetting/start"));
        EXPECT_EQ(l.app.scene(), "practiceSetting");
        l.app.engine().key(KeyEvent { "Escape" });
        EXPECT_FALSE(l.app.isShown("practiceSetting/overlay"));
        EXPECT_EQ(l.app.scene(), "practiceSetting");
        ASSERT_TRUE(l.app.tap("practiceSetting/topBar/menuIcon"));
        EXPECT_TRUE(l.app.isShown("practiceSetting/sideMenu"));
    }
    {
        SCOPED_TRACE("quiz settings: the side menu ignored, back leaves");
        Learner l;
        l.dueNow();
        l.openFromHome("quiz");
        ASSERT_TRUE(l.app.isShown("quizSetting/overlay"));
        EXPECT_FALSE(l.app.tap("quizSetting/start"));
        EXPECT_EQ(l.app.scene(), "quizSetting");
        ASSERT_TRUE(l.app.tap("quizSetting/topBar/back"));
        EXPECT_EQ(l.app.scene(), "hebrewHomeScene");
        // The overlay went with the screen.
        l.openFromHome("quiz");
        EXPECT_FALSE(l.app.isShown("quizSetting/overlay"));
    }
}

// The menu icon stays in sight beside the overlay's panel but does nothing
// while the overlay is up: the side menu stays hidden and the overlay stays.
TEST(Overlay, TheMenuIconDoesNothingUntilTheOverlayIsClosed)
{
    for (const char* entry : { "practice", "quiz" }) {
        SCOPED_TRACE(entry);
        Learner l;
        l.dueNow();
        l.openFromHome(entry);
        const std::string screen = std::string(entry) + "Setting";
        EXPECT_FALSE(l.app.tap(screen + "/topBar/menuIcon"));
        EXPECT_TRUE(l.app.isShown(screen + "/overlay"));
        EXPECT_FALSE(l.app.isShown(screen + "/sideMenu"));
        ASSERT_TRUE(l.app.tap(screen + "/overlay/close"));
        EXPECT_FALSE(l.app.isShown(screen + "/overlay"));
        ASSERT_TRUE(l.app.tap(screen + "/topBar/menuIcon"));
        EXPECT_TRUE(l.app.isShown(screen + "/sideMenu"));
    }
}

TEST(Overlay, DownloadOpensTheStorePageAndTheTextsKeepTheirForm)
{
    Learner l;
    l.dueNow();
    l.openFromHome("quiz");
    ASSERT_TRUE(l.app.tap("quizSetting/overlay/promotionPanel/download"));
    ASSERT_EQ(l.app.urls.opened.size(), 1u);
    EXPECT_EQ(l.app.urls.opened[0], buildSettings::otherAppStoreUrl);
    EXPECT_TRUE(l.app.isShown("quizSetting/overlay"));
    const std::string tagline = l.app.text("quizSetting/overlay/promotionPanel/tagline");
    EXPECT_EQ(tagline.size(), 25u);
    EXPECT_EQ(std::count(tagline.begin(), tagline.end(), '&'), 1);
    const std::string description = l.app.text("quizSetting/overlay/promotionPanel/description");
    EXPECT_EQ(description.size(), 355u);
    EXPECT_EQ(std::count(description.begin(), description.end(), '\n'), 2);
    EXPECT_NE(description.find(".\n\n"), std::string::npos);
    EXPECT_EQ(l.app.text("quizSetting/overlay/promotionPanel/note"), "*Currently available for iOS only");
}


// Every object of the overlay that shows something, drawn in front of
// `after` (the overlay's panel surface), in drawing order. The touch covers
// show nothing and are left out.
void shownInFront(const Group& group, const DisplayObject* after, bool& past, std::vector<const DisplayObject*>& found)
{
    for (const auto& child : group.children()) {
        if (child.get() == after) {
            past = true;
            continue;
        }
        if (!child->isShown())
            continue;
        if (auto* inner = dynamic_cast<const Group*>(child.get())) {
            shownInFront(*inner, after, past, found);
            continue;
        }
        auto* rectangle = dynamic_cast<const Rectangle*>(child.get());
        if (past && !(rectangle && rectangle->fill().a == 0))
            found.push_back(child.get());
    }
}

// What a learner sees of the overlay at every window shape the app meets: its
// texts, picture and buttons on a panel surface of their own, not on the dimmed
// settings, all of it inside the screen and clear of the top bar's buttons.
TEST(Overlay, ItsPanelHoldsEverythingInsideTheScreenAndClearOfTheTopBarAtEveryShape)
{
    struct Shape {
        int width;
        int height;
        const char* model;
    };
    const Shape shapes[] = {
        { 1136, 640, "Desktop" },
        { 1280, 640, "Desktop" },
        { 1920, 1080, "Desktop" },
        { 800, 600, "Desktop" },
        { 800, 600, "iPad" },
        { 1024, 768, "Desktop" },
        { 1024, 768, "iPad" },
        { 1280, 800, "Galaxy Tab" },
        { 1600, 600, "Desktop" },
    };
    for (const Shape& shape : shapes) {
        for (const char* entry : { "practice", "quiz" }) {
            for (bool withCheckBox : { false, true }) {
                SCOPED_TRACE(std::string(entry) + " settings at " + std::to_string(shape.width) + " x " +
                    std::to_string(shape.height) + " " + shape.model + (withCheckBox ? ", with the check box" : ""));
                Learner l({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
                // The fifth showing is the first with the check box.
                if (withCheckBox) {
                    ASSERT_TRUE(l.app.context().preferences.write(settingsKey::other_apps_seen_count, 3));
                }
                l.dueNow();
                l.openFromHome(entry);
                const std::string screen = std::string(entry) + "Setting";
                const std::string overlay = screen + "/overlay";
                ASSERT_TRUE(l.app.isShown(overlay));
                ASSERT_EQ(l.app.isShown(overlay + "/dontShowAgain"), withCheckBox);

                const Size area = l.app.engine().contentSize();
                const Box whole { 0, 0, area.width, area.height };
                const Box bar = l.app.bounds(screen + "/topBar/bar");
                const Box barButtons[] = { l.app.bounds(screen + "/topBar/back"), l.app.bounds(screen + "/topBar/menuIcon") };

                // An opaque surface of the overlay's own, inside the screen and below the bar.
                auto* surface = l.app.find<Rectangle>(overlay + "/surface");
                ASSERT_NE(surface, nullptr) << "the overlay has no panel surface";
                ASSERT_TRUE(surface->isShown());
                EXPECT_EQ(surface->fill().a, 255);
                EXPECT_FLOAT_EQ(surface->alpha(), 1);
                const Box panel = surface->worldBox();
                EXPECT_TRUE(inside(panel, whole)) << describe(panel);
                EXPECT_FALSE(overlap(panel, bar)) << describe(panel);

                bool past = false;
                std::vector<const DisplayObject*> parts;
                shownInFront(*l.app.find<Group>(overlay), surface, past, parts);
                std::vector<std::string> names;
                for (const DisplayObject* part : parts) {
                    names.push_back(part->name());
                    const Box box = part->worldBox();
                    EXPECT_GT(box.width * box.height, 0) << part->path();
                    EXPECT_TRUE(inside(box, whole)) << part->path() << " leaves the screen: " << describe(box);
                    EXPECT_TRUE(inside(box, panel)) << part->path() << " leaves the panel " << describe(panel) << ": " << describe(box);
                    for (const Box& button : barButtons)
                        EXPECT_FALSE(overlap(box, button)) << part->path() << " " << describe(box) << " covers a top bar button " << describe(button);
                }
                // Each part of the overlay is among them: on the surface, in front of it.
                std::vector<std::string> expected { "picture", "title", "tagline", "description", "download", "note", "close" };
                if (withCheckBox)
                    expected.insert(expected.end(), { "unchecked", "dontShowAgainLabel" });
                for (const std::string& name : expected)
                    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is not shown on the panel";

                // The close button's square, touch area and all, covers none of the overlay's other buttons.
                const Box close = l.app.bounds(overlay + "/close");
                std::vector<std::string> buttons { "promotionPanel/download" };
                if (withCheckBox)
                    buttons.insert(buttons.end(), { "dontShowAgain", "dontShowAgainLabel" });
                for (const std::string& button : buttons)
                    EXPECT_FALSE(overlap(close, l.app.bounds(overlay + "/" + button))) << "the close button covers " << button;
                // And it still closes the overlay.
                ASSERT_TRUE(l.app.tap(overlay + "/close"));
                EXPECT_FALSE(l.app.isShown(overlay));
            }
        }
    }
}

}
}
