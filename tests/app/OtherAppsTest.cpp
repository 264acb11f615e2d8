// The other-apps screen, reached from both menus.

#include "app/BuildSettings.h"
#include "data/SettingsKeys.h"
#include "services/AnalyticsClient.h"
#include "tests/driver/Boxes.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace quillora::testing {
namespace {

// Reads the whole outbox on each call, so the result is a running total for this app: 1, 2 and 3
// after the three visits below. If the file cannot be opened, the loop does not run and the count
// is 0.
int otherAppsReports(TestApp& app)
{
    std::ifstream in(app.documents() / std::string(AnalyticsClient::outboxName));
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        // The screen is looked up only once the event's name has matched. The order matters,
        // because operator[] on a const json requires the key to exist and other events need not
        // have a screen.
        count += event["event"] == "Screen Name" && event["parameters"]["screen"] == "Other Apps";
    }
    return count;
}

TEST(OtherApps, OpensFromBothMenusAndReportsEachEntry)
{
    TestApp app;
    app.skipSplash();
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
    ASSERT_EQ(app.scene(), "otherapps");
    EXPECT_EQ(app.preference(settingsKey::currentScreen), "otherapps");
    // The alphabet has not been opened in this run; the menu entry for the other apps stores this
    // default as well.
    EXPECT_EQ(app.setting(settingsKey::Alephbet), "Standard");
    EXPECT_EQ(app.text("otherapps/promotionPanel/title"), "ORVELLA");
    EXPECT_FALSE(app.isShown("otherapps/dontShowAgain"));
    EXPECT_EQ(otherAppsReports(app), 1);

    // Back keeps the screen; the second visit shows it again and reports again.
    ASSERT_TRUE(app.tap("otherapps/topBar/back"));
    ASSERT_EQ(app.scene(), "hebrewHomeScene");
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
    ASSERT_EQ(app.scene(), "otherapps");
    EXPECT_EQ(otherAppsReports(app), 2);

    // From the quiz settings' side menu.
    app.engine().key(KeyEvent { "Escape" });
    ASSERT_EQ(app.scene(), "hebrewHomeScene");
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    ASSERT_TRUE(app.tap("quizSetting/topBar/menuIcon"));
    ASSERT_TRUE(app.tap("quizSetting/sideMenu/otherApps"));
    ASSERT_EQ(app.scene(), "otherapps");
    EXPECT_EQ(otherAppsReports(app), 3);
}

TEST(OtherApps, SideMenuTogglesAndEscapeClosesItFirst)
{
    TestApp app;
    app.skipSplash();
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
    EXPECT_FALSE(app.isShown("otherapps/sideMenu"));
    ASSERT_TRUE(app.tap("otherapps/topBar/menuIcon"));
    EXPECT_TRUE(app.isShown("otherapps/sideMenu"));
    ASSERT_TRUE(app.tap("otherapps/topBar/menuIcon"));
    EXPECT_FALSE(app.isShown("otherapps/sideMenu"));
    // Opened again so that the first Escape has a menu to close. That Escape must leave the screen
    // in place, and only the second one goes home.
    ASSERT_TRUE(app.tap("otherapps/topBar/menuIcon"));
    app.engine().key(KeyEvent { "Escape" });
    EXPECT_FALSE(app.isShown("otherapps/sideMenu"));
    EXPECT_EQ(app.scene(), "otherapps");
    app.engine().key(KeyEvent { "Escape" });
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
}

TEST(OtherApps, DownloadOpensTheSamePageAsTheOverlay)
{
    TestApp app;
    app.skipSplash();
    // Stored before the quiz settings are opened, because the overlay tapped next has to be there
    // on that visit.
    ASSERT_TRUE(app.context().preferences.write(settingsKey::session_count, 4));
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    ASSERT_TRUE(app.tap("quizSetting/overlay/promotionPanel/download"));
    ASSERT_TRUE(app.tap("quizSetting/topBar/back"));
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
    ASSERT_TRUE(app.tap("otherapps/promotionPanel/download"));
    // An assertion rather than an expectation, since the lines below index both entries. It also
    // requires each download tap to open exactly one page.
    ASSERT_EQ(app.urls.opened.size(), 2u);
    EXPECT_EQ(app.urls.opened[0], buildSettings::otherAppStoreUrl);
    EXPECT_EQ(app.urls.opened[1], app.urls.opened[0]);
}


// The promotion stays on the screen below the top bar from 4:3 to the widest
// windows, where the picture is as tall as the room and no taller.
TEST(OtherApps, ThePromotionFitsBelowTheTopBarAtEveryShape)
{
    struct Shape {
        int width;
        int height;
        const char* model;
    };
    // The width is 1.33 times the height for the first two shapes, 1.78 for the third and 2.67 for
    // the last. The screen size is fixed when the app is constructed, so each shape gets its own
    // app.
    for (const Shape& shape : { Shape { 800, 600, "Desktop" }, Shape { 1024, 768, "iPad" }, Shape { 1136, 640, "Desktop" },
             Shape { 1600, 600, "Desktop" } }) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + " " + shape.model);
        TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        app.skipSplash();
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
        const Size area = app.engine().contentSize();
        const Box bar = app.bounds("otherapps/topBar/bar");
        // The room left under the bar, in content units and not window pixels. With a bar 40 high
        // at y 0 and an area 320 high, it starts at 40 and is 280 high.
        const Box below { 0, bar.y + bar.height, area.width, area.height - bar.height };
        for (const char* part : { "picture", "title", "tagline", "description", "download", "note" }) {
            const Box box = app.bounds(std::string("otherapps/promotionPanel/") + part);
            EXPECT_TRUE(inside(box, below)) << part << " " << describe(box);
        }
    }
}

}
}
