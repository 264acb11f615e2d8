// A learner without a mouse: from the first launch, every screen and every
// choice by keys alone, each key going through the handler its button's touch
// uses. Each screen has its table: a key, then what the learner sees.

#include "data/SettingsKeys.h"
#include "platform/core/Group.h"
#include "platform/core/Text.h"
#include "tests/driver/TestApp.h"
#include "ui/CheckBox.h"
#include "ui/FocusFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

// One key and what the learner then sees. Names are paths under the screen then shown.
struct Then {
    KeyEvent key;
    std::string scene;
    // The object that the focus frame then surrounds; empty when no frame shows.
    std::optional<std::string> framed = std::nullopt;
    // An object then shown, and one then no longer shown.
    std::string shown = {};
    std::string gone = {};
    // Anything else the learner then sees or keeps.
    std::function<void(TestApp&)> also = {};
};

KeyEvent shifted(const char* key)
{
    return KeyEvent { key, false, true };
}

// The frames shown anywhere on the screen's content.
void shownFrames(const Group& group, std::vector<const FocusFrame*>& found)
{
    for (const auto& child : group.children()) {
        if (const auto* frame = dynamic_cast<const FocusFrame*>(child.get()); frame && frame->isShown())
            found.push_back(frame);
        else if (const auto* inner = dynamic_cast<const Group*>(child.get()))
            shownFrames(*inner, found);
    }
}

// The box a group shows, or an object's own box.
Box boxOf(const DisplayObject& object)
{
    const auto* group = dynamic_cast<const Group*>(&object);
    return group ? group->contentBox().value_or(object.worldBox()) : object.worldBox();
}

std::string framedObject(TestApp& app, const std::string& scene, const std::string& expected)
{
    auto* view = app.find<Group>(scene);
    if (!view)
        return "no screen " + scene;
    std::vector<const FocusFrame*> frames;
    shownFrames(*view, frames);
    if (frames.empty())
        return "";
    if (frames.size() > 1)
        return std::to_string(frames.size()) + " frames";
    const DisplayObject* target = app.find(scene + "/" + expected);
    if (!target)
        return "a frame, and no object " + expected;
    // The frame's bars lie just outside the target's box.
    Box frame = boxOf(*frames.front());
    Box inner = boxOf(*target);
    const float w = FocusFrame::kWidth;
    auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    if (near(frame.x, inner.x - w) && near(frame.y, inner.y - w) && near(frame.width, inner.width + 2 * w) && near(frame.height, inner.height + 2 * w))
        return expected;
    return "a frame elsewhere than around " + expected;
}

void walk(TestApp& app, std::string_view screen, std::span<const Then> table)
{
    ASSERT_EQ(app.scene(), screen);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Then& then = table[i];
        SCOPED_TRACE(std::string(screen) + ", key " + std::to_string(i + 1) + ": " + (then.key.shift ? "Shift+" : "") + then.key.key);
        app.engine().key(then.key);
        // Past any slide or zoom.
        app.advance(300);
        ASSERT_EQ(app.scene(), then.scene);
        if (then.framed) {
            EXPECT_EQ(framedObject(app, then.scene, *then.framed), *then.framed);
        }
        if (!then.shown.empty()) {
            EXPECT_TRUE(app.isShown(then.scene + "/" + then.shown)) << then.shown;
        }
        if (!then.gone.empty()) {
            EXPECT_FALSE(app.isShown(then.scene + "/" + then.gone)) << then.gone;
        }
        if (then.also)
            then.also(app);
    }
}

bool checked(TestApp& app, const std::string& path)
{
    auto* box = app.find<CheckBox>(path);
    return box && box->isChecked();
}

auto stored(std::string_view key, std::string value)
{
    return [key, value](TestApp& app) { EXPECT_EQ(app.setting(key), value) << key; };
}

auto preferred(std::string_view key, std::string value)
{
    return [key, value](TestApp& app) { EXPECT_EQ(app.preference(key), value) << key; };
}

