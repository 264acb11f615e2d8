#include "data/SettingsKeys.h"
#include "services/PrivacyPolicy.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"
#include "ui/CheckBox.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

using nlohmann::json;

std::filesystem::path outboxOf(const TestApp& app) { return app.documents() / "analytics-outbox.jsonl"; }

// The names of the events kept, in order.
std::vector<std::string> keptEvents(const TestApp& app)
{
    std::vector<std::string> names;
    std::ifstream file(outboxOf(app));
    for (std::string line; std::getline(file, line);)
        names.push_back(json::parse(line).at("event"));
    return names;
}

// Whether the switch under `menu` shows ticked, by the picture that is visible.
bool showsTicked(TestApp& app, const std::string& menu)
{
    const bool ticked = app.isShown(menu + "/usageEvents/checked");
    EXPECT_NE(ticked, app.isShown(menu + "/usageEvents/unchecked")) << "exactly one picture of " << menu << "/usageEvents shows";
    return ticked;
}

// A run that logs an event at each step where the keeping is on: the two web
// pages of the menu, a practice started and left, a quiz started and quit, and
// the alphabet.
void runThatWouldLogEvents(TestApp& app)
{
    auto tap = [&app](const std::string& name) {
        EXPECT_TRUE(app.tap(name)) << name;
        app.advance(150);
    };
    tap("hebrewHomeScene/menu/supportFeedback");
    tap("hebrewHomeScene/menu/credits");
    tap("hebrewHomeScene/menu/practice");
    tap("practiceSetting/start");
    tap("practiceWord/next");
    tap("practiceWord/menu");
    tap("hebrewHomeScene/menu/quiz");
    tap("quizSetting/start");
    tap("quizWord/menu");
    tap("quizWord/quitPopup/ok");
    tap("hebrewHomeScene/menu/theAlephbet");
    EXPECT_EQ(app.scene(), "theAlephbetScene");
}

TEST(UsageEventsSwitch, StartsOnAndKeepsEventsOnThisMachine)
{
    TestApp app;
    app.skipSplash();
    EXPECT_TRUE(showsTicked(app, "hebrewHomeScene/menu"));
    EXPECT_EQ(app.text("hebrewHomeScene/menu/usageEventsLabel"), "Keep usage events on this computer");
    runThatWouldLogEvents(app);
    // The launch, the two pages, the practice's start and cancel, the quiz's
    // settings, start and cancel, and the alphabet's group and screen.
    EXPECT_EQ(keptEvents(app),
        (std::vector<std::string> { "Hebrew App Launches", "Screen Name", "Screen Name", "Screen Name", "Practice started",
            "Practice cancelled", "Screen Name", "Quiz started", "Quiz cancelled", "Action", "Screen Name" }));
}

// Off by the box or by its label: what was kept goes, and a whole run writes nothing.
TEST(UsageEventsSwitch, WithTheKeepingOffARunWritesNothingToTheOutbox)
{
    for (const char* target : { "hebrewHomeScene/menu/usageEvents", "hebrewHomeScene/menu/usageEventsLabel" }) {
        SCOPED_TRACE(target);
        TestApp app;
        app.skipSplash();
        ASSERT_TRUE(std::filesystem::exists(outboxOf(app))) << "the launch event was kept";

        ASSERT_TRUE(app.tap(target));
        EXPECT_FALSE(showsTicked(app, "hebrewHomeScene/menu"));
        EXPECT_EQ(app.preference(settingsKey::keepUsageEvents), "0");
        EXPECT_FALSE(std::filesystem::exists(outboxOf(app))) << "what was kept before is removed";

        runThatWouldLogEvents(app);
        EXPECT_FALSE(std::filesystem::exists(outboxOf(app)));
        for (const auto& entry : std::filesystem::directory_iterator(app.documents()))
            EXPECT_EQ(entry.path().filename().string().find("analytics"), std::string::npos) << entry.path();
    }
}

TEST(UsageEventsSwitch, TheChoiceIsStoredAndHoldsFromTheNextLaunchOnEveryMenu)
{
    TempFolder documents;
    {
        TestApp first({ .documents = documents.path() });
        first.skipSplash();
        ASSERT_TRUE(first.tap("hebrewHomeScene/menu/usageEvents"));
    }

    TestApp second({ .documents = documents.path() });
    // Not even the launch is kept.
    EXPECT_FALSE(std::filesystem::exists(outboxOf(second)));
    second.skipSplash();
    EXPECT_FALSE(showsTicked(second, "hebrewHomeScene/menu"));

    // The side menu of a settings screen shows the same switch, in the same state.
    ASSERT_TRUE(second.tap("hebrewHomeScene/menu/practice"));
    second.advance(150);
    ASSERT_TRUE(second.tap("practiceSetting/topBar/menuIcon"));
    EXPECT_FALSE(showsTicked(second, "practiceSetting/sideMenu"));

    // On again: from here every event is kept again.
    ASSERT_TRUE(second.tap("practiceSetting/sideMenu/usageEvents"));
    EXPECT_TRUE(showsTicked(second, "practiceSetting/sideMenu"));
    EXPECT_EQ(second.preference(settingsKey::keepUsageEvents), "1");
    ASSERT_TRUE(second.tap("practiceSetting/sideMenu/credits"));
    EXPECT_EQ(keptEvents(second), (std::vector<std::string> { "Screen Name" }));
}

// The privacy notice's policy page (the shipped one, which the home screen's
// tests see it open) says what is kept, where, that nothing is sent, and names
// the switch by the label the menu shows.
TEST(UsageEventsSwitch, TheShippedPolicyDescribesTheKeepingAndTheSwitch)
{
    TestApp app;
    app.skipSplash();
    std::ifstream file(app.resources() / kPrivacyPolicyFile);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* says : { "analytics-outbox.jsonl", "The outbox stays on this computer", "sends nothing of it anywhere",
             "what was kept is removed" })
        EXPECT_NE(text.find(says), std::string::npos) << says;
    EXPECT_NE(text.find(app.text("hebrewHomeScene/menu/usageEventsLabel")), std::string::npos);
}

}
}
