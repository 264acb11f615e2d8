#include "app/BuildSettings.h"
#include "data/AppPreferences.h"
#include "data/SettingsKeys.h"
#include "platform/core/Canvas.h"
#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Panel.h"
#include "platform/core/Text.h"
#include "platform/core/TextButton.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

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

        // A tap beside the small close button (20 units wide), inside the larger
        // target (40 wide) around it, closes it.
        EXPECT_TRUE(app.tapAt("hebrewHomeScene/privacyNotice/closeTarget", -18, -18));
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

// The policy the app ships, in its resource folder, describes what this build
// keeps; the published page serves only where that folder is not on disk.
TEST(HomeScreen, ThePrivacyPolicyButtonOpensTheShippedPolicyAndClosesTheNotice)
{
    TestApp app;
    app.skipSplash();
    app.advance(2500);
    ASSERT_TRUE(app.tap("hebrewHomeScene/privacyNotice/privacyPolicy"));
    const std::filesystem::path page = std::filesystem::absolute(app.resources() / "privacy.html");
    ASSERT_TRUE(std::filesystem::is_regular_file(page));
    EXPECT_EQ(app.urls.opened, (std::vector<std::string> { "file://" + page.string() }));
    EXPECT_EQ(app.find(kNotice), nullptr);
    EXPECT_EQ(app.preference(settingsKey::privacy_policy_seen), "true");
}

// The preferences file damaged between two launches (here its header says it
// is longer than it is): what can still be read of it is carried into the
// fresh file, so neither the privacy notice nor the review alert comes back.
TEST(HomeScreen, ADamagedPreferencesFileKeepsTheLearnersAnswers)
{
    TempFolder documents;
    {
        TestApp first({ .documents = documents.path() });
        first.skipSplash();
        first.advance(2000);
        ASSERT_TRUE(first.tap("hebrewHomeScene/privacyNotice/closeTarget"));
        ASSERT_EQ(first.preference(settingsKey::privacy_policy_seen), "true");
        // The next home entry would be the tenth, where the review alert comes unless answered.
        ASSERT_TRUE(first.context().preferences.write(settingsKey::session_count_for_review, 9));
        ASSERT_TRUE(first.context().preferences.write(settingsKey::hasReviewed, "not interested"));
    }
    const std::filesystem::path file = documents.path() / std::string(AppPreferences::fileName);
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(28);
        bytes.write("\0\0\x10\0", 4);
    }
    log::LogCapture captured;
    TestApp second({ .documents = documents.path() });
    second.skipSplash();
    second.advance(5000);
    EXPECT_TRUE(captured.contains("kept the store file")) << captured.text();
    EXPECT_EQ(second.find(kNotice), nullptr);
    EXPECT_EQ(second.find("alert"), nullptr);
    EXPECT_EQ(second.preference(settingsKey::hasReviewed), "not interested");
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

bool overlap(const Box& a, const Box& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool within(const Box& inner, const Box& outer, float margin)
{
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin && inner.x + inner.width <= outer.x + outer.width - margin
        && inner.y + inner.height <= outer.y + outer.height - margin;
}

std::string describe(const Box& box)
{
    return "(" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") " + std::to_string(box.width) + " x " + std::to_string(box.height);
}

// Everything under `object` that a finger could reach: it takes touches and is
// on screen or an invisible target.
void touchables(const DisplayObject& object, std::vector<const DisplayObject*>& found)
{
    if (!object.isVisible())
        return;
    if (object.takesTouches() && (object.isShown() || object.isHitTestable()))
        found.push_back(&object);
    if (const auto* group = dynamic_cast<const Group*>(&object)) {
        for (const auto& child : group->children())
            touchables(*child, found);
    }
}

// A window of that size on that model, past the notice's slide on a first run.
struct Shape {
    int width;
    int height;
    std::string model;
};

template <typename Check>
void withTheNoticeShown(const std::vector<Shape>& shapes, Check check)
{
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.model + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
        TestApp app({ .screenWidth = c.width, .screenHeight = c.height, .model = c.model });
        app.skipSplash();
        app.advance(2500);
        ASSERT_TRUE(app.isShown(kNotice));
        Size area = app.engine().contentSize();
        check(app, Box { 0, 0, area.width, area.height });
    }
}

