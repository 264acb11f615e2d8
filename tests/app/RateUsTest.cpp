#include "app/BuildSettings.h"
#include "platform/core/ImageButton.h"
#include "quiz/FinishedQuiz.h"
#include "quiz/QuizKind.h"
#include "tests/app/QuizResultFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quillora::testing {
namespace {

constexpr const char* kPopup = "quizResult/rateUs";

bool popupShown(ResultSession& s) { return s.app.isShown(kPopup); }

void finishAny(ResultSession& s) { s.finish("CHARACTER QUIZ", 50, 60); }

TEST(RateUs, ComesOnTheFifthResultAndThenOnEverySixth)
{
    struct Step {
        int result;
        std::string count; // playedQuizCount once the result is built
        bool popup;
    };
    const std::vector<Step> steps {
        { 1, "1", false }, { 2, "2", false }, { 3, "3", false }, { 4, "4", false }, { 5, "5", true }, { 6, "6", false },
        { 7, "1", false }, { 8, "2", false }, { 9, "3", false }, { 10, "4", false }, { 11, "5", true }, { 12, "6", false },
    };
    ResultSession s;
    EXPECT_FALSE(s.app.setting(settingsKey::quizResultEnter));
    for (const Step& step : steps) {
        SCOPED_TRACE("result " + std::to_string(step.result));
        finishAny(s);
        EXPECT_EQ(s.app.setting(settingsKey::quizResultEnter), "open");
        EXPECT_EQ(s.app.setting(settingsKey::playedQuizCount), step.count);
        EXPECT_EQ(popupShown(s), step.popup);
        if (step.popup) {
            ASSERT_TRUE(s.app.tap(std::string(kPopup) + "/remindMe"));
        }
        EXPECT_FALSE(popupShown(s));
        s.leave();
    }
    // Remind me stored nothing: the cycle went on from where it was.
    EXPECT_EQ(s.app.setting(settingsKey::quizResultEnter), "open");
}

// The popup is built first, but stands over everything the screen builds after it.
TEST(RateUs, ZoomsInOverTheWholeResultScreen)
{
    ResultSession s;
    ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::quizResultEnter, "open" }, { settingsKey::playedQuizCount, 4 } }));
    // The quiz hands its result over as the result screen slides in.
    s.app.engine().scenes().gotoScene(
        "quizResult", { .effect = SceneEffect::SlideDown, .params = FinishedQuiz::of(*QuizKind::named("NAME QUIZ"), 50, 30, {}) });
    DisplayObject* popup = s.app.find(std::string(kPopup) + "/popup");
    ASSERT_TRUE(popup);
    EXPECT_FLOAT_EQ(popup->xScale(), 2);
    s.app.advance(75);
    EXPECT_GT(popup->xScale(), 1);
    EXPECT_LT(popup->xScale(), 2);
    s.app.advance(75);
    EXPECT_FLOAT_EQ(popup->xScale(), 1);
    EXPECT_FLOAT_EQ(popup->yScale(), 1);
    EXPECT_EQ(s.app.engine().scenes().loadedScene("quizResult")->view().children().back()->name(), "rateUsLayer");
    EXPECT_EQ(s.app.text(std::string(kPopup) + "/title"), "Rate Us");
    EXPECT_EQ(s.app.text(std::string(kPopup) + "/message"), "Please rate us on app store.");
    // The result under it was counted all the same.
    EXPECT_EQ(s.row(2).attempts, 1);
}

TEST(RateUs, TakesEveryTouchThatMissesItsButtons)
{
    ResultSession s;
    ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::quizResultEnter, "open" }, { settingsKey::playedQuizCount, 4 } }));
    finishAny(s);
    ASSERT_TRUE(popupShown(s));
    struct Covered {
        std::string name;
        float dx = 0; // take-again and the statistics button lie under the popup's
        float dy = 0; // own buttons, all but a strip along their top edge
    };
    const std::vector<Covered> covered { { "takeAgain", 0, -13 }, { "viewStatistics", 0, -13 }, { "shareRow/facebook" },
        { "shareRow/twitter" }, { "shareRow/email" }, { "threeButtons/menu" }, { "threeButtons/practice" }, { "threeButtons/quiz" },
        { "logo" } };
    for (const Covered& c : covered) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(s.app.tapAt("quizResult/" + c.name, c.dx, c.dy));
        EXPECT_EQ(s.app.scene(), "quizResult");
        EXPECT_TRUE(popupShown(s));
    }
    // The corner of the screen, far from the panel, lands on the dimmed layer.
    EXPECT_TRUE(s.app.tapAt(std::string(kPopup) + "/dim", -270, -150));
    EXPECT_TRUE(popupShown(s));
    EXPECT_TRUE(s.app.urls.opened.empty());
    EXPECT_EQ(s.row(1).attempts, 1);
    // Once it is closed the screen is the learner's again.
    ASSERT_TRUE(s.app.tap(std::string(kPopup) + "/remindMe"));
    EXPECT_TRUE(s.app.tap("quizResult/viewStatistics"));
    s.settle();
    EXPECT_EQ(s.app.scene(), "quizStats");
}

