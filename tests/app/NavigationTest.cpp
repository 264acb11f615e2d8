/*
 * Drives the app through taps and simulated time, then checks which screen a route ends on and
 * what is left of the screens behind it. Three outcomes are told apart: a scene that keeps its
 * content, a scene that stays loaded but has its content discarded, and a scene that is no longer
 * loaded. Routes begin at hebrewHomeScene, because the fixture skips the splash before each test
 * body. Some routes switch screens at once; others slide, and their end state is checked after
 * settle() has moved the clock.
 */
#include "data/SettingsKeys.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override { app.skipSplash(); }

    // Finishes a 150 ms slide.
    void settle() { app.advance(150); }
    // Stays true for a scene whose content was discarded; it turns false when the scene itself has
    // been removed.
    bool loaded(const std::string& name) { return app.engine().scenes().loadedScene(name) != nullptr; }
    bool hasContent(const std::string& name)
    {
        // A removed scene and a discarded one both give false here, so tests that must tell them
        // apart ask loaded() as well.
        Scene* scene = app.engine().scenes().loadedScene(name);
        return scene && scene->hasContent();
    }

    // GoogleTest builds a new fixture for each test, so scenes opened by one test are not loaded
    // in the next.
    TestApp app;
};

TEST_F(NavigationTest, EveryMenuEntryLeadsToItsScreenAtOnce)
{
    struct Case {
        std::string entry;
        std::string screen;
    };
    // The screen names cannot be derived from the entries: theAlephbet leads to theAlephbetScene,
    // but otherApps to otherapps in lower case.
    const std::vector<Case> cases {
        { "quiz", "quizSetting" }, { "practice", "practiceSetting" }, { "theAlephbet", "theAlephbetScene" }, { "otherApps", "otherapps" }
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/" + c.entry)) << c.entry;
        EXPECT_EQ(app.scene(), c.screen);
        EXPECT_FALSE(app.engine().scenes().isTransitioning()) << c.entry << " moves without a transition";
        // The home screen was discarded on the way: its next visit builds it afresh.
        EXPECT_FALSE(hasContent("hebrewHomeScene"));
        // Returns home for the next case, whose tap needs the home menu. No time is advanced, so
        // the back button must switch at once too.
        ASSERT_TRUE(app.tap(c.screen + "/topBar/back"));
        EXPECT_EQ(app.scene(), "hebrewHomeScene");
    }
}

TEST_F(NavigationTest, TheSideMenusPracticeEntryDiscardsTheQuizSettings)
{
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    // The learner picks another kind of quiz.
    ASSERT_TRUE(app.context().settings.save(settingsKey::quizType, "NAME QUIZ"));
    EXPECT_FALSE(app.isShown("quizSetting/sideMenu"));
    ASSERT_TRUE(app.tap("quizSetting/topBar/menuIcon"));
    ASSERT_TRUE(app.isShown("quizSetting/sideMenu"));
    ASSERT_TRUE(app.tap("quizSetting/sideMenu/practice"));
    EXPECT_EQ(app.scene(), "practiceSetting");
    EXPECT_FALSE(hasContent("quizSetting"));

    ASSERT_TRUE(app.tap("practiceSetting/topBar/menuIcon"));
    ASSERT_TRUE(app.tap("practiceSetting/sideMenu/quiz"));
    EXPECT_EQ(app.scene(), "quizSetting");
    // NAME QUIZ was stored above, so finding CHARACTER QUIZ in both the setting and the dropdown
    // shows that re-entry resets the stored value and not just the text on the screen.
    EXPECT_EQ(app.setting(settingsKey::quizType), "CHARACTER QUIZ");
    EXPECT_EQ(app.text("quizSetting/typeDropdown/text"), "CHARACTER QUIZ");
}

TEST_F(NavigationTest, TheAlephbetEntryOpensTheLettersEvenOnAFirstRun)
{
    // Nothing is stored before the first visit, so the "Standard" found below must come from the
    // menu tap.
    EXPECT_FALSE(app.setting(settingsKey::Alephbet));
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/theAlephbet"));
    EXPECT_EQ(app.setting(settingsKey::Alephbet), "Standard");
    EXPECT_EQ(app.imagePath("theAlephbetScene/standardTab"), "Images/standard-btn-selected.png");
    EXPECT_TRUE(app.isShown("theAlephbetScene/standardWords"));
}