TEST(HomeScreen, NothingOfThePrivacyNoticeCoversItsTextInAnyWindowShape)
{
    const std::vector<Shape> shapes {
        { 1920, 1080, "Desktop" }, // 16:9
        { 1024, 768, "iPad" }, // 4:3
        { 1280, 800, "Galaxy Tab" }, // 16:10
        { 1280, 640, "Desktop" }, // 2:1
        { 1136, 640, "Desktop" },
    };
    withTheNoticeShown(shapes, [](TestApp& app, const Box& screen) {
        Box panel = app.find("hebrewHomeScene/privacyNotice/panel")->worldBox();
        auto* text = app.find<Text>("hebrewHomeScene/privacyNotice/text");
        ASSERT_NE(text, nullptr);
        Box textBox = text->worldBox();
        Box policy = app.find("hebrewHomeScene/privacyNotice/privacyPolicy")->worldBox();
        Box close = app.find("hebrewHomeScene/privacyNotice/close")->worldBox();
        Box target = app.find("hebrewHomeScene/privacyNotice/closeTarget")->worldBox();

        // The box the shipped fonts set the text in, at size 10 on two lines.
        EXPECT_FLOAT_EQ(text->style().size, 10);
        EXPECT_GT(textBox.height, 20);

        // Inside the panel, clear of its rim (2.5 deep), and covered by nothing.
        EXPECT_TRUE(within(textBox, panel, 2.5f)) << "text " << describe(textBox) << " panel " << describe(panel);
        EXPECT_FALSE(overlap(policy, textBox)) << "policy button " << describe(policy) << " text " << describe(textBox);
        EXPECT_FALSE(overlap(close, textBox)) << "close button " << describe(close) << " text " << describe(textBox);
        EXPECT_TRUE(within(policy, panel, 0)) << "policy button " << describe(policy) << " panel " << describe(panel);
        EXPECT_TRUE(within(panel, screen, 0)) << "panel " << describe(panel);
        EXPECT_TRUE(within(close, screen, 0)) << "close button " << describe(close);
        // The close button rests on the panel's top edge, near its right end, with
        // its larger target all round it.
        EXPECT_NEAR(close.y + close.height, panel.y, 3);
        EXPECT_NEAR(close.centre().x, panel.x + panel.width, 10);
        EXPECT_EQ((Size { close.width, close.height }), (Size { 20, 20 }));
        EXPECT_EQ((Size { target.width, target.height }), (Size { 40, 40 }));
        EXPECT_TRUE(within(close, target, 1)) << "close button " << describe(close) << " target " << describe(target);

        // The close target may lie over the text, which takes no touches, but over
        // nothing that does: it steals no tap from the policy button or the menu.
        std::vector<const DisplayObject*> reachable;
        touchables(*app.find("hebrewHomeScene"), reachable);
        EXPECT_FALSE(text->takesTouches());
        for (const DisplayObject* other : reachable) {
            if (other->name() == "close" || other->name() == "closeTarget")
                continue;
            EXPECT_FALSE(overlap(target, other->worldBox())) << "the close target covers " << other->path() << " " << describe(other->worldBox());
        }
        EXPECT_TRUE(app.tap("hebrewHomeScene/menu/credits"));
        EXPECT_TRUE(app.tap("hebrewHomeScene/privacyNotice/privacyPolicy"));
        EXPECT_EQ(app.find(kNotice), nullptr);
    });
}

