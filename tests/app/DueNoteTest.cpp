// The home screen's note of the cards due for review, from answers kept in
// the progress store of the test's documents folder before the home screen
// is built.

#include "tests/driver/KeptAnswers.h"
#include "tests/driver/Places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kNote = "hebrewHomeScene/dueNote";

void quietly(TestApp& app)
{
    ASSERT_TRUE(app.context().preferences.write("privacy_policy_seen", "true"));
}

// Cards 1 to `cards` of `kind` answered an hour ago, due `dueAfter` after that.
void keepDue(TestApp& app, const char* kind, int cards, std::chrono::milliseconds dueAfter)
{
    if (cards > 0) {
        ASSERT_TRUE(keepQuiz(app.context().progress, kind, answersOf(1, cards), app.engine().wallClock().now() - 1h, dueAfter));
    }
}

TEST(DueNote, SaysHowManyCardsAreDueAndIsNotThereWhenNoneIs)
{
    struct Case {
        int dueNow;
        int dueLater;
        const char* shown; // nothing: no note
        // Due now in the listening quiz, which reviews its own cards.
        int heardDue = 0;
    };
    const Case cases[] = {
        { 0, 0, nullptr },
        { 0, 4, nullptr },
        { 1, 0, "1 card to review" },
        { 3, 2, "3 cards to review" },
        { 22, 0, "22 cards to review" },
        { 0, 0, nullptr, 5 },
        { 2, 0, "2 cards to review", 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dueNow) + " due, " + std::to_string(c.dueLater) + " later");
        TestApp app;
        quietly(app);
        keepDue(app, "CHARACTER QUIZ", c.dueNow, 0ms);
        // Cards of the name quiz, not due for two days.
        keepDue(app, "NAME QUIZ", c.dueLater, 48h);
        keepDue(app, "LISTENING QUIZ", c.heardDue, 0ms);
        app.skipSplash();
        if (!c.shown) {
            EXPECT_EQ(app.find(kNote), nullptr);
            continue;
        }
        ASSERT_TRUE(app.isShown(kNote));
        EXPECT_EQ(app.text(std::string(kNote) + "/text"), c.shown);
    }
}

TEST(DueNote, CountsEveryKindAndFollowsTheDateOnTheNextEntry)
{
    TestApp app;
    quietly(app);
    keepDue(app, "CHARACTER QUIZ", 2, 0ms);
    keepDue(app, "NAME QUIZ", 1, 0ms);
    keepDue(app, "PRONUNCIATION QUIZ", 4, 48h);
    app.skipSplash();
    EXPECT_EQ(app.text(std::string(kNote) + "/text"), "3 cards to review");

    // Three days on, the pronunciation cards are due too; the home screen is
    // built afresh on each entry.
    app.wallClock().shift(72h);
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    app.advance(150);
    ASSERT_TRUE(app.tap("quizSetting/topBar/back"));
    app.advance(150);
    ASSERT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_EQ(app.text(std::string(kNote) + "/text"), "7 cards to review");
}

// At every shape the note stands on the screen beside the Quiz entry, clear
// of the menu column's entries and its switch.
class DueNoteBeside : public ::testing::TestWithParam<WindowShape> { };

TEST_P(DueNoteBeside, TheQuizEntryAndNeverOverTheMenu)
{
    TestApp app(GetParam().options());
    quietly(app);
    keepDue(app, "CHARACTER QUIZ", 40, 0ms);
    app.skipSplash();
    ASSERT_TRUE(app.isShown(kNote));
    const Box note = app.bounds(std::string(kNote) + "/panel");
    const Box quiz = app.bounds("hebrewHomeScene/menu/quiz");
    EXPECT_GE(note.x, 0);
    EXPECT_LE(note.x + note.width, quiz.x) << "left of the column";
    const float middle = note.y + note.height / 2;
    EXPECT_NEAR(middle, quiz.y + quiz.height / 2, 0.5f) << "level with the Quiz entry";
    auto apart = [](const Box& a, const Box& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    };
    for (const char* part : { "quiz", "practice", "theAlephbet", "otherApps", "supportFeedback", "credits", "filler", "usageEventsLabel" })
        EXPECT_TRUE(apart(note, app.bounds(std::string("hebrewHomeScene/menu/") + part))) << part;
}

INSTANTIATE_TEST_SUITE_P(EveryShape, DueNoteBeside, ::testing::ValuesIn(everyShape()),
    [](const ::testing::TestParamInfo<WindowShape>& shape) { return shape.param.testName(); });

}
}