TEST_F(NavigationTest, ABackButtonKeepsItsScreensContent)
{
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/theAlephbet"));
    // Kept for its address: if the content were rebuilt, the name would lead to a new object and
    // the comparison at the end would be against a different one.
    DisplayObject* before = app.find("theAlephbetScene/standardWords");
    ASSERT_TRUE(app.tap("theAlephbetScene/topBar/back"));
    EXPECT_TRUE(hasContent("theAlephbetScene"));
    // Not "The Alephbet" from the menu, which would discard the screen named by
    // currentScreen (home), but the screen's content kept from before.
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
    ASSERT_TRUE(app.tap("otherapps/topBar/back"));
    EXPECT_EQ(app.find("theAlephbetScene/standardWords"), before);
}

TEST_F(NavigationTest, LeavingTheStatisticsScreenRemovesEveryOtherScreen)
{
    // The alphabet and the other-apps screens are left by their back buttons and keep their content.
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/theAlephbet"));
    ASSERT_TRUE(app.tap("theAlephbetScene/topBar/back"));
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    ASSERT_TRUE(app.tap("quizSetting/statistics"));
    settle();
    EXPECT_EQ(app.scene(), "quizStats");
    // Still there while the statistics are shown, which ties its removal below to leaving that
    // screen and not to entering it.
    EXPECT_TRUE(hasContent("theAlephbetScene"));

    ASSERT_TRUE(app.tap("quizStats/takeThisQuiz"));
    settle();
    EXPECT_EQ(app.scene(), "quizSetting");
    EXPECT_FALSE(loaded("theAlephbetScene"));
    EXPECT_FALSE(loaded("hebrewHomeScene"));
    // The statistics screen itself was discarded, not removed.
    EXPECT_FALSE(hasContent("quizStats"));
    // Vectors compare in order, so quizSetting has to be listed first; quizStats is still listed
    // because discarding content leaves the scene loaded.
    EXPECT_EQ(app.engine().scenes().loadedSceneNames(), (std::vector<std::string> { "quizSetting", "quizStats" }));
}

TEST_F(NavigationTest, TheBottomBarDiscardsItsScreenAndSlidesToItsTarget)
{
    struct Case {
        std::string button;
        std::string target;
        // A negative y lies above the resting place and a positive one below it: home comes down
        // from -320, while the two settings screens come up from 320.
        float startY; // where the target comes in from
    };
    const std::vector<Case> cases { { "menu", "hebrewHomeScene", -320 }, { "practice", "practiceSetting", 320 }, { "quiz", "quizSetting", 320 } };
    for (const auto& c : cases) {
        // Jumps straight to the result without playing a quiz. Each round needs this, since the
        // round before ended on its target screen.
        app.engine().scenes().gotoScene("quizResult");
        ASSERT_EQ(app.scene(), "quizResult");
        ASSERT_TRUE(app.tap("quizResult/threeButtons/" + c.button));
        EXPECT_FALSE(hasContent("quizResult"));
        // Has to be read before settle(): no time has passed since the tap, so the target's view
        // still stands at its starting offset.
        EXPECT_FLOAT_EQ(app.engine().scenes().loadedScene(c.target)->view().y(), c.startY) << c.button;
        settle();
        EXPECT_EQ(app.scene(), c.target);
    }
}

TEST_F(NavigationTest, AQuizRunDiscardsTheQuizOnceTheResultHasComeIn)
{
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
    ASSERT_TRUE(app.tap("quizSetting/start"));
    settle();
    ASSERT_EQ(app.scene(), "quizWord");
    // The last of the 22 answers; the result comes when its pause is over.
    for (int question = 1; question < 22; ++question) {
        ASSERT_TRUE(app.tap("quizWord/bar1"));
        app.advance(1000);
    }
    ASSERT_TRUE(app.tap("quizWord/bar1"));
    app.advance(1000);
    ASSERT_EQ(app.scene(), "quizResult");
    // Stops 1 ms short of the 150 ms slide. The quiz must still have its content here and lose it
    // with the next millisecond, so it is not emptied while it may still be in view.
    app.advance(149);
    EXPECT_TRUE(hasContent("quizWord"));
    app.advance(1);
    EXPECT_EQ(app.scene(), "quizResult");
    EXPECT_FALSE(hasContent("quizWord"));

    ASSERT_TRUE(app.tap("quizResult/takeAgain"));
    settle();
    ASSERT_TRUE(app.tap("quizWord/menu"));
    settle();
    ASSERT_TRUE(app.tap("quizWord/quitPopup/ok"));
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_FALSE(hasContent("quizWord"));
}

