#include "data/SettingsKeys.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The screens that keep their content when left by their back button, the
// practice settings and the alphabet, entered again after other screens have
// written the keys they show.
namespace quillora::testing {
namespace {

// The practice choices as the learner reads them off the settings screen, or
// as the store holds them ("1" ticked, "0" not).
struct Choices {
    std::string sequence;
    std::string script;
    std::string hideDetails;
    std::string includeVowels;
    std::string includeSofits;
    bool operator==(const Choices&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Choices& c)
{
    return out << c.sequence << ", " << c.script << ", hide " << c.hideDetails << ", vowels " << c.includeVowels << ", sofits "
               << c.includeSofits;
}

class Learner {
public:
    Learner() { app.skipSplash(); }

    void tap(const std::string& name) { ASSERT_TRUE(app.tap(name)) << name; }
    void fromHome(const std::string& entry, const std::string& screen)
    {
        tap("hebrewHomeScene/menu/" + entry);
        ASSERT_EQ(app.scene(), screen);
    }
    void settle() { app.advance(150); }
    bool hasContent(const std::string& name)
    {
        Scene* scene = app.engine().scenes().loadedScene(name);
        return scene && scene->hasContent();
    }

    // The practice settings from the home menu, with every choice other than its default.
    void choosePractice()
    {
        fromHome("practice", "practiceSetting");
        tap("practiceSetting/sequenceDropdown");
        tap("practiceSetting/sequenceList/AT RANDOM");
        tap("practiceSetting/scriptDropdown");
        tap("practiceSetting/scriptList/BLOCK");
        for (const char* box : { "hideDetails", "includeVowels", "includeSofits" })
            tap(std::string("practiceSetting/") + box);
    }
    // Home by the screen's back button, which keeps its content.
    void back(const std::string& screen)
    {
        tap(screen + "/topBar/back");
        ASSERT_EQ(app.scene(), "hebrewHomeScene");
        ASSERT_TRUE(hasContent(screen));
    }

    Choices shownChoices()
    {
        auto box = [this](const std::string& name) {
            bool on = app.isShown("practiceSetting/" + name + "/checked");
            EXPECT_NE(on, app.isShown("practiceSetting/" + name + "/unchecked")) << name;
            return std::string(on ? "1" : "0");
        };
        return { app.text("practiceSetting/sequenceDropdown/text"), app.text("practiceSetting/scriptDropdown/text"), box("hideDetails"),
            box("includeVowels"), box("includeSofits") };
    }
    Choices storedChoices()
    {
        auto read = [this](std::string_view key) { return app.setting(key).value_or("absent"); };
        return { read(settingsKey::charcterSequence), read(settingsKey::scriptType), read(settingsKey::hide_Details),
            read(settingsKey::include_Vowels), read(settingsKey::include_Sofits) };
    }

    // The flash cards' face, as its picture's path.
    std::string face() { return app.imagePath("practiceWord/wordDisplay"); }
    // Next until the completion popup comes; the number of cards seen.
    int cardsToThePopup()
    {
        int cards = 1;
        while (!app.isShown("practiceWord/completionPopup") && cards <= 41) {
            tap("practiceWord/next");
            cards += app.isShown("practiceWord/completionPopup") ? 0 : 1;
        }
        return cards;
    }

    // The alphabet's tab that shows its chosen picture; "several" when more than one does.
    std::string chosenTab()
    {
        std::string chosen;
        for (const char* tab : { "standard", "vowels", "sofit" }) {
            if (app.imagePath(std::string("theAlephbetScene/") + tab + "Tab").ends_with("-selected.png"))
                chosen = chosen.empty() ? tab : "several";
        }
        return chosen;
    }
    // The alphabet left by its back button on the final forms.
    void keepAlphabetOnTheFinalForms()
    {
        fromHome("theAlephbet", "theAlephbetScene");
        tap("theAlephbetScene/sofitTab");
        back("theAlephbetScene");
    }