TEST(HomeScreen, ThePrivacyNoticeStaysClearOfTheMenuColumnAndTheLogoInAnyWindowShape)
{
    const std::vector<Shape> shapes {
        { 1136, 640, "Desktop" }, // 16:9
        { 1024, 768, "iPad" }, // 4:3, the narrowed tablet logo
        { 1024, 768, "Desktop" }, // 4:3
        { 800, 600, "Desktop" }, // 4:3
        { 1280, 800, "Desktop" }, // 16:10
        { 1280, 800, "Galaxy Tab" }, // 16:10, the narrowed tablet logo
        { 1600, 600, "Desktop" }, // 8:3
        { 1920, 1080, "Desktop" }, // 16:9
    };
    withTheNoticeShown(shapes, [](TestApp& app, const Box& screen) {
        // The column runs from its entries' left edge to the right edge, top to bottom.
        float columnLeft = app.find("hebrewHomeScene/menu/quiz")->worldBox().x;
        Box column { columnLeft, 0, screen.width - columnLeft, screen.height };
        Box logo = app.find("hebrewHomeScene/logo")->worldBox();
        for (const char* part : { "panel", "close" }) {
            Box box = app.find(std::string(kNotice) + "/" + part)->worldBox();
            EXPECT_TRUE(within(box, screen, 0)) << part << " " << describe(box);
            EXPECT_FALSE(overlap(box, column)) << part << " " << describe(box) << " menu column " << describe(column);
            EXPECT_FALSE(overlap(box, logo)) << part << " " << describe(box) << " logo " << describe(logo);
        }
    });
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

TEST(HomeScreen, LoadingTheHomeScreenStartsTheAnalyticsClientOnceMore)
{
    // The client reports its start to the debug log, once per start.
    auto starts = [](const log::LogCapture& log) {
        std::size_t count = 0;
        for (std::size_t at = log.text().find("crash reporting requested"); at != std::string::npos;
             at = log.text().find("crash reporting requested", at + 1))
            ++count;
        return count;
    };
    log::LogCapture log;
    TestApp app;
    EXPECT_EQ(starts(log), 1u) << "start-up starts the client before the launch event";
    app.skipSplash();
    EXPECT_EQ(starts(log), 2u) << "the home screen loads the reporting helper, which starts the client again";
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/supportFeedback"));
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    app.advance(100);
    EXPECT_EQ(starts(log), 2u) << "reports and later screens do not start it again";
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

// The review alert counts home entries; the tenth raises it. It is drawn in the
// app, so these tests read and tap it like the learner does.
class ReviewAlertTest : public ::testing::Test {
protected:
    static constexpr const char* kAlert = "alert";

    // Leaves the home screen and comes back through the other-apps screen's back button.
    void reenterHome(TestApp& app)
    {
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
        ASSERT_TRUE(app.tap("otherapps/topBar/back"));
    }
    void reachTheTenthEntry(TestApp& app)
    {
        app.skipSplash();
        for (int entry = 2; entry <= 10; ++entry)
            reenterHome(app);
    }
    std::vector<std::string> buttonLabels(TestApp& app)
    {
        std::vector<std::string> labels;
        for (int i = 1; app.find("alert/button" + std::to_string(i)); ++i)
            labels.push_back(app.text("alert/button" + std::to_string(i)));
        return labels;
    }
    // Taps the alert's button with that label; false when it has none.
    bool answer(TestApp& app, const std::string& label)
    {
        auto labels = buttonLabels(app);
        auto it = std::find(labels.begin(), labels.end(), label);
        return it != labels.end() && app.tap("alert/button" + std::to_string(it - labels.begin() + 1));
    }
    std::optional<std::string> count(TestApp& app) { return app.preference(settingsKey::session_count_for_review); }
};

TEST_F(ReviewAlertTest, ComesOnTheTenthEntryAndRemindMeLaterBringsItBackNineEntriesLater)
{
    TestApp app;
    app.skipSplash();
    for (int entry = 2; entry <= 9; ++entry)
        reenterHome(app);
    EXPECT_EQ(app.find(kAlert), nullptr);
    reenterHome(app);
    ASSERT_TRUE(app.isShown(kAlert));
    EXPECT_EQ(app.text("alert/title"), "Rate Quillora");
    EXPECT_EQ(app.text("alert/message"), "If you enjoy using Quillora, would you mind taking a moment to rate it?");
    EXPECT_EQ(buttonLabels(app), (std::vector<std::string> { "Remind me later", "Rate Now", "No Thanks!" }));
    // In the app's own colours, not the engine's plain ones.
    ASSERT_NE(app.find<Panel>("alert/panel"), nullptr);
    EXPECT_EQ(app.find<Panel>("alert/panel")->look().paper, kAlertPaper);
    ASSERT_NE(app.find<TextButton>("alert/button1"), nullptr);
    EXPECT_EQ(app.find<TextButton>("alert/button1")->look().face, kButtonFace);

    ASSERT_TRUE(answer(app, "Remind me later"));
    EXPECT_EQ(app.find(kAlert), nullptr);
    EXPECT_EQ(count(app), "1");
    for (int entry = 1; entry <= 8; ++entry)
        reenterHome(app);
    EXPECT_EQ(app.find(kAlert), nullptr);
    reenterHome(app);
    EXPECT_TRUE(app.isShown(kAlert));
}

TEST_F(ReviewAlertTest, ComesOverTheEnteredHomeScreenWhichRunsOnUnderItAndTakesNoTouch)
{
    TempFolder documents;
    {
        // The count a ninth visit left behind, so the first entry after the splash raises it.
        TestApp before({ .documents = documents.path() });
        ASSERT_TRUE(before.context().preferences.write(settingsKey::session_count_for_review, 9));
    }
    TestApp app({ .documents = documents.path() });
    app.advance(1999);
    EXPECT_TRUE(app.isShown("overlay/splash"));
    EXPECT_EQ(app.find(kAlert), nullptr);
    app.advance(1);
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_EQ(count(app), "10"); // the home screen's enter step has run
    EXPECT_FALSE(app.isShown("overlay/splash"));
    ASSERT_TRUE(app.isShown(kAlert));

    // The home screen is drawn first, the alert over it.
    struct DrawnOrder final : Canvas {
        void drawImage(std::string_view path, const Box&, float) override { drawn.emplace_back(path); }
        void fillBox(const Box&, Color, float) override {}
        void fillRoundedRows(const Box&, float, float, float, Color, float) override {}
        void drawText(std::string_view text, const TextStyle&, const Box&, float, float) override { drawn.emplace_back(text); }
        std::ptrdiff_t at(std::string_view what) const { return std::find(drawn.begin(), drawn.end(), what) - drawn.begin(); }
        std::vector<std::string> drawn;
    } canvas;
    app.engine().draw(canvas);
    ASSERT_LT(canvas.at("Images/Menu/Logo.png"), static_cast<std::ptrdiff_t>(canvas.drawn.size()));
    EXPECT_LT(canvas.at("Images/Menu/Logo.png"), canvas.at("Rate Quillora"));

    // The app runs on under it: the privacy notice slides up two seconds after entry.
    app.advance(2000);
    ASSERT_TRUE(app.isShown(kNotice));
    float bottom = app.engine().contentSize().height;
    EXPECT_FLOAT_EQ(app.find("hebrewHomeScene/privacyNotice/panel")->worldBox().y, bottom);
    app.advance(500);
    EXPECT_FLOAT_EQ(app.find("hebrewHomeScene/privacyNotice/panel")->worldBox().y, bottom - 62.5f);
    EXPECT_TRUE(app.isShown(kAlert));

    // Nothing under it takes a tap.
    EXPECT_FALSE(app.tap("hebrewHomeScene/menu/quiz"));
    EXPECT_FALSE(app.tap("hebrewHomeScene/privacyNotice/closeTarget"));
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_TRUE(app.isShown(kNotice));
    EXPECT_TRUE(app.urls.opened.empty());

    ASSERT_TRUE(answer(app, "Remind me later"));
    EXPECT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    EXPECT_EQ(app.scene(), "quizSetting");
}

TEST_F(ReviewAlertTest, EnterIsTheFirstButtonAndEscapeADismissalThatStoresNothing)
{
    struct Case {
        std::string key;
        std::optional<std::string> countAfter;
        std::optional<std::string> countNextEntry;
    };
    // Remind me later sends the count to 1; a dismissal leaves it at 10, and the
    // next entry makes it 11, where the alert does not come, although counting goes on.
    for (const auto& c : { Case { "Return", "1", "2" }, Case { "Escape", "10", "11" } }) {
        TestApp app;
        reachTheTenthEntry(app);
        ASSERT_TRUE(app.isShown(kAlert));
        app.engine().key({ c.key });
        EXPECT_EQ(app.find(kAlert), nullptr) << c.key;
        EXPECT_FALSE(app.preference(settingsKey::hasReviewed)) << c.key;
        EXPECT_EQ(count(app), c.countAfter) << c.key;
        reenterHome(app);
        EXPECT_EQ(count(app), c.countNextEntry) << c.key;
        EXPECT_EQ(app.find(kAlert), nullptr) << c.key;
    }
}

TEST_F(ReviewAlertTest, RateNowOpensTheStoreOfThePlatformAndEndsTheCounting)
{
    struct Case {
        std::string platform;
        std::string_view url;
    };
    for (const auto& c : { Case { "android", buildSettings::reviewUrlAndroid }, Case { "ios", buildSettings::reviewUrlIos } }) {
        TestApp app({ .platform = c.platform });
        reachTheTenthEntry(app);
        ASSERT_TRUE(answer(app, "Rate Now"));
        EXPECT_EQ(app.urls.opened, (std::vector<std::string> { std::string(c.url) }));
        EXPECT_EQ(app.preference(settingsKey::hasReviewed), "yes");
        reenterHome(app);
        EXPECT_EQ(count(app), "10");
    }
    TestApp declined;
    reachTheTenthEntry(declined);
    ASSERT_TRUE(answer(declined, "No Thanks!"));
    EXPECT_EQ(declined.preference(settingsKey::hasReviewed), "not interested");
    EXPECT_TRUE(declined.urls.opened.empty());
}

// A platform's native alert that cannot come up, as where the system has no
// helper program or fonts for it.
class FailingDialogs final : public Dialogs {
public:
    void showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer) override
    {
        raised.push_back(alert.title);
        onAnswer(AlertAnswer::notShown());
    }
    std::vector<std::string> raised;
};

TEST_F(ReviewAlertTest, AnAlertThePlatformCannotShowIsNotADismissalAndComesOnTheNextEntry)
{
    FailingDialogs failing;
    log::LogCapture captured;
    TestApp app({ .nativeDialogs = &failing });
    reachTheTenthEntry(app);
    EXPECT_EQ(failing.raised, (std::vector<std::string> { "Rate Quillora" }));
    EXPECT_EQ(count(app), "9");
    EXPECT_FALSE(app.preference(settingsKey::hasReviewed));
    EXPECT_TRUE(captured.contains("could not be shown"));

    reenterHome(app);
    EXPECT_EQ(failing.raised.size(), 2u);
    // The platform's own alert was asked for; the app drew none of its own.
    EXPECT_EQ(app.find(kAlert), nullptr);
}

TEST(HomeScreen, ItsPicturesAreDecodedWhileTheSplashWaitsAtTheSizesItDrawsThem)
{
    const Shape shapes[] = { { 1136, 640, "iPhone" }, { 1024, 768, "iPad" } };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.model);
        TestApp app({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        app.waitForPictures();
        // The background, the logo, the six entries and the filler below them.
        EXPECT_EQ(app.media().worker().readyCount(), 9u);
        app.skipSplash();
        ASSERT_EQ(app.scene(), "hebrewHomeScene");
        (void)app.snapshot();
        EXPECT_EQ(app.media().worker().handedOver(), 9u);
        EXPECT_EQ(app.media().worker().readyCount(), 0u);
    }
}

}
}