TEST_F(NavigationTest, TheCompletionPopupsStartPracticePassesThroughDumyscene)
{
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/practice"));
    ASSERT_TRUE(app.tap("practiceSetting/start"));
    settle();
    ASSERT_EQ(app.scene(), "practiceWord");
    EXPECT_TRUE(app.isShown("practiceWord/practiceSettings"));
    EXPECT_FALSE(hasContent("practiceSetting"));

    // Past the last of the 22 letters, the completion popup.
    for (int card = 1; card <= 22; ++card)
        ASSERT_TRUE(app.tap("practiceWord/next"));
    // The first 21 taps of the loop lead from card 1 to card 22, and the 22nd opens the popup
    // whose button is tapped here.
    ASSERT_TRUE(app.tap("practiceWord/completionPopup/startPractice"));
    settle();
    EXPECT_EQ(app.scene(), "practiceSetting");
    // Together these two checks prove the detour: dumyscene is named as the previous scene, so it
    // was visited, yet it is no longer loaded.
    EXPECT_EQ(app.engine().scenes().previousSceneName(), "dumyscene");
    EXPECT_FALSE(loaded("dumyscene"));
    EXPECT_FALSE(hasContent("practiceWord"));
}

TEST_F(NavigationTest, APracticeSettingsSideMenuIsBuiltOnEveryEntry)
{
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/practice"));
    ASSERT_TRUE(app.tap("practiceSetting/topBar/menuIcon"));
    DisplayObject* first = app.find("practiceSetting/sideMenu");
    // The pointer is tested before it is used, and the assertion ends the test if the menu is
    // missing.
    ASSERT_TRUE(first && first->isShown());
    // The menu is brought in front of everything on the screen.
    EXPECT_EQ(app.engine().scenes().loadedScene("practiceSetting")->view().children().back().get(), first);
    ASSERT_TRUE(app.tap("practiceSetting/topBar/menuIcon"));
    EXPECT_FALSE(app.isShown("practiceSetting/sideMenu"));

    ASSERT_TRUE(app.tap("practiceSetting/topBar/back"));
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/otherApps"));
    ASSERT_TRUE(app.tap("otherapps/topBar/back"));
    // practiceSetting kept its content, but its side menu went with its exit step.
    app.engine().scenes().gotoScene("practiceSetting");
    EXPECT_FALSE(app.isShown("practiceSetting/sideMenu"));
    // With the check above, this asks for a menu that exists but is closed.
    EXPECT_NE(app.find("practiceSetting/sideMenu"), nullptr);
}

TEST_F(NavigationTest, ALetterOpensTheFlashCardsAndRemovesTheAlphabet)
{
    ASSERT_TRUE(app.tap("hebrewHomeScene/menu/theAlephbet"));
    ASSERT_TRUE(app.tap("theAlephbetScene/letter1"));
    EXPECT_EQ(app.setting(settingsKey::word_id), "1");
    // Checked before settle(): the alphabet is removed by the tap itself, not at the end of the
    // slide.
    EXPECT_FALSE(loaded("theAlephbetScene"));
    settle();
    EXPECT_EQ(app.scene(), "practiceWord");
    // The cards of the alphabet route, which have no practice-settings button.
    EXPECT_FALSE(app.isShown("practiceWord/practiceSettings"));
    // The two buttons tell the routes apart: cards reached from the practice settings show
    // practiceSettings, and cards reached from a letter show fullAlphabet.
    EXPECT_TRUE(app.isShown("practiceWord/fullAlphabet"));
}

}
}
