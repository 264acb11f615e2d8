/*
 * Works the quiz settings screen by taps, presses and keys, and checks what it shows, what it
 * stores and where it leads. Screen adds readers for both sides to QuizSession, so a test can hold
 * the texts and boxes on the screen against the strings in the store. A test calls openSettings
 * before it uses the readers, as they look for objects under quizSetting. Entering the screen puts
 * the stored choices back to their defaults, so whatever a test wants chosen must be chosen after
 * that.
 */
#include "tests/app/QuizFixture.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

// Object paths start with the scene's name; tests about another scene's objects write the path in
// full.
std::string at(const std::string& name) { return "quizSetting/" + name; }

// Keyed by the kind's name as stored, which is also the name of its entry in the list. The
// review's text depends on the learner's progress, so this one holds just for sessions in which no
// card has been answered.
const std::map<std::string, std::string> kDescriptions {
    { "CHARACTER QUIZ", "View a single Hebrew letter and match it to the correct letter name" },
    { "NAME QUIZ", "View a single letter name and match it to the correct Hebrew character" },
    { "PRONUNCIATION QUIZ", "View a single Hebrew character and match it to the correct pronunciation" },
    // Before any card is answered the review says there is nothing to review.
    { "REVIEW QUIZ", "No letter has been answered yet, so there is nothing to review. Take a character, name or pronunciation quiz first" },
    { "LISTENING QUIZ", "Hear a single letter's name or sound and match it to the correct Hebrew character" },
};

// What the learner reads off the screen, and what the store holds.
struct Shown {
    std::string type;
    std::string description;
    bool vowels;
    bool sofits;
    bool operator==(const Shown&) const = default;
};
// Lets a failed comparison print the fields in words.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.type << " / " << s.description << " / vowels " << s.vowels << " / sofits " << s.sofits;
}

class Screen : public QuizSession {
public:
    explicit Screen(DriverOptions options = {})
        : QuizSession(std::move(options))
    {
    }
    // A check box is two pictures of which exactly one is shown. Both are looked at, so a box that
    // shows both or neither fails here and is not passed off as on or off.
    bool boxOn(const std::string& name)
    {
        bool on = app.isShown(at(name + "/checked"));
        EXPECT_NE(on, app.isShown(at(name + "/unchecked"))) << name << " shows both or neither picture";
        return on;
    }
    Shown shown() { return { app.text(at("typeDropdown/text")), app.text(at("description")), boxOn("includeVowels"), boxOn("includeSofits") }; }
    // In the order type, vowels, sofits, which the Stored lists and the indexes into them rely on.
    // The boxes are stored as the texts "1" and "0".
    std::vector<std::optional<std::string>> stored()
    {
        return { app.setting(settingsKey::quizType), app.setting(settingsKey::include_Vowels), app.setting(settingsKey::include_Sofits) };
    }
    bool listOpen() { return app.isShown(at("typeList")); }
    bool menuShown() { return app.isShown(at("sideMenu")); }
};

using Stored = std::vector<std::optional<std::string>>;

TEST(QuizSetting, EveryBuildShowsAndStoresTheDefaults)
{
    Screen s;
    // An earlier quiz and a practice with vowels left their choices in the store.
    ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::quizType, "NAME QUIZ" }, { settingsKey::include_Vowels, 1 },
        { settingsKey::include_Sofits, 1 } }));
    s.openSettings();
    EXPECT_EQ(s.app.text(at("topBar/title")), "Quiz Settings");
    EXPECT_EQ(s.app.text(at("typeLabel")), "Choose quiz type:");
    EXPECT_EQ(s.shown(), (Shown { "CHARACTER QUIZ", kDescriptions.at("CHARACTER QUIZ"), false, false }));
    EXPECT_EQ(s.stored(), (Stored { "CHARACTER QUIZ", "0", "0" }));
    EXPECT_EQ(s.app.preference(settingsKey::currentScreen), "quizSetting");
    EXPECT_FALSE(s.listOpen());
    EXPECT_FALSE(s.menuShown());
    auto screens = s.events("Screen Name");
    ASSERT_FALSE(screens.empty());
    // The last event is compared, since earlier screens may have sent theirs before this one.
    EXPECT_EQ(screens.back(), nlohmann::json::parse(R"({"screen":"Quiz Settings"})"));
}

