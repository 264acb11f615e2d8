/*
 * Takes one app on a tour through practice, quiz, other apps and alphabet, and after each step
 * compares the newly kept analytics events with those the step should send. The outbox is a file
 * that only gains lines during the tour, so the number of events expected so far marks where a
 * step's own events begin. A missing, extra or early event therefore fails at the step that caused
 * it. The steps share one app and each starts where the one before ended, so adding, moving or
 * dropping one changes what the later ones can tap.
 */
#include "data/SettingsKeys.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

using nlohmann::json;

// What the analytics client kept, in order: the event's name and parameters.
std::vector<json> outbox(TestApp& app)
{
    // Stays empty if the file cannot be opened. A line that is not valid JSON, or that lacks one
    // of the two keys, throws and fails the test instead of being skipped.
    std::vector<json> events;
    std::ifstream file(app.documents() / "analytics-outbox.jsonl");
    for (std::string line; std::getline(file, line);) {
        json event = json::parse(line);
        // Copies just these two fields, so anything else on the line cannot affect the
        // comparisons.
        events.push_back({ { "event", event.at("event") }, { "parameters", event.at("parameters") } });
    }
    return events;
}

// The JSON library turns a braced list into an object when each item is a pair that starts with a
// string. That is why the nested braces here give an object with an object inside, not arrays.
json screenName(const std::string& screen) { return { { "event", "Screen Name" }, { "parameters", { { "screen", screen } } } }; }

json withMap(const std::string& name, const json& map) { return { { "event", name }, { "parameters", map } }; }

// The values are texts, "false" included: a JSON boolean would not compare equal to them.
const json kPracticeMap = { { "character_arrangement", "IN ORDER" }, { "include_sofits", "false" }, { "include_vowels", "false" },
    { "script_type", "BOOK" } };
// Expected for quizzes started with the settings untouched, as the tour does both times.
const json kQuizMap = { { "quiz_type", "CHARACTER QUIZ" }, { "include_sofits", "false" }, { "include_vowels", "false" } };