auto opened(std::string url)
{
    return [url](TestApp& app) {
        ASSERT_FALSE(app.urls.opened.empty());
        EXPECT_EQ(app.urls.opened.back(), url);
    };
}

void answerEveryQuestion(TestApp& app)
{
    for (int asked = 0; asked < 60 && app.scene() == "quizWord"; ++asked) {
        app.engine().key(KeyEvent { "1" });
        app.advance(1000);
    }
    app.advance(300);
}

const Then kHelp[] = {
    { { "F1" }, "hebrewHomeScene", std::nullopt, "keysHelp", {},
        [](TestApp& app) { EXPECT_NE(app.findByText("Keys"), nullptr); } },
    // Any key closes it, and does nothing else.
    { { "Down" }, "hebrewHomeScene", "", {}, "keysHelp" },
    { { "?" }, "hebrewHomeScene", std::nullopt, "keysHelp" },
    { { "Return" }, "hebrewHomeScene", "", {}, "keysHelp" },
};

TEST(Keyboard, EveryScreenAndEveryChoiceFromTheFirstLaunchByKeysAlone)
{
    TestApp app;
    app.skipSplash();
    // The privacy notice comes up two seconds later.
    app.advance(2600);
    ASSERT_TRUE(app.isShown("hebrewHomeScene/privacyNotice"));
    walk(app, "hebrewHomeScene", kHelp);

    const std::string& support = app.context().links.supportUrl;
    const std::string& policy = app.context().links.privacyPolicyUrl;
    const Then home[] = {
        { { "Down" }, "hebrewHomeScene", "menu/quiz" },
        { { "Down" }, "hebrewHomeScene", "menu/practice" },
        { { "Up" }, "hebrewHomeScene", "menu/quiz" },
        // Back from the first entry, round to the notice's button.
        { shifted("Tab"), "hebrewHomeScene", "privacyNotice/privacyPolicy" },
        { { "Tab" }, "hebrewHomeScene", "menu/quiz" },
        { { "Up" }, "hebrewHomeScene", "privacyNotice/privacyPolicy" },
        { { "Up" }, "hebrewHomeScene", "menu/usageEvents" },
        { { "Up" }, "hebrewHomeScene", "menu/credits" },
        { { "Up" }, "hebrewHomeScene", "menu/supportFeedback" },
        { { "Return" }, "hebrewHomeScene", "menu/supportFeedback", {}, {}, opened(support) },
        // Escape is the notice's close button; the notice never comes back.
        { { "Escape" }, "hebrewHomeScene", std::nullopt, {}, "privacyNotice",
            [](TestApp& seen) { EXPECT_EQ(seen.preference(settingsKey::privacy_policy_seen), "true"); } },
        { { "Down" }, "hebrewHomeScene", "menu/credits" },
        // The usage-events switch ticks by Space, as by a tap.
        { { "Down" }, "hebrewHomeScene", "menu/usageEvents" },
        { { "Space" }, "hebrewHomeScene", "menu/usageEvents", {}, {}, preferred(settingsKey::keepUsageEvents, "0") },
        { { "Return" }, "hebrewHomeScene", "menu/usageEvents", {}, {}, preferred(settingsKey::keepUsageEvents, "1") },
        { { "Down" }, "hebrewHomeScene", "menu/quiz" },
        { { "Return" }, "quizSetting", "" },
    };
    walk(app, "hebrewHomeScene", home);
    EXPECT_EQ(std::count(app.urls.opened.begin(), app.urls.opened.end(), policy), 0);

    const Then quizSettings[] = {
        { { "?" }, "quizSetting", std::nullopt, "keysHelp" },
        { { "Space" }, "quizSetting", "", {}, "keysHelp" },
        { { "Tab" }, "quizSetting", "typeDropdown" },
        // Down opens the list with the focus on the kind chosen.
        { { "Down" }, "quizSetting", "typeList/CHARACTER QUIZ/button", "typeList" },
        { { "Down" }, "quizSetting", "typeList/NAME QUIZ/button", "typeList" },
        { { "Down" }, "quizSetting", "typeList/PRONUNCIATION QUIZ/button", "typeList" },
        { { "Up" }, "quizSetting", "typeList/NAME QUIZ/button", "typeList" },
        { { "Return" }, "quizSetting", "typeDropdown", {}, "typeList",
            [](TestApp& seen) {
                EXPECT_EQ(seen.text("quizSetting/typeDropdown/text"), "NAME QUIZ");
                EXPECT_EQ(seen.setting(settingsKey::quizType), "NAME QUIZ");
            } },
        // Return opens it as Down does; Escape closes it and changes nothing.
        { { "Return" }, "quizSetting", "typeList/NAME QUIZ/button", "typeList" },
        { { "Escape" }, "quizSetting", "typeDropdown", {}, "typeList", stored(settingsKey::quizType, "NAME QUIZ") },
        { { "Tab" }, "quizSetting", "letterSetDropdown" },
        { { "Tab" }, "quizSetting", "includeVowels" },
        { { "Space" }, "quizSetting", "includeVowels", {}, {},
            [](TestApp& seen) {
                EXPECT_TRUE(checked(seen, "quizSetting/includeVowels"));
                EXPECT_EQ(seen.setting(settingsKey::include_Vowels), "1");
            } },
        { { "Space" }, "quizSetting", "includeVowels", {}, {},
            [](TestApp& seen) {
                EXPECT_FALSE(checked(seen, "quizSetting/includeVowels"));
                EXPECT_EQ(seen.setting(settingsKey::include_Vowels), "0");
            } },
        { { "Right" }, "quizSetting", "includeSofits" },
        { { "Return" }, "quizSetting", "includeSofits", {}, {}, [](TestApp& seen) { EXPECT_TRUE(checked(seen, "quizSetting/includeSofits")); } },
        { { "Return" }, "quizSetting", "includeSofits", {}, {}, [](TestApp& seen) { EXPECT_FALSE(checked(seen, "quizSetting/includeSofits")); } },
        { { "Tab" }, "quizSetting", "start" },
        { { "Tab" }, "quizSetting", "statistics" },
        { { "Tab" }, "quizSetting", "topBar/menuIcon" },
        // The side menu takes the keys while it shows.
        { { "Return" }, "quizSetting", std::nullopt, "sideMenu" },
        { { "Down" }, "quizSetting", "sideMenu/quiz", "sideMenu" },
        { { "Escape" }, "quizSetting", std::nullopt, {}, "sideMenu" },
        { { "Tab" }, "quizSetting", "topBar/back" },
        { shifted("Tab"), "quizSetting", "topBar/menuIcon" },
        { { "Left" }, "quizSetting", "statistics" },
        { { "Return" }, "quizStats", "" },
    };
    walk(app, "quizSetting", quizSettings);

    const Then statistics[] = {
        { { "F1" }, "quizStats", std::nullopt, "keysHelp" },
        { { "F1" }, "quizStats", "", {}, "keysHelp" },
        { { "Tab" }, "quizStats", "takeThisQuiz" },
        { { "Tab" }, "quizStats", "letters" },
        { { "Tab" }, "quizStats", "threeButtons/menu" },
        { { "Tab" }, "quizStats", "threeButtons/practice" },
        { { "Tab" }, "quizStats", "threeButtons/quiz" },
        { { "Tab" }, "quizStats", "takeThisQuiz" },
        // Return with nothing focused would be take this quiz too; here it is the focused one.
        { { "Return" }, "quizSetting", "" },
    };
    walk(app, "quizStats", statistics);

    // A new build starts from a character quiz over the letters; Return is Start.
    const Then start[] = {
        { { "Return" }, "quizWord", "", "question", {}, stored(settingsKey::quizType, "CHARACTER QUIZ") },
    };
    walk(app, "quizSetting", start);
    answerEveryQuestion(app);

    const Then result[] = {
        { { "?" }, "quizResult", std::nullopt, "keysHelp" },
        { { "A" }, "quizResult", "", {}, "keysHelp" },
        { { "Tab" }, "quizResult", "takeAgain" },
        { { "Tab" }, "quizResult", "viewStatistics" },
        { { "Tab" }, "quizResult", "shareRow/facebook" },
        { { "Tab" }, "quizResult", "shareRow/twitter" },
        { { "Tab" }, "quizResult", "shareRow/email" },
        // Answered by 1 each time, the quiz missed more letters than a row holds.
        { { "Tab" }, "quizResult", "reviewMistakes" },
        // Its popup has a focus of its own; Escape closes it and the screen's focus is back.
        { { "Return" }, "quizResult", "", "mistakesPopup" },
        { shifted("Tab"), "quizResult", "mistakesPopup/popup/ok" },
        { { "Escape" }, "quizResult", "reviewMistakes", {}, "mistakesPopup" },
        { { "Tab" }, "quizResult", "threeButtons/menu" },
        { { "Tab" }, "quizResult", "threeButtons/practice" },
        { { "Tab" }, "quizResult", "threeButtons/quiz" },
        { shifted("Tab"), "quizResult", "threeButtons/practice" },
        { { "Up" }, "quizResult", "threeButtons/menu" },
        { { "Up" }, "quizResult", "reviewMistakes" },
        { { "Up" }, "quizResult", "shareRow/email" },
        { { "Up" }, "quizResult", "shareRow/twitter" },
        { { "Up" }, "quizResult", "shareRow/facebook" },
        { { "Up" }, "quizResult", "viewStatistics" },
        { { "Return" }, "quizStats", "" },
    };
    walk(app, "quizResult", result);
    // Escape on the statistics is the way back: the bottom bar's menu.
    const Then statisticsBack[] = { { { "Escape" }, "hebrewHomeScene", "" } };
    walk(app, "quizStats", statisticsBack);

    // A second quiz; on its result Return is take again, and Escape the menu.
    const Then toQuiz[] = { { { "Return" }, "quizSetting", "" } };
    app.engine().key(KeyEvent { "Down" });
    walk(app, "hebrewHomeScene", toQuiz);
    ASSERT_EQ(app.scene(), "quizSetting");
    app.engine().key(KeyEvent { "Return" });
    app.advance(300);
    answerEveryQuestion(app);
    const Then takeAgain[] = { { { "Return" }, "quizWord", "", "question" } };
    walk(app, "quizResult", takeAgain);
    // Escape on the quiz is its menu button: the quit popup, whose Return is OK.
    const Then quiz[] = {
        { { "F1" }, "quizWord", std::nullopt, "keysHelp" },
        { { "F1" }, "quizWord", "", {}, "keysHelp" },
        { { "Escape" }, "quizWord", std::nullopt, "quitPopup" },
        { { "Escape" }, "quizWord", std::nullopt, {}, "quitPopup" },
        { { "Escape" }, "quizWord", std::nullopt, "quitPopup" },
        { { "Return" }, "hebrewHomeScene", "" },
    };
    walk(app, "quizWord", quiz);
    app.engine().key(KeyEvent { "Down" });
    walk(app, "hebrewHomeScene", toQuiz);
    app.engine().key(KeyEvent { "Return" });
    app.advance(300);
    answerEveryQuestion(app);
    const Then resultMenu[] = { { { "Escape" }, "hebrewHomeScene", "" } };
    walk(app, "quizResult", resultMenu);

    // The practice settings, every control by keys.
    const Then toPractice[] = {
        { { "Down" }, "hebrewHomeScene", "menu/quiz" },
        { { "Down" }, "hebrewHomeScene", "menu/practice" },
        { { "Return" }, "practiceSetting", "" },
    };
    walk(app, "hebrewHomeScene", toPractice);
    // Four quizzes begun: the cross-promotion overlay comes over the screen and takes the keys.
    const std::string& store = app.context().links.otherAppStoreUrl;
    const Then practiceSettings[] = {
        { { "Return" }, "practiceSetting", "", "overlay", {}, opened(store) },
        { { "Tab" }, "practiceSetting", "", "overlay" },
        { { "Escape" }, "practiceSetting", "", {}, "overlay" },
        { { "F1" }, "practiceSetting", std::nullopt, "keysHelp" },
        { { "Tab" }, "practiceSetting", "", {}, "keysHelp" },
        { { "Tab" }, "practiceSetting", "letterSetDropdown" },
        { { "Tab" }, "practiceSetting", "sequenceDropdown" },
        { { "Return" }, "practiceSetting", "sequenceList/IN ORDER/button", "sequenceList" },
        { { "Down" }, "practiceSetting", "sequenceList/AT RANDOM/button", "sequenceList" },
        { { "Return" }, "practiceSetting", "sequenceDropdown", {}, "sequenceList", stored(settingsKey::charcterSequence, "AT RANDOM") },
        { { "Down" }, "practiceSetting", "sequenceList/AT RANDOM/button", "sequenceList" },
        { { "Up" }, "practiceSetting", "sequenceList/IN ORDER/button", "sequenceList" },
        { { "Return" }, "practiceSetting", "sequenceDropdown", {}, "sequenceList", stored(settingsKey::charcterSequence, "IN ORDER") },
        { { "Right" }, "practiceSetting", "hideDetails" },
        { { "Space" }, "practiceSetting", "hideDetails", {}, {}, stored(settingsKey::hide_Details, "1") },
        { { "Space" }, "practiceSetting", "hideDetails", {}, {}, stored(settingsKey::hide_Details, "0") },
        { { "Tab" }, "practiceSetting", "includeVowels" },
        { { "Space" }, "practiceSetting", "includeVowels", {}, {}, stored(settingsKey::include_Vowels, "1") },
        { { "Space" }, "practiceSetting", "includeVowels", {}, {}, stored(settingsKey::include_Vowels, "0") },
        { { "Tab" }, "practiceSetting", "includeSofits" },
        { { "Space" }, "practiceSetting", "includeSofits", {}, {}, stored(settingsKey::include_Sofits, "1") },
        { { "Space" }, "practiceSetting", "includeSofits", {}, {}, stored(settingsKey::include_Sofits, "0") },
        { { "Tab" }, "practiceSetting", "scriptDropdown" },
        { { "Down" }, "practiceSetting", "scriptList/BOOK/button", "scriptList" },
        { { "Down" }, "practiceSetting", "scriptList/BLOCK/button", "scriptList" },
        { { "Down" }, "practiceSetting", "scriptList/ANCIENT/button", "scriptList" },
        { { "Down" }, "practiceSetting", "scriptList/CURSIVE/button", "scriptList" },
        { { "Down" }, "practiceSetting", "scriptList/VIEW ALL/button", "scriptList" },
        { { "Escape" }, "practiceSetting", "scriptDropdown", {}, "scriptList", stored(settingsKey::scriptType, "BOOK") },
        { { "Down" }, "practiceSetting", "scriptList/BOOK/button", "scriptList" },
        { { "Up" }, "practiceSetting", "scriptList/VIEW ALL/button", "scriptList" },
        { { "Up" }, "practiceSetting", "scriptList/CURSIVE/button", "scriptList" },
        { { "Up" }, "practiceSetting", "scriptList/ANCIENT/button", "scriptList" },
        { { "Up" }, "practiceSetting", "scriptList/BLOCK/button", "scriptList" },
        { { "Return" }, "practiceSetting", "scriptDropdown", {}, "scriptList",
            [](TestApp& seen) {
                EXPECT_EQ(seen.text("practiceSetting/scriptDropdown/text"), "BLOCK");
                EXPECT_EQ(seen.setting(settingsKey::scriptType), "BLOCK");
            } },
        { { "Tab" }, "practiceSetting", "start" },
        { { "Tab" }, "practiceSetting", "topBar/menuIcon" },
        { { "Space" }, "practiceSetting", std::nullopt, "sideMenu" },
        { { "Tab" }, "practiceSetting", "sideMenu/quiz", "sideMenu" },
        { { "Escape" }, "practiceSetting", std::nullopt, {}, "sideMenu" },
        { { "Tab" }, "practiceSetting", "topBar/back" },
        // Back keeps the screen: entered again it shows the same choices.
        { { "Return" }, "hebrewHomeScene", "" },
    };
    walk(app, "practiceSetting", practiceSettings);
    walk(app, "hebrewHomeScene", toPractice);
    // Kept by back, the screen shows the choices made.
    EXPECT_EQ(app.text("practiceSetting/scriptDropdown/text"), "BLOCK");
    // Through the side menu of the settings screen, the practice settings again.
    const Then bySideMenu[] = {
        // Kept, the screen keeps its focus too: it stood on back.
        { shifted("Tab"), "practiceSetting", "topBar/menuIcon" },
        { { "Return" }, "practiceSetting", std::nullopt, "sideMenu" },
        { { "Down" }, "practiceSetting", "sideMenu/quiz", "sideMenu" },
        { { "Down" }, "practiceSetting", "sideMenu/practice", "sideMenu" },
        { { "Up" }, "practiceSetting", "sideMenu/quiz", "sideMenu" },
        { { "Return" }, "quizSetting", "" },
        { { "Escape" }, "hebrewHomeScene", "" },
    };
    walk(app, "practiceSetting", bySideMenu);
    // Still kept (the menus discard the screen built last, the home screen), it
    // shows its focus where it was left, on the menu icon.
    walk(app, "hebrewHomeScene", toPractice);
    const Then practiceStart[] = {
        { shifted("Tab"), "practiceSetting", "start" },
        { { "Return" }, "practiceWord", std::nullopt, "wordDisplay" },
    };
    walk(app, "practiceSetting", practiceStart);

    // The flash cards; the keypad's digits are the digits.
    const Then cards[] = {
        { { "F1" }, "practiceWord", std::nullopt, "keysHelp" },
        { { "X" }, "practiceWord", std::nullopt, {}, "keysHelp" },
        { { "2" }, "practiceWord", std::nullopt, "scripts/selectedScript", "scripts/block" },
        { { "D" }, "practiceWord", std::nullopt, "viewDetails" },
        { { "O" }, "practiceSetting", "", {}, {},
            [](TestApp& seen) {
                EXPECT_EQ(seen.text("practiceSetting/scriptDropdown/text"), "BLOCK");
                EXPECT_TRUE(checked(seen, "practiceSetting/hideDetails"));
            } },
    };
    walk(app, "practiceWord", cards);

    // Start, then past the last card: the completion popup, by keys too.
    const Then startAgain[] = { { { "Return" }, "practiceWord", std::nullopt, "wordDisplay" } };
    walk(app, "practiceSetting", startAgain);
    for (int card = 1; card < 22; ++card)
        app.engine().key(KeyEvent { "Right" });
    const Then completion[] = {
        { { "Right" }, "practiceWord", std::nullopt, "completionPopup" },
        { { "Tab" }, "practiceWord", "completionPopup/popup/practiceAgain", "completionPopup" },
        { { "Right" }, "practiceWord", "completionPopup/popup/startPractice", "completionPopup" },
        { { "Left" }, "practiceWord", "completionPopup/popup/practiceAgain", "completionPopup" },
        // Practice again: the first card, and the popup gone.
        { { "Return" }, "practiceWord", std::nullopt, {}, "completionPopup" },
    };
    walk(app, "practiceWord", completion);
    for (int card = 1; card < 22; ++card)
        app.engine().key(KeyEvent { "Right" });
    const Then newPractice[] = {
        { { "Right" }, "practiceWord", std::nullopt, "completionPopup" },
        { shifted("Tab"), "practiceWord", "completionPopup/popup/startPractice", "completionPopup" },
        // A new practice, from the defaults.
        { { "Space" }, "practiceSetting", "", {}, {}, [](TestApp& seen) { EXPECT_EQ(seen.text("practiceSetting/scriptDropdown/text"), "BOOK"); } },
        { { "Escape" }, "hebrewHomeScene", "" },
    };
    walk(app, "practiceWord", newPractice);

    // The alphabet, and a card opened from it.
    const Then toAlphabet[] = {
        { { "Up" }, "hebrewHomeScene", "menu/usageEvents" },
        { { "Up" }, "hebrewHomeScene", "menu/credits" },
        { { "Up" }, "hebrewHomeScene", "menu/supportFeedback" },
        { { "Up" }, "hebrewHomeScene", "menu/otherApps" },
        { { "Up" }, "hebrewHomeScene", "menu/theAlephbet" },
        { { "Return" }, "theAlephbetScene", "", "standardWords" },
    };
    walk(app, "hebrewHomeScene", toAlphabet);
    const Then alphabet[] = {
        { { "?" }, "theAlephbetScene", std::nullopt, "keysHelp" },
        { { "Escape" }, "theAlephbetScene", "", {}, "keysHelp" },
        { { "3" }, "theAlephbetScene", "", "sofitWords", "standardWords", stored(settingsKey::Alephbet, "Sofit") },
        { { "2" }, "theAlephbetScene", "", "vowelsWords", "sofitWords", stored(settingsKey::Alephbet, "Vowels") },
        { { "Left" }, "theAlephbetScene", "vowelsWords/letter23" },
        { { "Left" }, "theAlephbetScene", "vowelsWords/letter24" },
        { { "Down" }, "theAlephbetScene", "vowelsWords/letter32" },
        { { "Return" }, "practiceWord", std::nullopt, "wordDisplay", {}, stored(settingsKey::word_id, "32") },
        // From the alphabet the practice settings cannot be reached; A is the full alphabet.
        { { "O" }, "practiceWord" },
        { { "A" }, "theAlephbetScene", "", "vowelsWords" },
        { { "1" }, "theAlephbetScene", "", "standardWords" },
        { { "Escape" }, "hebrewHomeScene", "" },
    };
    walk(app, "theAlephbetScene", alphabet);

    // The other apps, with their side menu.
    const Then toOtherApps[] = {
        { { "Up" }, "hebrewHomeScene", "menu/usageEvents" },
        { { "Up" }, "hebrewHomeScene", "menu/credits" },
        { { "Up" }, "hebrewHomeScene", "menu/supportFeedback" },
        { { "Up" }, "hebrewHomeScene", "menu/otherApps" },
        { { "Return" }, "otherapps", "" },
    };
    walk(app, "hebrewHomeScene", toOtherApps);
    const Then otherApps[] = {
        { { "F1" }, "otherapps", std::nullopt, "keysHelp" },
        { { "F1" }, "otherapps", "", {}, "keysHelp" },
        { { "Return" }, "otherapps", "", {}, {}, opened(store) },
        { { "Tab" }, "otherapps", "promotionPanel/download" },
        { { "Tab" }, "otherapps", "topBar/menuIcon" },
        { { "Return" }, "otherapps", std::nullopt, "sideMenu" },
        { { "Up" }, "otherapps", "sideMenu/usageEvents", "sideMenu" },
        { { "Up" }, "otherapps", "sideMenu/credits", "sideMenu" },
        { { "Return" }, "otherapps", std::nullopt, "sideMenu", {}, opened(app.context().links.creditsUrl) },
        { { "Escape" }, "otherapps", std::nullopt, {}, "sideMenu" },
        { { "Escape" }, "hebrewHomeScene", "" },
    };
    walk(app, "otherapps", otherApps);
}

}
}