TEST(QuizSetting, TheListOffersTheThreeKindsThenTheReviewAndTheListeningAndAnEntryActsOnPress)
{
    Screen s;
    s.openSettings();
    auto* list = s.app.find<Group>(at("typeList"));
    ASSERT_TRUE(list);
    std::vector<std::string> entries;
    for (const auto& child : list->children()) {
        // The list's background is a child like the entries and has to be left out of the
        // comparison of their order.
        if (child->name() != "panel")
            entries.push_back(child->name());
    }
    EXPECT_EQ(entries, (std::vector<std::string> { "CHARACTER QUIZ", "NAME QUIZ", "PRONUNCIATION QUIZ", "REVIEW QUIZ", "LISTENING QUIZ" }));
    // NAME QUIZ comes twice in a row, so choosing the kind already chosen must close the list as
    // well and leave the choice standing. The last entry goes back to the default kind.
    for (const std::string type : { "PRONUNCIATION QUIZ", "REVIEW QUIZ", "LISTENING QUIZ", "NAME QUIZ", "NAME QUIZ", "CHARACTER QUIZ" }) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(s.app.tap(at("typeDropdown")));
        EXPECT_TRUE(s.listOpen());
        EXPECT_EQ(s.app.text(at("typeList/" + type + "/text")), type);
        // A press without its release, so that the checks see the state while the finger is still
        // down. The release further on ends the touch before the next tap begins.
        ASSERT_TRUE(s.app.press(at("typeList/" + type)));
        // Chosen as the finger comes down.
        EXPECT_FALSE(s.listOpen());
        EXPECT_EQ(s.shown(), (Shown { type, kDescriptions.at(type), false, false }));
        EXPECT_EQ(s.app.setting(settingsKey::quizType), type);
        s.app.release(at("typeList/" + type));
    }
}

TEST(QuizSetting, TheBoxTheSideMenuAndTheCheckBoxes)
{
    struct Case {
        std::vector<std::string> taps;
        bool listOpen;
        bool menuShown;
        Stored stored;
    };
    // The box toggles the list and also puts the side menu away, while the menu icon leaves the
    // list as it is. So box then icon has both open, a further tap on the box closes both, and
    // icon then box leaves the list alone open. Tapping a check box twice brings it back to "0".
    const std::vector<Case> cases {
        { { "typeDropdown", "typeDropdown" }, false, false, { "CHARACTER QUIZ", "0", "0" } },
        { { "typeDropdown", "topBar/menuIcon" }, true, true, { "CHARACTER QUIZ", "0", "0" } },
        { { "typeDropdown", "topBar/menuIcon", "typeDropdown" }, false, false, { "CHARACTER QUIZ", "0", "0" } },
        { { "topBar/menuIcon", "typeDropdown" }, true, false, { "CHARACTER QUIZ", "0", "0" } },
        { { "includeVowels" }, false, false, { "CHARACTER QUIZ", "1", "0" } },
        { { "includeSofits" }, false, false, { "CHARACTER QUIZ", "0", "1" } },
        { { "includeVowels", "includeVowels", "includeSofits" }, false, false, { "CHARACTER QUIZ", "0", "1" } },
    };
    for (const Case& c : cases) {
        std::string taps;
        for (const auto& name : c.taps)
            taps += name + " ";
        SCOPED_TRACE(taps);
        Screen s;
        s.openSettings();
        for (const auto& name : c.taps)
            ASSERT_TRUE(s.app.tap(at(name))) << name;
        EXPECT_EQ(s.listOpen(), c.listOpen);
        EXPECT_EQ(s.menuShown(), c.menuShown);
        EXPECT_EQ(s.stored(), c.stored);
        EXPECT_EQ(s.boxOn("includeVowels"), c.stored[1] == "1");
        EXPECT_EQ(s.boxOn("includeSofits"), c.stored[2] == "1");
        if (c.listOpen && c.menuShown) {
            // The menu is in front of the open list.
            auto* view = s.app.find<Group>("quizSetting");
            // Children are drawn in order, so the last one lies in front.
            EXPECT_EQ(view->children().back()->name(), "sideMenu");
        }
    }
}

TEST(QuizSetting, TheSideMenusPracticeDiscardsItAndTheNextVisitStartsAfresh)
{
    Screen s;
    s.openSettings();
    // Both a kind and a box are changed from their defaults, so that the next visit has something
    // to put back.
    ASSERT_TRUE(s.app.tap(at("typeDropdown")));
    ASSERT_TRUE(s.app.tap(at("typeList/NAME QUIZ")));
    ASSERT_TRUE(s.app.tap(at("includeSofits")));
    ASSERT_TRUE(s.app.tap(at("topBar/menuIcon")));
    ASSERT_TRUE(s.app.tap(at("sideMenu/practice")));
    EXPECT_EQ(s.app.scene(), "practiceSetting");
    // The practice screen is reached without a slide, so there is no settle before these checks.
    EXPECT_FALSE(s.hasContent("quizSetting"));
    ASSERT_TRUE(s.app.tap("practiceSetting/topBar/menuIcon"));
    ASSERT_TRUE(s.app.tap("practiceSetting/sideMenu/quiz"));
    ASSERT_EQ(s.app.scene(), "quizSetting");
    EXPECT_EQ(s.shown(), (Shown { "CHARACTER QUIZ", kDescriptions.at("CHARACTER QUIZ"), false, false }));
    EXPECT_EQ(s.stored(), (Stored { "CHARACTER QUIZ", "0", "0" }));
}