// Rate app and no thanks end the popup for good, by touch or by key; the count
// is never looked at again. Only rate app opens a page: the iOS store page on
// a phone or tablet, the project's page on a desktop.
TEST(RateUs, RateAppAndNoThanksCloseItForGood)
{
    struct Case {
        std::string platform;
        std::string how; // a button's name, or keys one after another
        bool byKey;
        bool opensStore;
    };
    const std::vector<Case> cases {
        { "android", "rateApp", false, true },
        { "ios", "rateApp", false, true },
        { "linux", "rateApp", false, true },
        { "android", "Return", true, true },
        // Back from no focus is the last button; Tab from the first reaches it too.
        { "android", "Up Return", true, false },
        { "linux", "Tab Tab Tab Space", true, false },
        { "ios", "noThanks", false, false },
        { "android", "noThanks", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform + ", " + c.how);
        ResultSession s({ .platform = c.platform });
        ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::quizResultEnter, "open" }, { settingsKey::playedQuizCount, 4 } }));
        finishAny(s);
        ASSERT_TRUE(popupShown(s));
        if (c.byKey) {
            std::istringstream keys(c.how);
            for (std::string key; keys >> key;)
                s.key(key);
        } else {
            ASSERT_TRUE(s.app.tap(std::string(kPopup) + "/" + c.how));
        }
        EXPECT_FALSE(popupShown(s));
        EXPECT_EQ(s.app.setting(settingsKey::quizResultEnter), "close");
        const std::string page(c.platform == "linux" ? buildSettings::projectPageUrl : buildSettings::appStoreUrl);
        EXPECT_EQ(s.app.urls.opened, c.opensStore ? std::vector<std::string> { page } : std::vector<std::string> {});
        s.leave();
        // Six more results, the 11th among them: nothing counted, no popup.
        for (int more = 0; more < 6; ++more) {
            finishAny(s);
            EXPECT_FALSE(popupShown(s));
            s.leave();
        }
        EXPECT_EQ(s.app.setting(settingsKey::playedQuizCount), "5");
    }
}

// Remind me, and Escape with it, only closes the popup: it comes back six results later.
TEST(RateUs, RemindMeAndEscapeCloseItAndStoreNothing)
{
    for (const bool byKey : { false, true }) {
        SCOPED_TRACE(byKey ? "Escape" : "remindMe");
        ResultSession s;
        ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::quizResultEnter, "open" }, { settingsKey::playedQuizCount, 4 } }));
        finishAny(s);
        ASSERT_TRUE(popupShown(s));
        if (byKey) {
            s.key("Escape");
        } else {
            ASSERT_TRUE(s.app.tap(std::string(kPopup) + "/remindMe"));
        }
        EXPECT_FALSE(popupShown(s));
        EXPECT_EQ(s.app.setting(settingsKey::quizResultEnter), "open");
        EXPECT_EQ(s.app.setting(settingsKey::playedQuizCount), "5");
        EXPECT_TRUE(s.app.urls.opened.empty());
        EXPECT_EQ(s.app.scene(), "quizResult");
        s.leave();
        for (int result = 6; result <= 11; ++result) {
            SCOPED_TRACE("result " + std::to_string(result));
            finishAny(s);
            EXPECT_EQ(popupShown(s), result == 11);
            if (result < 11)
                s.leave();
        }
    }
}

TEST(RateUs, AStateOrCountNoScreenWroteIsNotTakenForAnAnswer)
{
    struct Case {
        std::string state;
        std::string count;
        std::string stateAfter;
        std::string countAfter;
    };
    const std::vector<Case> cases {
        // A count outside the cycle starts it again.
        { "open", "9", "open", "1" },
        { "open", "4.5", "open", "1" },
        // An unknown state counts nothing and shows nothing.
        { "maybe", "4", "maybe", "4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state + ", " + c.count);
        ResultSession s;
        ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::quizResultEnter, c.state }, { settingsKey::playedQuizCount, c.count } }));
        finishAny(s);
        EXPECT_FALSE(popupShown(s));
        EXPECT_EQ(s.app.setting(settingsKey::quizResultEnter), c.stateAfter);
        EXPECT_EQ(s.app.setting(settingsKey::playedQuizCount), c.countAfter);
    }
}

}
}