// One tour of the app that sends every event the app has, each from the step
// that should send it and from nowhere else. Each step's action is followed
// by exactly the events it lists; all the steps together are the whole outbox.
TEST(Outreach, EveryEventComesFromItsOwnStepAndFromNowhereElse)
{
    TestApp app;
    auto tap = [&app](const std::string& name) {
        EXPECT_TRUE(app.tap(name)) << name;
        // Lets a 150 ms slide finish, so the next tap meets a screen at rest and events sent
        // during the slide count for this step.
        app.advance(150);
    };
    auto walkToTheEnd = [&app, tap] {
        // 21 taps lead from card 1 to card 22. The 22nd, made through the helper below, goes past
        // the end and gets the extra time.
        for (int card = 1; card < 22; ++card)
            EXPECT_TRUE(app.tap("practiceWord/next"));
        tap("practiceWord/next");
    };
    // The quiz's pictures mean nothing here: the first bar answers every question.
    auto answerEveryQuestion = [&app] {
        // Stops after 22 answers, or sooner if the quiz has already given way to another screen,
        // where the bar could not be tapped.
        for (int question = 0; question < 22 && app.scene() == "quizWord"; ++question) {
            EXPECT_TRUE(app.tap("quizWord/bar1"));
            app.advance(1000);
        }
        // Each answer is followed by its 1000 ms pause; this last stretch lets the result screen
        // finish coming in.
        app.advance(150);
    };
    struct Step {
        const char* what;
        std::function<void()> action;
        std::vector<json> sent; // null parameters: checked by form below
    };
    const std::vector<Step> steps = {
        { "the launch, under the splash", [] {}, { { { "event", "Hebrew App Launches" }, { "parameters", json::object() } } } },
        { "the home screen comes in", [&] { app.skipSplash(); }, {} },
        { "home: Support & Feedback", [&] { tap("hebrewHomeScene/menu/supportFeedback"); }, { screenName("Support & Feedback") } },
        { "home: Credits", [&] { tap("hebrewHomeScene/menu/credits"); }, { screenName("Credits") } },
        { "home: Practice", [&] { tap("hebrewHomeScene/menu/practice"); }, { screenName("Practice Settings") } },
        { "practice settings: Start", [&] { tap("practiceSetting/start"); }, { withMap("Practice started", kPracticeMap) } },
        { "past the last card", walkToTheEnd, { withMap("Practice completed", kPracticeMap) } },
        { "completion popup: practice again", [&] { tap("practiceWord/completionPopup/practiceAgain"); },
            { withMap("Practice started", kPracticeMap) } },
        { "flash cards: menu", [&] { tap("practiceWord/menu"); }, { withMap("Practice cancelled", kPracticeMap) } },
        { "home: Practice, Start, to the end again", [&] {
             // The popup of the first run is gone, since practising again and then leaving by the
             // menu ended at home. A second full run brings it back for the step that follows, so
             // this step lists three events in the order of its actions.
             tap("hebrewHomeScene/menu/practice");
             tap("practiceSetting/start");
             walkToTheEnd();
         },
            { screenName("Practice Settings"), withMap("Practice started", kPracticeMap), withMap("Practice completed", kPracticeMap) } },
        { "completion popup: start practice", [&] { tap("practiceWord/completionPopup/startPractice"); },
            { screenName("Practice Settings"), screenName("Practice Settings") } },
        { "practice settings: back", [&] { tap("practiceSetting/topBar/back"); }, {} },
        { "home: Quiz", [&] { tap("hebrewHomeScene/menu/quiz"); }, { screenName("Quiz Settings") } },
        { "quiz settings: start", [&] { tap("quizSetting/start"); }, { withMap("Quiz started", kQuizMap) } },
        { "quiz: quit, OK", [&] {
             // The first tap only opens the quit popup, and confirming it ends the quiz. One
             // cancellation is expected for the two taps together.
             tap("quizWord/menu");
             tap("quizWord/quitPopup/ok");
         },
            { withMap("Quiz cancelled", kQuizMap) } },
        { "home: Quiz, start, every question answered", [&] {
             tap("hebrewHomeScene/menu/quiz");
             tap("quizSetting/start");
             answerEveryQuestion();
         },
            { screenName("Quiz Settings"), withMap("Quiz started", kQuizMap), { { "event", "Quiz Results" } },
                { { "event", "User quiz stats" } } } },
        { "result: the bottom bar's menu", [&] { tap("quizResult/threeButtons/menu"); }, {} },
        { "home: Other apps", [&] { tap("hebrewHomeScene/menu/otherApps"); }, { screenName("Other Apps") } },
        { "other apps: the side menu's Support & Feedback", [&] {
             // The next step taps the same side menu without opening it, so it relies on the menu
             // opened here.
             tap("otherapps/topBar/menuIcon");
             tap("otherapps/sideMenu/supportFeedback");
         },
            { screenName("Support & Feedback") } },
        { "other apps: the side menu's The Alephbet", [&] { tap("otherapps/sideMenu/theAlephbet"); },
            { { { "event", "Action" }, { "parameters", { { "selected", "Standard Alephbet" } } } }, screenName("The Alephbet") } },
        { "alphabet: the Vowels tab", [&] { tap("theAlephbetScene/vowelsTab"); },
            { { { "event", "Action" }, { "parameters", { { "selected", "Vowels Alephbet" } } } } } },
        { "alphabet: a vowel sign's card", [&] { tap("theAlephbetScene/vowelsWords/letter23"); },
            { withMap("Practice started",
                { { "character_arrangement", "IN ORDER" }, { "include_sofits", "false" }, { "include_vowels", "false" },
                    { "script_type", "notSelected" } }) } },
        { "flash cards: full alphabet", [&] { tap("practiceWord/fullAlphabet"); },
            { { { "event", "Action" }, { "parameters", { { "selected", "Vowels Alephbet" } } } }, screenName("The Alephbet") } },
    };

    std::vector<json> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Everything before this step was expected by the steps before it.
        std::size_t before = expected.size();
        step.action();
        std::vector<json> all = outbox(app);
        // Before "practice settings: Start", for example, 4 events are expected (launch, support,
        // credits, practice settings); the outbox must then hold 5, and 5 - 4 matches the one
        // listed. Being an assertion, it also keeps the indexing below within bounds.
        ASSERT_EQ(all.size() - before, step.sent.size()) << json(all).dump(1);
        for (std::size_t i = 0; i < step.sent.size(); ++i) {
            const json& got = all[before + i];
            const json& want = step.sent[i];
            EXPECT_EQ(got.at("event"), want.at("event"));
            // Events listed without parameters are those whose values depend on how often the
            // first bar happened to be right; their form is checked instead.
            if (want.contains("parameters")) {
                EXPECT_EQ(got.at("parameters"), want.at("parameters")) << got.dump();
                continue;
            }
            // The result's two reports: a number of percent, and a record of six texts.
            if (want.at("event") == "Quiz Results") {
                EXPECT_TRUE(got.at("parameters").at("quiz_result_percentage").is_number()) << got.dump();
                // The time can be exact because the clock is simulated: 22 answers with 1000 ms
                // after each make 22 seconds.
                EXPECT_EQ(got.at("parameters").at("quiz_completion_time"), "0:22") << got.dump();
            } else {
                const json& stats = got.at("parameters").at("stats");
                EXPECT_TRUE(stats.is_object()) << got.dump();
                EXPECT_EQ(stats.size(), 6u) << got.dump();
                // Names the key of a value that is not a text, so a failure points to the field.
                for (const auto& [key, value] : stats.items())
                    EXPECT_TRUE(value.is_string()) << key;
            }
        }
        // Entries without parameters are added too, since only the length of this list is used: it
        // is the starting index for the next step.
        expected.insert(expected.end(), step.sent.begin(), step.sent.end());
    }
    EXPECT_EQ(outbox(app).size(), expected.size());
}

}
}