TEST(QuizSetting, StartStatisticsAndBackLeaveAsTheyShould)
{
    struct Case {
        std::string button;
        std::string target;
        bool kept; // whether the screen object stays loaded
    };
    // Start and statistics slide the next screen in and keep the settings scene loaded; back
    // switches at once and discards it.
    const std::vector<Case> cases { { "start", "quizWord", true }, { "statistics", "quizStats", true }, { "topBar/back", "hebrewHomeScene", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Screen s;
        s.openSettings();
        ASSERT_TRUE(s.app.tap(at(c.button)));
        // Has to be asked before settle, which lets the slide run out.
        EXPECT_EQ(s.app.engine().scenes().isTransitioning(), c.target != "hebrewHomeScene") << "slides up";
        s.settle();
        EXPECT_EQ(s.app.scene(), c.target);
        // Holds for all three buttons: a scene that stays loaded still gives up its content, which
        // is why the loaded scene is checked separately.
        EXPECT_FALSE(s.hasContent("quizSetting"));
        EXPECT_EQ(s.app.engine().scenes().loadedScene("quizSetting") != nullptr, c.kept);
        if (c.target == "quizWord") {
            ASSERT_TRUE(s.app.tap("quizWord/menu"));
            ASSERT_TRUE(s.app.tap("quizWord/quitPopup/ok"));
        }
    }
}

TEST(QuizSetting, TheTabletsDrawTheControlsSmallerAndTheBoxLower)
{
    struct Case {
        int width;
        int height;
        std::string model;
        float boxHeight; // content units, of 320
        float boxCentre;
    };
    // The iPad and the last desktop case have the same 1024 by 768 pixels and different results,
    // so the model decides, not the shape. In content units the box is 22.08 high and centred at
    // 64 on a desktop, and 19.2 high and centred at 72.96 on a tablet.
    const std::vector<Case> cases {
        { 1136, 640, "Desktop", 320 * 0.069f, 320 * 0.2f },
        { 1024, 768, "iPad", 320 * 0.06f, 320 * 0.228f },
        { 1280, 800, "Galaxy Tab", 320 * 0.06f, 320 * 0.228f },
        { 1024, 768, "Desktop", 320 * 0.069f, 320 * 0.2f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + " " + std::to_string(c.width));
        Screen s(DriverOptions { .screenWidth = c.width, .screenHeight = c.height, .model = c.model });
        s.openSettings();
        Box box = s.app.find(at("typeDropdown/box"))->worldBox();
        EXPECT_NEAR(box.height, c.boxHeight, 0.01f);
        EXPECT_NEAR(box.y + box.height / 2, c.boxCentre, 0.01f);
        Box start = s.app.find(at("start"))->worldBox();
        // The button keeps the proportion 40 to 26 to the box, about 33.97 units on a desktop and
        // 29.54 on a tablet.
        EXPECT_NEAR(start.height, c.boxHeight * 40 / 26, 0.01f);
        // Everything lies on the screen.
        Size area = s.app.engine().contentSize();
        for (const char* name : { "typeLabel", "typeDropdown", "description", "includeVowels", "includeSofits", "start", "statistics" }) {
            Box b = s.app.find(at(name)) ? s.app.find(at(name))->worldBox() : Box {};
            // For a group with content the bounds of that content count, in place of the group's
            // own box.
            if (auto* group = s.app.find<Group>(at(name)); group && group->contentBox())
                b = *group->contentBox();
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= area.width && b.y + b.height <= area.height) << name;
        }
    }
}

TEST(QuizSetting, KeysWorkTheScreensOwnButtons)
{
    struct Case {
        std::vector<std::string> before; // taps
        std::string key;
        std::string scene;
        bool listOpen;
        bool menuShown;
    };
    // Return starts the quiz just when neither the list nor the menu is open; otherwise it changes
    // nothing. Escape first closes whatever is open and goes home when nothing is.
    const std::vector<Case> cases {
        { {}, "Return", "quizWord", false, false },
        { {}, "Escape", "hebrewHomeScene", false, false },
        { { "typeDropdown" }, "Escape", "quizSetting", false, false },
        { { "typeDropdown" }, "Return", "quizSetting", true, false },
        { { "topBar/menuIcon" }, "Escape", "quizSetting", false, false },
        { { "topBar/menuIcon" }, "Return", "quizSetting", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " after " + (c.before.empty() ? "nothing" : c.before[0]));
        Screen s;
        s.openSettings();
        for (const auto& name : c.before)
            ASSERT_TRUE(s.app.tap(at(name)));
        s.key(c.key);
        s.settle();
        EXPECT_EQ(s.app.scene(), c.scene);
        // The list and the menu can be read only while the settings screen is still there.
        if (c.scene == "quizSetting") {
            EXPECT_EQ(s.listOpen(), c.listOpen);
            EXPECT_EQ(s.menuShown(), c.menuShown);
        }
        if (c.scene == "quizWord") {
            EXPECT_FALSE(s.hasContent("quizSetting"));
            s.key("Escape");
            s.key("Return");
        }
        if (c.scene == "hebrewHomeScene") {
            // Escape discards the scene as the back button does, so not even an emptied one stays
            // loaded.
            EXPECT_EQ(s.app.engine().scenes().loadedScene("quizSetting"), nullptr);
        }
    }
}

}
}
