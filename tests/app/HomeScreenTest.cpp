#include "app/BuildSettings.h"
#include "data/SettingsKeys.h"
#include "platform/core/Image.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quillora::testing {
namespace {

constexpr const char* kNotice = "hebrewHomeScene/privacyNotice";

TEST(HomeScreen, ThePrivacyNoticeSlidesUpTwoSecondsAfterEntryAndClosesForGoodFromTheCloseTarget)
{
    TempFolder documents;
    {
        TestApp app({ .documents = documents.path() });
        app.skipSplash();
        EXPECT_EQ(app.find(kNotice), nullptr);
        app.advance(1999);
        EXPECT_EQ(app.find(kNotice), nullptr);
        app.advance(1);
        ASSERT_TRUE(app.isShown(kNotice));

        // It starts with the panel just below the bottom edge and is in place 500 ms later.
        float bottom = app.engine().contentSize().height;
        Box panel = app.find("hebrewHomeScene/privacyNotice/panel")->worldBox();
        EXPECT_FLOAT_EQ(panel.y, bottom);
        app.advance(250);
        EXPECT_LT(app.find("hebrewHomeScene/privacyNotice/panel")->worldBox().y, bottom);
        app.advance(250);
        panel = app.find("hebrewHomeScene/privacyNotice/panel")->worldBox();
        EXPECT_FLOAT_EQ(panel.y, bottom - 62.5f);
        EXPECT_FLOAT_EQ(panel.x, app.engine().contentSize().width / 2 - 140);
        EXPECT_EQ((Size { panel.width, panel.height }), (Size { 240, 60 }));
        EXPECT_EQ(app.text("hebrewHomeScene/privacyNotice/text"),
            "Thank you for installing the app. Please check the privacy policy by tapping the privacy policy button.");

        // The menu stays usable while it shows; the notice stays too.
        EXPECT_TRUE(app.tap("hebrewHomeScene/menu/credits"));
        EXPECT_TRUE(app.isShown(kNotice));

        // A touch beside the small close button, inside the larger target, closes it.
        auto* target = app.find("hebrewHomeScene/privacyNotice/closeTarget");
        Box box = target->worldBox();
        app.engine().touch(TouchPhase::Began, 7, { box.x + 2, box.y + 2 });
        app.engine().touch(TouchPhase::Ended, 7, { box.x + 2, box.y + 2 });
        EXPECT_EQ(app.find(kNotice), nullptr);
        EXPECT_EQ(app.preference(settingsKey::privacy_policy_seen), "true");
    }
    // Later launches never show it again.
    TestApp again({ .documents = documents.path() });
    again.skipSplash();
    again.advance(5000);
    EXPECT_EQ(again.find(kNotice), nullptr);
}

TEST(HomeScreen, SittingIdleItDrawsNoFrameUntilTheLearnerDoesSomething)
{
    TestApp app;
    app.skipSplash();
    // The notice comes and slides in: frames while it moves, then none.
    app.advance(2600);
    ASSERT_TRUE(app.isShown(kNotice));
    int drawn = app.framesDrawn();
    for (int second = 0; second < 10; ++second)
        app.advance(1000);
    EXPECT_EQ(app.framesDrawn(), drawn);

    ASSERT_TRUE(app.tap("hebrewHomeScene/privacyNotice/closeTarget"));
    EXPECT_GT(app.framesDrawn(), drawn);
    EXPECT_FALSE(app.lastFrame().showsImage("Images/privacy_policy_bg.png"));
    EXPECT_TRUE(app.lastFrame().showsImage("Images/Menu/Logo.png"));
}

TEST(HomeScreen, ThePrivacyPolicyButtonOpensThePolicyAndClosesTheNotice)
{
    TestApp app;
    app.skipSplash();
    app.advance(2500);
    ASSERT_TRUE(app.tap("hebrewHomeScene/privacyNotice/privacyPolicy"));
    EXPECT_EQ(app.urls.opened, (std::vector<std::string> { std::string(buildSettings::privacyPolicyUrl) }));
    EXPECT_EQ(app.find(kNotice), nullptr);
    EXPECT_EQ(app.preference(settingsKey::privacy_policy_seen), "true");
}

TEST(HomeScreen, TheNoticeNeverShowsOverAnotherScreenAndComesBackOnTheNextEntry)
{
    TestApp app;
    app.skipSplash();
    app.advance(1000);
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
    app.advance(5000);
    EXPECT_EQ(app.scene(), "otherapps");
    EXPECT_EQ(app.find("privacyNotice"), nullptr);

    ASSERT_TRUE(app.tap("otherapps/topBar/back"));
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    app.advance(1999);
    EXPECT_EQ(app.find(kNotice), nullptr);
    app.advance(1);
    EXPECT_TRUE(app.isShown(kNotice));
}

TEST(HomeScreen, WebEntriesReportAndOpenTheirPageAndTheScreenStays)
{
    TestApp app;
    app.skipSplash();
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/supportFeedback"));
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/credits"));
    EXPECT_EQ(app.urls.opened, (std::vector<std::string> { std::string(buildSettings::supportUrl), std::string(buildSettings::creditsUrl) }));
    EXPECT_EQ(app.scene(), "hebrewHomeScene");

    std::ifstream outbox(app.documents() / "analytics-outbox.jsonl");
    std::string all((std::istreambuf_iterator<char>(outbox)), std::istreambuf_iterator<char>());
    auto support = all.find("\"Support & Feedback\"");
    auto credits = all.find("\"Credits\"");
    EXPECT_NE(support, std::string::npos);
    EXPECT_NE(credits, std::string::npos);
    EXPECT_LT(support, credits);

    // The filler below the last entry does nothing.
    EXPECT_FALSE(app.tap("hebrewHomeScene/menu/filler"));
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_EQ(app.urls.opened.size(), 2u);
}

TEST(HomeScreen, TheMenuColumnAndTheLogoFitThePhoneAndTheTablets)
{
    struct Case {
        int width;
        int height;
        std::string model;
        float logoWidth;
    };
    // Phone: 320 less 11.4 % high, 1.2029 times as wide. Tablets: at most the room
    // beside the menu less 50; narrower logos keep their size.
    float phoneHeight = 320 - 0.114334471f * 320;
    std::vector<Case> cases {
        { 1136, 640, "Desktop", phoneHeight * 1.2028985507f },
        { 1024, 768, "iPad", 1024.f / 768 * 320 - 130.56f - 50 },
        { 1280, 800, "Galaxy Tab", 1280.f / 800 * 320 - 130.56f - 50 },
        { 2048, 1024, "iPad", phoneHeight * 1.2028985507f },
    };
    for (const auto& c : cases) {
        TestApp app({ .screenWidth = c.width, .screenHeight = c.height, .model = c.model });
        app.skipSplash();
        Size area = app.engine().contentSize();
        Box logo = app.find("hebrewHomeScene/logo")->worldBox();
        EXPECT_NEAR(logo.width, c.logoWidth, 0.05f) << c.model << " " << c.width;
        EXPECT_NEAR(logo.width / logo.height, 1.2028985507f, 0.001f);
        EXPECT_NEAR(logo.centre().x, (area.width - 130.56f) / 2, 0.05f);
        EXPECT_NEAR(logo.centre().y, 160, 0.05f);

        // Six entries 38.4 high, 3.4 times as wide, one unit apart, against the right edge.
        Box quiz = app.find("hebrewHomeScene/menu/quiz")->worldBox();
        Box credits = app.find("hebrewHomeScene/menu/credits")->worldBox();
        Box filler = app.find("hebrewHomeScene/menu/filler")->worldBox();
        EXPECT_NEAR(quiz.height, 38.4f, 0.001f);
        EXPECT_NEAR(quiz.width, 130.56f, 0.001f);
        EXPECT_NEAR(quiz.x + quiz.width, area.width, 0.001f);
        EXPECT_NEAR(credits.y, 5 * 39.4f, 0.001f);
        EXPECT_NEAR(filler.y, 6 * 39.4f, 0.001f);
        EXPECT_NEAR(filler.y + filler.height, area.height, 0.001f);
    }
}

// The review alert counts home entries; the tenth raises it.
class ReviewAlertTest : public ::testing::Test {
protected:
    // Leaves the home screen and comes back through the other-apps screen's back button.
    void reenterHome(TestApp& app)
    {
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
        ASSERT_TRUE(app.tap("otherapps/topBar/back"));
    }
};

TEST_F(ReviewAlertTest, ComesOnTheTenthEntryAndRemindMeLaterBringsItBackNineEntriesLater)
{
    TestApp app;
    app.skipSplash();
    for (int entry = 2; entry <= 9; ++entry)
        reenterHome(app);
    EXPECT_TRUE(app.dialogs.shown.empty());
    reenterHome(app);
    ASSERT_TRUE(app.dialogs.hasAlert());
    EXPECT_EQ(app.dialogs.alert().title, "Rate Quillora");
    EXPECT_EQ(app.dialogs.alert().message, "If you enjoy using Quillora, would you mind taking a moment to rate it?");
    EXPECT_EQ(app.dialogs.alert().buttons, (std::vector<std::string> { "Remind me later", "Rate Now", "No Thanks!" }));

    ASSERT_TRUE(app.dialogs.answer("Remind me later"));
    EXPECT_EQ(app.preference(settingsKey::session_count_for_review), "1");
    for (int entry = 1; entry <= 8; ++entry)
        reenterHome(app);
    EXPECT_EQ(app.dialogs.shown.size(), 1u);
    reenterHome(app);
    EXPECT_EQ(app.dialogs.shown.size(), 2u);
}

TEST_F(ReviewAlertTest, ADismissalStoresNothingAndCountingGoesOn)
{
    TestApp app;
    app.skipSplash();
    for (int entry = 2; entry <= 10; ++entry)
        reenterHome(app);
    ASSERT_TRUE(app.dialogs.hasAlert());
    app.dialogs.dismiss();
    EXPECT_FALSE(app.preference(settingsKey::hasReviewed));
    EXPECT_EQ(app.preference(settingsKey::session_count_for_review), "10");
    reenterHome(app);
    EXPECT_EQ(app.preference(settingsKey::session_count_for_review), "11");
    EXPECT_EQ(app.dialogs.shown.size(), 1u);
}

TEST_F(ReviewAlertTest, RateNowOpensTheStoreOfThePlatformAndEndsTheCounting)
{
    struct Case {
        std::string platform;
        std::string_view url;
    };
    for (const auto& c : { Case { "android", buildSettings::reviewUrlAndroid }, Case { "ios", buildSettings::reviewUrlIos } }) {
        TestApp app({ .platform = c.platform });
        app.skipSplash();
        for (int entry = 2; entry <= 10; ++entry)
            reenterHome(app);
        ASSERT_TRUE(app.dialogs.answer("Rate Now"));
        EXPECT_EQ(app.urls.opened, (std::vector<std::string> { std::string(c.url) }));
        EXPECT_EQ(app.preference(settingsKey::hasReviewed), "yes");
        reenterHome(app);
        EXPECT_EQ(app.preference(settingsKey::session_count_for_review), "10");
    }
    TestApp declined;
    declined.skipSplash();
    for (int entry = 2; entry <= 10; ++entry)
        reenterHome(declined);
    ASSERT_TRUE(declined.dialogs.answer("No Thanks!"));
    EXPECT_EQ(declined.preference(settingsKey::hasReviewed), "not interested");
    EXPECT_TRUE(declined.urls.opened.empty());
}

}
}