    TestApp app;
};

// A way back into the kept alphabet: the home menu, which stores the letters on
// its way, or the flash cards' full alphabet, which opens on the group of the
// card last shown. Both ways first run a practice in block script.
struct AlphabetRoute {
    std::string name;
    std::function<void(Learner&)> enter;
    std::string tab; // the one the store names then
    int firstCard; // of that tab's grid
};

const std::vector<AlphabetRoute>& alphabetRoutes()
{
    static const std::vector<AlphabetRoute> routes {
        { "the home menu",
            [](Learner& l) {
                l.choosePractice();
                l.tap("practiceSetting/start");
                l.settle();
                ASSERT_TRUE(l.face().starts_with("Images/Cards/Block/")) << l.face();
                l.tap("practiceWord/menu");
                l.fromHome("theAlephbet", "theAlephbetScene");
            },
            "standard", 1 },
        { "the flash cards' full alphabet",
            [](Learner& l) {
                l.choosePractice();
                l.tap("practiceSetting/sequenceDropdown");
                l.tap("practiceSetting/sequenceList/IN ORDER");
                l.tap("practiceSetting/start");
                l.settle();
                // From the last letter to the first vowel sign.
                for (int step = 0; step < 22; ++step)
                    l.tap("practiceWord/next");
                ASSERT_EQ(l.face(), "Images/Cards/Block/23.png");
                l.tap("practiceWord/fullAlphabet");
                l.settle();
                ASSERT_EQ(l.app.scene(), "theAlephbetScene");
            },
            "vowels", 23 },
    };
    return routes;
}

TEST(KeptScreens, ThePracticeSettingsEnteredAgainShowWhatTheStoreHoldsAndStartPractisesIt)
{
    struct Case {
        std::string name;
        std::string visit; // the home menu's entry visited meanwhile, left by its back button
        Choices after; // shown and stored when the settings are entered again
        int cards;
        std::string faceFolder;
    };
    const std::vector<Case> cases {
        // Its create step stores 0 for both include choices.
        { "quiz settings", "quiz", { "AT RANDOM", "BLOCK", "1", "0", "0" }, 22, "Block" },
        // It stores no script; the settings show and store the book script, as the cards would show.
        { "alphabet", "theAlephbet", { "AT RANDOM", "BOOK", "1", "1", "1" }, 40, "Book" },
    };
    const std::map<std::string, std::string> screens { { "quiz", "quizSetting" }, { "theAlephbet", "theAlephbetScene" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Learner l;
        l.choosePractice();
        ASSERT_EQ(l.storedChoices(), (Choices { "AT RANDOM", "BLOCK", "1", "1", "1" }));
        l.back("practiceSetting");
        l.fromHome(c.visit, screens.at(c.visit));
        l.tap(screens.at(c.visit) + "/topBar/back");
        ASSERT_EQ(l.app.scene(), "hebrewHomeScene");

        l.fromHome("practice", "practiceSetting");
        EXPECT_EQ(l.shownChoices(), c.after);
        EXPECT_EQ(l.storedChoices(), c.after);

        l.tap("practiceSetting/start");
        l.settle();
        ASSERT_EQ(l.app.scene(), "practiceWord");
        EXPECT_TRUE(l.face().starts_with("Images/Cards/" + c.faceFolder + "/")) << l.face();
        // The details start hidden, as the ticked box said.
        EXPECT_FALSE(l.app.isShown("practiceWord/detailWordDisplay"));
        EXPECT_EQ(l.cardsToThePopup(), c.cards);
    }
}

TEST(KeptScreens, TheAlphabetEnteredAgainShowsTheTabOfTheStoredGroup)
{
    for (const AlphabetRoute& route : alphabetRoutes()) {
        SCOPED_TRACE(route.name);
        Learner l;
        l.keepAlphabetOnTheFinalForms();
        DisplayObject* tabs = l.app.find("theAlephbetScene/sofitTab");
        route.enter(l);
        EXPECT_EQ(l.app.find("theAlephbetScene/sofitTab"), tabs) << "the content was kept";
        EXPECT_EQ(l.chosenTab(), route.tab);
        EXPECT_TRUE(l.app.isShown("theAlephbetScene/" + route.tab + "Words"));
        EXPECT_FALSE(l.app.isShown("theAlephbetScene/sofitWords"));
        EXPECT_TRUE(l.app.isShown("theAlephbetScene/letter" + std::to_string(route.firstCard)));
    }
}

TEST(KeptScreens, ACardOpenedFromTheKeptAlphabetAfterAPracticeShowsInBookScript)
{
    for (const AlphabetRoute& route : alphabetRoutes()) {
        SCOPED_TRACE(route.name);
        Learner l;
        l.keepAlphabetOnTheFinalForms();
        route.enter(l);
        EXPECT_EQ(l.app.setting(settingsKey::scriptType), "notSelected");
        // The first card of whichever grid is shown.
        const std::map<std::string, int> firstCards { { "standard", 1 }, { "vowels", 23 }, { "sofit", 36 } };
        const int card = firstCards.at(l.chosenTab());
        l.tap("theAlephbetScene/letter" + std::to_string(card));
        l.settle();
        ASSERT_EQ(l.app.scene(), "practiceWord");
        EXPECT_EQ(l.face(), "Images/Cards/Book/" + std::to_string(card) + ".png");
    }
}

}
}
