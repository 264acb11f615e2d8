/*
 * Drives the whole app through taps, key events and time steps, and checks what the practice
 * settings screen shows and writes. The same five choices are compared in three places: the texts
 * and boxes on screen, the key-value store, and one database row that also holds the card
 * position. Session performs the actions and reads all three back as plain structs that compare
 * and print as a whole. The order of database writes is checked through triggers that Session
 * installs, so they have to be in place before the action under test and after any seeding. How
 * the screen is entered decides the outcome: from home it starts from defaults, from the flash
 * cards it keeps the stored choices, and after Back it returns as it was left.
 */
#include "data/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "tests/app/OpenHandles.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace quillora::testing {
namespace {

// Serves both as the scene name that app.scene() returns and as the first part of the object paths
// built by at().
constexpr const char* kScreen = "practiceSetting";

// The five choices as the learner reads them off the screen.
struct Choices {
    std::string sequence;
    std::string script;
    bool hideDetails = false;
    bool includeVowels = false;
    bool includeSofits = false;
    // Compares the five fields at once. A field added to the struct joins the comparison by
    // itself, but shown() and the printing operator have to be extended by hand.
    bool operator==(const Choices&) const = default;
};

// GoogleTest finds this operator by argument lookup and uses it in failure messages, so it has to
// stay in the same namespace as Choices. kDefaults prints as "IN ORDER, BOOK, hide 0, vowels 0,
// sofits 0".
std::ostream& operator<<(std::ostream& out, const Choices& c)
{
    return out << c.sequence << ", " << c.script << ", hide " << c.hideDetails << ", vowels " << c.includeVowels << ", sofits "
               << c.includeSofits;
}

const Choices kDefaults { "IN ORDER", "BOOK", false, false, false };

// The five stored values, as texts.
struct Stored {
    // An empty optional means the key is absent from the store, which the comparison keeps apart
    // from an empty text and from "0".
    std::optional<std::string> sequence;
    std::optional<std::string> script;
    std::optional<std::string> hideDetails;
    std::optional<std::string> includeVowels;
    std::optional<std::string> includeSofits;
    bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stored& s)
{
    // Present values are printed in quotes and absent ones without, so a stored text that happens
    // to read absent can still be told from no value.
    auto show = [](const std::optional<std::string>& v) { return v ? "\"" + *v + "\"" : std::string("absent"); };
    return out << show(s.sequence) << ", " << show(s.script) << ", " << show(s.hideDetails) << ", " << show(s.includeVowels) << ", "
               << show(s.includeSofits);
}

// The boxes are expected as "0", not as absent: entering with defaults has to write all five keys,
// even on a first visit.
const Stored kStoredDefaults { "IN ORDER", "BOOK", "0", "0", "0" };

// The PracticeSetting row of the working copy.
struct Row {
    // The fields follow the order of kColumns, with details after vowels and sofits, whereas
    // Choices and Stored put details first. Mind this when writing expected values: details on,
    // vowels on, sofits off reads 1, 1, 0 there and 1, 0, 1 here.
    std::optional<std::int64_t> lastQuestionNo;
    std::optional<std::string> sequence;
    std::optional<std::int64_t> vowels;
    std::optional<std::int64_t> sofits;
    std::optional<std::int64_t> detailHidden;
    std::optional<std::string> script;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r)
{
    // The -1 and "-" stand in for empty fields in the printed text only. Equality still works on
    // the optionals, so a real -1 does not match an empty field.
    return out << r.lastQuestionNo.value_or(-1) << ", " << r.sequence.value_or("-") << ", " << r.vowels.value_or(-1) << ", "
               << r.sofits.value_or(-1) << ", " << r.detailHidden.value_or(-1) << ", " << r.script.value_or("-");
}

// The columns the screen's statements set: the position, then the five choices in the order they are copied.
const char* const kColumns[] = { "LastQuestionNo", "CharacterSequence", "IsVowelsIncluded", "IsSofitsIncluded", "IsCharacterDetailHidden",
    "SelectedScriptType" };
// Skipping the first element drops LastQuestionNo and leaves the five choice columns. Their order
// is part of what the tests demand of the screen, so reordering kColumns changes the expectation.
const std::vector<std::string> kFiveStatements(std::begin(kColumns) + 1, std::end(kColumns));

// at("scriptList/BOOK") gives "practiceSetting/scriptList/BOOK".
std::string at(const std::string& name) { return std::string(kScreen) + "/" + name; }

// The real app past its splash, and what a learner does on the practice
// settings and reads off them, the store and the working copy.
class Session {
public:
    explicit Session(DriverOptions options = {})
        : app(std::move(options))
    {
        app.skipSplash();
    }

    // Works from the home screen only, since it taps the home menu. As in the other void helpers
    // here, a failed ASSERT returns from the helper but not from the calling test, which runs on
    // into its own checks.
    void openFromHome()
    {
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/practice"));
        ASSERT_EQ(app.scene(), kScreen);
    }
    // Taps each object of the screen in turn.
    void tapAll(const std::vector<std::string>& names)
    {
        // Stops at the first tap that is not taken and names it. No time passes between the taps,
        // so a test that needs a slide finished calls settle() itself.
        for (const auto& name : names)
            ASSERT_TRUE(app.tap(at(name))) << name;
    }
    // Expects the list to be closed: the first tap opens it, and on an open list the same tap
    // would close it, leaving no entry to hit. choose("script", "BLOCK") taps scriptDropdown, then
    // scriptList/BLOCK.
    void choose(const std::string& list, const std::string& entry)
    {
        ASSERT_TRUE(app.tap(at(list + "Dropdown")));
        ASSERT_TRUE(app.tap(at(list + "List/" + entry)));
    }
    // Finishes a 150 ms slide.
    void settle() { app.advance(150); }
    // Hands the event to the engine without naming an object, so the app itself decides who acts
    // on it. With repeat set it stands for a key that is being held down.
    void key(const std::string& name, bool repeat = false) { app.engine().key(KeyEvent { name, repeat }); }
    // A scene that is not loaded counts as having no content. The tests use this to tell the
    // screen that Back keeps from the one that Start discards.
    bool hasContent(const std::string& name)
    {
        Scene* scene = app.engine().scenes().loadedScene(name);
        return scene && scene->hasContent();
    }

    // On exactly when its ticked picture alone shows.
    bool boxShowsOn(const std::string& name)
    {
        // The result comes from the ticked picture, and the unticked one has to show the opposite.
        // If both show, on is true and so is the other side, and the check fails with the name of
        // the box.
        bool on = app.isShown(at(name + "/checked"));
        EXPECT_NE(on, app.isShown(at(name + "/unchecked"))) << name << " shows both or neither of its pictures";
        return on;
    }
    // The braces fill Choices by position, and the last three values are all bools, so swapping
    // two of them would compile and quietly compare the wrong boxes.
    Choices shown()
    {
        return { app.text(at("sequenceDropdown/text")), app.text(at("scriptDropdown/text")), boxShowsOn("hideDetails"),
            boxShowsOn("includeVowels"), boxShowsOn("includeSofits") };
    }
    // Again filled by position: sequence, script, details, vowels, sofits. It reads the store
    // directly and does not depend on the screen being shown.
    Stored stored()
    {
        return { app.setting(settingsKey::charcterSequence), app.setting(settingsKey::scriptType), app.setting(settingsKey::hide_Details),
            app.setting(settingsKey::include_Vowels), app.setting(settingsKey::include_Sofits) };
    }
    // Writes past the screen's controls, for tests that need a value in place before the screen is
    // entered.
    void store(std::string_view key, const std::string& value) { ASSERT_TRUE(app.context().settings.save(key, value)); }
    bool listShown(const std::string& list) { return app.isShown(at(list + "List")); }
    bool menuShown() { return app.isShown(at("sideMenu")); }

    // Opens a connection of its own at each call, beside any that a screen holds, so row() and
    // noted() see what has reached the database rather than what a screen has in memory. A test
    // that counts open files should not call it in between.
    Database workingCopy()
    {
        auto db = app.context().content.openWorkingCopy();
        EXPECT_TRUE(db);
        return std::move(*db);
    }
    Row row()
    {
        // Anything but exactly one record gives a Row with all fields empty, which matches none of
        // the expected rows, so a failed read shows up as a mismatch in the test.
        auto rows = workingCopy().query("SELECT * FROM PracticeSetting WHERE Id = 1");
        if (!rows || rows->size() != 1)
            return {};
        const Record& r = rows->front();
        return { r.integer("LastQuestionNo"), r.text("CharacterSequence"), r.integer("IsVowelsIncluded"), r.integer("IsSofitsIncluded"),
            r.integer("IsCharacterDetailHidden"), r.text("SelectedScriptType") };
    }
    // The text goes into the SET clause as it is, so texts need their own quotes, and columns left
    // out keep their values. Call it before noteUpdates, or the seeding is noted as well.
    void setRow(const std::string& assignments)
    {
        ASSERT_TRUE(workingCopy().execute("UPDATE PracticeSetting SET " + assignments + " WHERE Id = 1"));
    }
    // From now on the working copy notes, in order, the column each statement sets.
    void noteUpdates()
    {
        // The table and triggers are ordinary ones, not temporary, so they belong to the database
        // file and also fire for updates made over the app's own connections. Call this once per
        // Session: a second CREATE TABLE would fail.
        Database db = workingCopy();
        ASSERT_TRUE(db.execute("CREATE TABLE Noted (Seq INTEGER PRIMARY KEY AUTOINCREMENT, Col TEXT)"));
        for (const char* column : kColumns) {
            // AFTER UPDATE OF fires when a statement names the column, even if the value stays the
            // same. That lets the tests tell a row left alone from one rewritten with equal
            // values. For LastQuestionNo the trigger is called NoteLastQuestionNo and inserts that
            // column name.
            ASSERT_TRUE(db.execute(std::string("CREATE TRIGGER Note") + column + " AFTER UPDATE OF " + column
                + " ON PracticeSetting BEGIN INSERT INTO Noted (Col) VALUES ('" + column + "'); END"));
        }
    }
    // The columns set since noteUpdates, in order; it starts afresh.
    std::vector<std::string> noted()
    {
        std::vector<std::string> columns;
        Database db = workingCopy();
        // Seq grows with each insert, so ordering by it gives the order in which the columns were
        // set.
        if (auto rows = db.query("SELECT Col FROM Noted ORDER BY Seq")) {
            for (const Record& r : *rows)
                columns.push_back(r.text("Col").value_or("?"));
        }
        // Emptying the table lets a later call report only newer updates. It also fails when
        // noteUpdates was not called, which matters where a test expects an empty list and would
        // otherwise pass without any triggers.
        EXPECT_TRUE(db.execute("DELETE FROM Noted"));
        return columns;
    }
    int screenNameReports()
    {
        // The outbox holds one event per line. If the file does not exist, the loop ends at once
        // and the count is 0.
        std::ifstream outbox(app.documents() / "analytics-outbox.jsonl");
        int count = 0;
        // A line counts when it contains both quoted texts; the bool adds 0 or 1. The total covers
        // the whole Session, so a second visit is expected to give 2, not 1.
        for (std::string line; std::getline(outbox, line);)
            count += line.find("\"Screen Name\"") != std::string::npos && line.find("\"Practice Settings\"") != std::string::npos;
        return count;
    }

    TestApp app;
};

// Seeds the store and the row with values that differ from the defaults, then enters from home.
// The store has to be reset to the defaults while the row keeps its old content.
TEST(PracticeSettingScreen, FromTheHomeMenuItShowsAndStoresExactlyTheDefaultsAndLeavesTheRowAlone)
{
    struct Case {
        std::string before;
        Stored stored; // what the store holds when the screen is opened
    };
    const std::vector<Case> cases {
        { "a first visit", {} },
        { "the choices of an earlier practice", { "AT RANDOM", "ANCIENT", "1", "1", "1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Session s;
        // Skips empty optionals, so the first-visit case really leaves the keys absent instead of
        // storing empty texts.
        auto put = [&s](std::string_view key, const std::optional<std::string>& value) {
            if (value)
                s.store(key, *value);
        };
        put(settingsKey::charcterSequence, c.stored.sequence);
        put(settingsKey::scriptType, c.stored.script);
        put(settingsKey::hide_Details, c.stored.hideDetails);
        put(settingsKey::include_Vowels, c.stored.includeVowels);
        put(settingsKey::include_Sofits, c.stored.includeSofits);
        // An earlier practice left its choices and position in the row.
        s.setRow("LastQuestionNo = 7, CharacterSequence = 'AT RANDOM', IsSofitsIncluded = 1, SelectedScriptType = 'BLOCK'");
        // Installed after the seeding above; otherwise the four columns just set would appear in
        // the list that is expected to be empty.
        s.noteUpdates();

        s.openFromHome();
        EXPECT_EQ(s.app.text(at("topBar/title")), "Practice Settings");
        EXPECT_EQ(s.shown(), kDefaults);
        EXPECT_EQ(s.stored(), kStoredDefaults);
        EXPECT_EQ(s.app.preference(settingsKey::currentScreen), kScreen);
        EXPECT_FALSE(s.listShown("sequence"));
        EXPECT_FALSE(s.listShown("script"));
        EXPECT_FALSE(s.menuShown());
        // The two checks complement each other: no statement touched the row, and its values are
        // still the seeded ones. The vowels and details columns were not seeded, so their zeros
        // are what the database came with.
        EXPECT_EQ(s.noted(), std::vector<std::string> {});
        EXPECT_EQ(s.row(), (Row { 7, "AT RANDOM", 0, 1, 0, "BLOCK" }));
    }
}

// Follows a choice from the settings into the flash cards and back. Two of the choices are changed
// over there, so the returning screen has to read the store again rather than repeat what it
// showed before.
TEST(PracticeSettingScreen, BackFromTheFlashCardsKeepsTheChoicesAndCopiesThemIntoTheRow)
{
    Session s;
    s.openFromHome();
    ASSERT_TRUE(s.app.tap(at("includeVowels/unchecked")));
    ASSERT_TRUE(s.app.tap(at("start")));
    s.settle();
    ASSERT_EQ(s.app.scene(), "practiceWord");

    // The flash cards' practice-settings button stores the script on screen,
    // the details state and the card after the one reached before it leaves.
    ASSERT_TRUE(s.app.tap("practiceWord/scripts/cursive"));
    ASSERT_TRUE(s.app.tap("practiceWord/hideDetails"));
    s.app.advance(300);
    for (int card = 1; card < 11; ++card)
        ASSERT_TRUE(s.app.tap("practiceWord/next"));
    // Ten taps lead from card 1 to card 11. Noting starts only now, so the writes made by Start
    // are left out and the list covers just the way back.
    s.noteUpdates();
    ASSERT_TRUE(s.app.tap("practiceWord/practiceSettings"));
    s.settle();
    ASSERT_EQ(s.app.scene(), kScreen);

    EXPECT_EQ(s.shown(), (Choices { "IN ORDER", "CURSIVE", true, true, false }));
    EXPECT_EQ(s.stored(), (Stored { "IN ORDER", "CURSIVE", "1", "1", "0" }));
    // The position comes first because the flash cards store it as they are left; the five choices
    // follow when the settings copy them.
    std::vector<std::string> expected { "LastQuestionNo" };
    expected.insert(expected.end(), kFiveStatements.begin(), kFiveStatements.end());
    EXPECT_EQ(s.noted(), expected);
    // Position 12 is the card after the eleventh, the last one reached. Start then sets it back to
    // 1 and leaves the five choices as they are.
    EXPECT_EQ(s.row(), (Row { 12, "IN ORDER", 1, 0, 1, "CURSIVE" }));

    // Start practises exactly these choices, from the first card.
    ASSERT_TRUE(s.app.tap(at("start")));
    EXPECT_EQ(s.row(), (Row { 1, "IN ORDER", 1, 0, 1, "CURSIVE" }));
}

// Covers each way a stored choice can be unusable: two unknown texts, a box value other than 0 or
// 1, and a key that is absent. The details value is valid and acts as the control: it has to
// survive without a log entry.
TEST(PracticeSettingScreen, BackFromTheFlashCardsAChoiceTheStoreDoesNotHoldIsShownAndStoredAsItsDefault)
{
    Session s;
    // A card opened from the alphabet: the practice choices were never made.
    ASSERT_TRUE(s.app.tap("hebrewHomeScene/menu/theAlephbet"));
    ASSERT_TRUE(s.app.tap("theAlephbetScene/letter1"));
    s.settle();
    ASSERT_EQ(s.app.scene(), "practiceWord");
    // The line break would let the text pass for a log line of its own if it were written out,
    // which the last check of this test rules out.
    s.store(settingsKey::charcterSequence, "SIDEWAYS\nforged line");
    s.store(settingsKey::scriptType, "notSelected");
    s.store(settingsKey::hide_Details, "1");
    s.store(settingsKey::include_Sofits, "2");
    // The absent key is a case of its own, so the test makes sure that opening the card has not
    // stored it.
    ASSERT_FALSE(s.app.setting(settingsKey::include_Vowels));

    // Capturing starts before the scene change because the messages are expected while the
    // settings are being entered.
    log::LogCapture log;
    // The flash cards opened from the alphabet have no practice-settings
    // button; the settings, built after them all the same, must still cope.
    EXPECT_FALSE(s.app.isShown("practiceWord/practiceSettings"));
    s.app.engine().scenes().gotoScene(kScreen, { .effect = SceneEffect::SlideDown });
    s.settle();
    ASSERT_EQ(s.app.scene(), kScreen);
    EXPECT_EQ(s.shown(), (Choices { "IN ORDER", "BOOK", true, false, false }));
    EXPECT_EQ(s.stored(), (Stored { "IN ORDER", "BOOK", "1", "0", "0" }));
    // The replaced values reach the row too: it gets IN ORDER and BOOK, not the texts that were in
    // the store, with the valid details choice as 1.
    EXPECT_EQ(s.row(), (Row { 1, "IN ORDER", 0, 0, 1, "BOOK" }));
    for (std::string_view key : { settingsKey::charcterSequence, settingsKey::scriptType, settingsKey::include_Vowels, settingsKey::include_Sofits })
        EXPECT_TRUE(log.contains(std::string(key) + " held no valid choice")) << key;
    EXPECT_FALSE(log.contains("hide_Details"));
    EXPECT_FALSE(log.contains("forged")) << "a stored text never reaches the log";
}

// All five choices are set away from their defaults first, so a value that survives the detour
// through the other scene would be noticed.
TEST(PracticeSettingScreen, ThroughThePassThroughScreenTheDefaultsComeBack)
{
    Session s;
    s.openFromHome();
    s.choose("sequence", "AT RANDOM");
    s.choose("script", "ANCIENT");
    s.tapAll({ "hideDetails", "includeVowels", "includeSofits" });
    ASSERT_TRUE(s.app.tap(at("start")));
    s.settle();
    ASSERT_EQ(s.app.scene(), "practiceWord");
    // Placed after Start, whose own six updates would otherwise be noted and spoil the empty list
    // expected below.
    s.noteUpdates();

    // Past the last of the 40 cards, the completion popup's start-practice
    // button goes through dumyscene.
    for (int card = 1; card <= 40; ++card)
        ASSERT_TRUE(s.app.tap("practiceWord/next"));
    // The first 39 of the 40 taps lead from card 1 to card 40, and the last one brings up the
    // popup whose button is tapped here.
    ASSERT_TRUE(s.app.tap("practiceWord/completionPopup/startPractice"));
    s.settle();
    ASSERT_EQ(s.app.scene(), kScreen);
    EXPECT_EQ(s.shown(), kDefaults);
    EXPECT_EQ(s.stored(), kStoredDefaults);
    // The row keeps what Start wrote until the next Start.
    EXPECT_EQ(s.noted(), std::vector<std::string> {});
    // Screen and row differ at this point: the screen is back at the defaults while the row holds
    // the earlier choices. The position is still 1, as walking through the cards wrote nothing to
    // it.
    EXPECT_EQ(s.row(), (Row { 1, "AT RANDOM", 1, 1, 1, "ANCIENT" }));
}

TEST(PracticeSettingScreen, TheListsOpenOneAtATimeAndHideTheSideMenu)
{
    // The taps run in the given order on a fresh screen, and the three flags say what is open
    // afterwards.
    struct Case {
        std::vector<std::string> taps;
        bool sequenceOpen;
        bool scriptOpen;
        bool menuShown;
    };
    const std::vector<Case> cases {
        { {}, false, false, false },
        { { "topBar/menuIcon", "sequenceDropdown" }, true, false, false },
        { { "topBar/menuIcon", "scriptDropdown" }, false, true, false },
        { { "sequenceDropdown", "scriptDropdown" }, false, true, false },
        { { "scriptDropdown", "sequenceDropdown" }, true, false, false },
        { { "sequenceDropdown", "sequenceDropdown" }, false, false, false },
        { { "scriptDropdown", "scriptDropdown" }, false, false, false },
        { { "sequenceDropdown", "sequenceList/AT RANDOM" }, false, false, false },
        { { "scriptDropdown", "scriptList/VIEW ALL" }, false, false, false },
        // The menu comes in front of an open list, which stays open behind it.
        { { "sequenceDropdown", "topBar/menuIcon" }, true, false, true },
        { { "topBar/menuIcon", "topBar/menuIcon" }, false, false, false },
    };
    for (const Case& c : cases) {
        std::string taps;
        for (const auto& name : c.taps)
            taps += name + "; ";
        SCOPED_TRACE(taps);
        // A new app for each case, because the screen keeps an open list when left by Back and
        // would carry it into the next case.
        Session s;
        s.openFromHome();
        s.tapAll(c.taps);
        EXPECT_EQ(s.listShown("sequence"), c.sequenceOpen);
        EXPECT_EQ(s.listShown("script"), c.scriptOpen);
        EXPECT_EQ(s.menuShown(), c.menuShown);
    }
}

// In the checks below tap() gives false when something other than the named object takes the
// touch. Each part first asserts that the two areas really overlap; without that, a layout change
// could make the check pass for no reason.
TEST(PracticeSettingScreen, AnOpenListLiesOverTheRowsBelowItAndTakesTheirTouches)
{
    Session s;
    s.openFromHome();
    ASSERT_TRUE(s.app.tap(at("sequenceDropdown")));
    // The list's first entry lies over the hide-details box: the finger lands
    // on the entry, which chooses its sequence and closes the list.
    Box box = *s.app.find<Group>(at("hideDetails"))->contentBox();
    ASSERT_TRUE(s.app.find(at("sequenceList/IN ORDER/button"))->worldBox().contains(box.centre()));
    EXPECT_FALSE(s.app.tap(at("hideDetails")));
    EXPECT_FALSE(s.listShown("sequence"));
    EXPECT_EQ(s.stored().hideDetails, "0");

    // Between its last entry and its lower edge the panel still covers the
    // include-vowels box, and takes the touch.
    ASSERT_TRUE(s.app.tap(at("sequenceDropdown")));
    Box panel = s.app.find(at("sequenceList/panel"))->worldBox();
    Box vowels = *s.app.find<Group>(at("includeVowels"))->contentBox();
    // One unit above the panel's lower edge, straight below or above the centre of the box, so
    // that the point lies on the panel but on no entry.
    Point edge { vowels.centre().x, panel.y + panel.height - 1 };
    ASSERT_TRUE(vowels.contains(edge));
    // tapAt takes offsets from the object's centre. With the centre at y 200 and the edge point at
    // 206, for example, the finger lands 6 lower.
    EXPECT_FALSE(s.app.tapAt(at("includeVowels"), 0, edge.y - vowels.centre().y));
    EXPECT_EQ(s.stored().includeVowels, "0");
    // The panel takes the touch without choosing anything, so the list stays open, unlike after a
    // touch on an entry.
    EXPECT_TRUE(s.listShown("sequence"));

    // The script list lies over the right half of Start.
    ASSERT_TRUE(s.app.tap(at("scriptDropdown")));
    Box start = s.app.find(at("start"))->worldBox();
    Box list = s.app.find(at("scriptList/panel"))->worldBox();
    // A point 20 units in from the list's left edge at half the height of Start, asserted below to
    // lie on both.
    Point covered { list.x + 20, start.centre().y };
    ASSERT_TRUE(start.contains(covered) && list.contains(covered));
    // Looks up which entry lies at that point instead of naming one, so the test does not depend
    // on the exact row height. An empty result means the point fell between entries, and the test
    // stops there.
    std::string under;
    for (const char* entry : { "BOOK", "BLOCK", "ANCIENT", "CURSIVE", "VIEW ALL" }) {
        if (s.app.find(at(std::string("scriptList/") + entry + "/button"))->worldBox().contains(covered))
            under = entry;
    }
    ASSERT_FALSE(under.empty());
    EXPECT_FALSE(s.app.tapAt(at("start"), covered.x - start.centre().x, 0));
    EXPECT_EQ(s.app.scene(), kScreen);
    // The touch went to the list: its entry became the choice and the scene did not change.
    EXPECT_EQ(s.app.text(at("scriptDropdown/text")), under);
}

TEST(PracticeSettingScreen, TheShownSideMenuCoversWhatLiesUnderItsGaps)
{
    // On a 4:3 screen the column reaches over the script drop-down.
    Session s({ .screenWidth = 1024, .screenHeight = 768, .model = "iPad" });
    s.openFromHome();
    ASSERT_TRUE(s.app.tap(at("topBar/menuIcon")));
    Box dropdown = s.app.find(at("scriptDropdown/box"))->worldBox();
    Box above = s.app.find(at("sideMenu/otherApps"))->worldBox();
    Box below = s.app.find(at("sideMenu/supportFeedback"))->worldBox();
    // Halfway between the lower edge of one menu entry and the upper edge of the next. With an
    // entry from 100 to 140 and the next at 150, y is 145.
    Point gap { above.x + 10, (above.y + above.height + below.y) / 2 };
    ASSERT_LT(above.y + above.height, below.y);
    ASSERT_TRUE(dropdown.contains(gap));
    EXPECT_FALSE(s.app.tapAt(at("scriptDropdown"), gap.x - dropdown.centre().x, gap.y - dropdown.centre().y));
    // The menu takes the touch without acting on it: the list below stays closed and the menu
    // stays in view.
    EXPECT_FALSE(s.listShown("script"));
    EXPECT_TRUE(s.menuShown());
}

TEST(PracticeSettingScreen, EveryEntryStoresItsChoiceTheMomentTheFingerComesDown)
{
    struct Case {
        std::string list;
        std::string entry;
        std::string_view key;
    };
    // The default of each list comes last, so every press picks something other than the current
    // choice. All cases share one Session; with the default first, its check would pass even if
    // the press did nothing.
    std::vector<Case> cases;
    for (const char* entry : { "AT RANDOM", "IN ORDER" })
        cases.push_back({ "sequence", entry, settingsKey::charcterSequence });
    for (const char* entry : { "BLOCK", "ANCIENT", "CURSIVE", "VIEW ALL", "BOOK" })
        cases.push_back({ "script", entry, settingsKey::scriptType });

    Session s;
    s.openFromHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(s.app.tap(at(c.list + "Dropdown")));
        // Only the press is sent, and the checks follow before the finger lifts, so a choice made
        // on release would fail them.
        ASSERT_TRUE(s.app.press(at(c.list + "List/" + c.entry)));
        EXPECT_EQ(s.app.text(at(c.list + "Dropdown/text")), c.entry);
        EXPECT_EQ(s.app.setting(c.key), c.entry);
        EXPECT_FALSE(s.listShown("sequence"));
        EXPECT_FALSE(s.listShown("script"));
        // The press has already closed the list, so no entry is left to take the release.
        EXPECT_FALSE(s.app.release(at(c.list + "List/" + c.entry)));
    }
}

// Unlike a list entry, a box acts on release. The store is therefore read between press and
// release, where it still has to hold "0".
TEST(PracticeSettingScreen, ACheckBoxStoresOneOrZeroWhenTheFingerLifts)
{
    struct Case {
        const char* box;
        std::string_view key;
    };
    const Case cases[] = { { "hideDetails", settingsKey::hide_Details }, { "includeVowels", settingsKey::include_Vowels },
        { "includeSofits", settingsKey::include_Sofits } };
    Session s;
    s.openFromHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(s.app.press(at(std::string(c.box) + "/unchecked")));
        EXPECT_EQ(s.app.setting(c.key), "0");
        ASSERT_TRUE(s.app.release(at(std::string(c.box) + "/unchecked")));
        EXPECT_TRUE(s.boxShowsOn(c.box));
        EXPECT_EQ(s.app.setting(c.key), "1");
        // Taps the box as a whole rather than one of its pictures; this second tap has to turn it
        // off again.
        ASSERT_TRUE(s.app.tap(at(c.box)));
        EXPECT_FALSE(s.boxShowsOn(c.box));
        EXPECT_EQ(s.app.setting(c.key), "0");
    }
}

TEST(PracticeSettingScreen, TheScreenLeftByBackComesBackAsItWasAndStartUsesItsChoices)
{
    Session s;
    s.openFromHome();
    s.choose("sequence", "AT RANDOM");
    s.choose("script", "BLOCK");
    // The last name opens the sequence list and leaves it open, so that the return can show it is
    // kept as well.
    s.tapAll({ "hideDetails", "includeSofits", "sequenceDropdown" });
    const Stored chosen { "AT RANDOM", "BLOCK", "1", "0", "1" };
    EXPECT_EQ(s.stored(), chosen);

    ASSERT_TRUE(s.app.tap(at("topBar/back")));
    EXPECT_EQ(s.app.scene(), "hebrewHomeScene");
    // Back changes the scene at once, with no slide, which is why no settle() is needed before
    // going on.
    EXPECT_FALSE(s.app.engine().scenes().isTransitioning());
    EXPECT_TRUE(s.hasContent(kScreen));
    s.noteUpdates();

    s.openFromHome();
    // The same way in as on a first visit, but the content was kept, so the defaults are not
    // applied and neither store nor row is written.
    EXPECT_EQ(s.shown(), (Choices { "AT RANDOM", "BLOCK", true, false, true }));
    EXPECT_TRUE(s.listShown("sequence"));
    EXPECT_EQ(s.stored(), chosen);
    EXPECT_EQ(s.noted(), std::vector<std::string> {});

    // The sequence list is still open. A tap on Start works all the same, whereas the Return key
    // does nothing while a list is open.
    ASSERT_TRUE(s.app.tap(at("start")));
    EXPECT_EQ(s.row(), (Row { 1, "AT RANDOM", 0, 1, 1, "BLOCK" }));
}

TEST(PracticeSettingScreen, StartRestartsAtTheFirstCardThenCopiesTheChoicesAndSlidesUpToTheFlashCards)
{
    Session s;
    s.openFromHome();
    s.choose("sequence", "AT RANDOM");
    s.choose("script", "VIEW ALL");
    s.tapAll({ "includeVowels", "includeSofits", "hideDetails" });
    // Any position other than 1 would do. It makes the reset by Start visible in the row, not just
    // in the list of updates.
    s.setRow("LastQuestionNo = 9");
    s.noteUpdates();

    ASSERT_TRUE(s.app.tap(at("start")));
    EXPECT_EQ(s.app.setting(settingsKey::Alephbet), "Standard");
    std::vector<std::string> expected { "LastQuestionNo" };
    expected.insert(expected.end(), kFiveStatements.begin(), kFiveStatements.end());
    EXPECT_EQ(s.noted(), expected);
    EXPECT_EQ(s.row(), (Row { 1, "AT RANDOM", 1, 1, 1, "VIEW ALL" }));
    // Start discards the screen's content as soon as it is tapped, while the slide is still
    // running.
    EXPECT_FALSE(s.hasContent(kScreen));

    // In from the bottom, 150 ms long.
    Scene* cards = s.app.engine().scenes().loadedScene("practiceWord");
    ASSERT_TRUE(cards && cards->hasContent());
    // Y grows downwards, so a view whose top is at the content height begins just below the
    // visible area.
    EXPECT_FLOAT_EQ(cards->view().y(), s.app.engine().contentSize().height);
    // After 149 ms the slide is still running, and one more millisecond ends it, which pins the
    // length to exactly 150.
    s.app.advance(149);
    EXPECT_TRUE(s.app.engine().scenes().isTransitioning());
    s.app.advance(1);
    EXPECT_EQ(s.app.scene(), "practiceWord");
    // The cards of the settings route, which lead back to the settings.
    EXPECT_TRUE(s.app.isShown("practiceWord/practiceSettings"));
}

TEST(PracticeSettingScreen, ReturnIsStartAndEscapeIsBackOnceNothingIsOpen)
{
    // The three flags are compared only when the case ends on the settings screen; for the other
    // scenes they are fillers.
    struct Case {
        std::vector<std::string> taps;
        std::vector<KeyEvent> keys;
        std::string scene; // shown afterwards
        bool sequenceOpen;
        bool scriptOpen;
        bool menuShown;
    };
    const std::vector<Case> cases {
        { {}, { { "Return" } }, "practiceWord", false, false, false },
        { {}, { { "Keypad Enter" } }, "practiceWord", false, false, false },
        { {}, { { "Escape" } }, "hebrewHomeScene", false, false, false },
        // A held key acts once, on its first press.
        { {}, { { "Return", true } }, kScreen, false, false, false },
        { {}, { { "Escape", true } }, kScreen, false, false, false },
        // What is open takes Escape first, and Return does nothing while it is open.
        { { "sequenceDropdown" }, { { "Escape" } }, kScreen, false, false, false },
        { { "scriptDropdown" }, { { "Escape" } }, kScreen, false, false, false },
        { { "topBar/menuIcon" }, { { "Escape" } }, kScreen, false, false, false },
        { { "sequenceDropdown" }, { { "Escape" }, { "Escape" } }, "hebrewHomeScene", false, false, false },
        { { "sequenceDropdown" }, { { "Return" } }, kScreen, true, false, false },
        { { "scriptDropdown" }, { { "Return" } }, kScreen, false, true, false },
        { { "topBar/menuIcon" }, { { "Return" } }, kScreen, false, false, true },
        { { "sequenceDropdown" }, { { "Escape" }, { "Return" } }, "practiceWord", false, false, false },
        // Keys the screen has no use for change nothing.
        { {}, { { "A" }, { "Z" }, { "F2" } }, kScreen, false, false, false },
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& name : c.taps)
            trace += name + "; ";
        for (const auto& k : c.keys)
            trace += k.key + (k.repeat ? " (held); " : "; ");
        SCOPED_TRACE(trace);
        Session s;
        s.openFromHome();
        s.tapAll(c.taps);
        // The events go in back to back without any time passing. With an open list the first
        // Escape closes it and the second then leaves the screen.
        for (const auto& k : c.keys)
            s.key(k.key, k.repeat);
        s.settle();
        EXPECT_EQ(s.app.scene(), c.scene);
        if (c.scene == kScreen) {
            EXPECT_EQ(s.listShown("sequence"), c.sequenceOpen);
            EXPECT_EQ(s.listShown("script"), c.scriptOpen);
            EXPECT_EQ(s.menuShown(), c.menuShown);
        } else if (c.scene == "practiceWord") {
            // As the button does: the row from the first card, the flash cards with ctype standard.
            EXPECT_EQ(s.row(), (Row { 1, "IN ORDER", 0, 0, 0, "BOOK" }));
            EXPECT_TRUE(s.app.isShown("practiceWord/practiceSettings"));
            EXPECT_FALSE(s.hasContent(kScreen));
        } else {
            // As back does: the screen keeps its content.
            EXPECT_TRUE(s.hasContent(kScreen));
        }
    }
}

TEST(PracticeSettingScreen, EveryEntryReportsTheScreenAndHangsAFreshHiddenSideMenuBelowTheTopBar)
{
    Session s;
    s.openFromHome();
    EXPECT_EQ(s.screenNameReports(), 1);
    ASSERT_TRUE(s.app.tap(at("topBar/menuIcon")));
    ASSERT_TRUE(s.menuShown());
    // The quiz entry is the top of the menu column, so its upper edge has to meet the lower edge
    // of the bar and its right side the edge of the screen.
    Box bar = s.app.find(at("topBar/bar"))->worldBox();
    Box menu = s.app.find(at("sideMenu/quiz"))->worldBox();
    EXPECT_FLOAT_EQ(menu.y, bar.y + bar.height);
    EXPECT_FLOAT_EQ(menu.x + menu.width, s.app.engine().contentSize().width);

    // Kept by back, shown again: reported again, with its menu hidden once more.
    ASSERT_TRUE(s.app.tap(at("topBar/back")));
    s.openFromHome();
    EXPECT_EQ(s.screenNameReports(), 2);
    EXPECT_FALSE(s.menuShown());
    ASSERT_TRUE(s.app.tap(at("topBar/menuIcon")));
    EXPECT_TRUE(s.menuShown());
}

TEST(PracticeSettingScreen, HoldsTheWorkingCopyOpenFromItsCreateStepToItsDestroyStep)
{
    // Counting relies on a Linux facility, so elsewhere the test is skipped instead of failing.
    if (!canCountOpenHandles())
        GTEST_SKIP() << "no /proc/self/fd to count open files with";
    Session s;
    // The links under /proc/self/fd name files by their resolved paths, so symbolic links in the
    // documents path are resolved here before comparing.
    auto file = std::filesystem::canonical(s.app.documents() / "hebrewDB");
    EXPECT_EQ(openHandlesTo(file), 0);
    s.openFromHome();
    EXPECT_GT(openHandlesTo(file), 0);
    // Back keeps the content, and the connection with it.
    ASSERT_TRUE(s.app.tap(at("topBar/back")));
    // Leaving by Back is not the destroy step. Only Start discards the content in this test, and
    // with it the connection.
    EXPECT_GT(openHandlesTo(file), 0);
    s.openFromHome();
    ASSERT_TRUE(s.app.tap(at("start")));
    s.settle();
    // The flash cards hold a connection of their own; leaving them for home
    // closes it, so no other is left open.
    ASSERT_TRUE(s.app.tap("practiceWord/menu"));
    EXPECT_EQ(openHandlesTo(file), 0);
}

TEST(PracticeSettingScreen, WithoutAWorkingCopyStartStillOpensTheFlashCards)
{
    Session s;
    // The file is removed before the screen is first opened, so the screen never gets a
    // connection.
    std::filesystem::remove(s.app.documents() / "hebrewDB");
    log::LogCapture log;
    s.openFromHome();
    // What the screen shows comes from the store and the defaults, so it does not depend on the
    // database being there.
    EXPECT_EQ(s.shown(), kDefaults);
    ASSERT_TRUE(s.app.tap(at("start")));
    s.settle();
    EXPECT_EQ(s.app.scene(), "practiceWord");
    EXPECT_TRUE(log.contains("hebrewDB"));
}

// What a person checks of the layout: each label ends left of the centre line
// and each control starts right of it, the rows lie one below the other under
// the top bar, Start is centred below them, each list opens directly below its
// drop-down and inside the screen, and every text stays inside its field.
TEST(PracticeSettingScreen, TheRowsTheListsAndStartFitEveryShapeFromFourByThreeToTwoByOne)
{
    struct Shape {
        int width;
        int height;
        std::string model;
    };
    const Shape shapes[] = { { 1024, 768, "iPad" }, { 2048, 1536, "iPad" }, { 1280, 800, "Galaxy Tab" }, { 800, 600, "Desktop" },
        { 1136, 640, "Desktop" }, { 1920, 1080, "Desktop" }, { 1280, 640, "Desktop" } };
    // Listed from top to bottom as on screen. The order matters because each row is checked
    // against the lower edge of the one before.
    const std::pair<const char*, const char*> rows[] = { { "sequenceLabel", "sequenceDropdown" }, { "hideDetailsLabel", "hideDetails" },
        { "includeVowelsLabel", "includeVowels" }, { "includeSofitsLabel", "includeSofits" }, { "scriptLabel", "scriptDropdown" } };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + " " + shape.model);
        Session s({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        s.openFromHome();
        Size area = s.app.engine().contentSize();
        float centre = area.width / 2;
        auto box = [&s](const std::string& name) { return s.app.find(at(name))->worldBox(); };
        // Touching edges count as inside, so an entry may fill the full width of its panel.
        auto inside = [](const Box& inner, const Box& outer) {
            return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
                && inner.y + inner.height <= outer.y + outer.height;
        };
        Box screen { 0, 0, area.width, area.height };

        // Carries the lowest edge met so far, starting with the top bar. If a label spans 100 to
        // 120 and its control 95 to 125, the next row, or Start after the last one, may not begin
        // above 125.
        float above = box("topBar/bar").y + box("topBar/bar").height;
        for (const auto& [label, control] : rows) {
            SCOPED_TRACE(label);
            Box l = box(label);
            Box c = s.app.find<Group>(at(control))->contentBox().value_or(Box {});
            EXPECT_TRUE(inside(l, screen));
            EXPECT_TRUE(inside(c, screen));
            EXPECT_LE(l.x + l.width, centre);
            EXPECT_GE(c.x, centre);
            EXPECT_GE(std::min(l.y, c.y), above);
            above = std::max(l.y + l.height, c.y + c.height);
        }
        Box start = box("start");
        EXPECT_GE(start.y, above);
        EXPECT_LE(start.y + start.height, area.height);
        // The small tolerance absorbs float rounding when the centre is worked out.
        EXPECT_NEAR(start.centre().x, centre, 0.01f);

        for (const char* list : { "sequence", "script" }) {
            SCOPED_TRACE(list);
            ASSERT_TRUE(s.app.tap(at(std::string(list) + "Dropdown")));
            Box dropdown = box(std::string(list) + "Dropdown/box");
            Box panel = box(std::string(list) + "List/panel");
            EXPECT_FLOAT_EQ(panel.y, dropdown.y + dropdown.height);
            EXPECT_FLOAT_EQ(panel.x, dropdown.x);
            EXPECT_TRUE(inside(panel, screen));
            auto* entries = s.app.find<Group>(at(std::string(list) + "List"));
            for (const auto& child : entries->children()) {
                // The list's children also include its panel, which is not a Group; the cast skips
                // whatever is not an entry.
                auto* entry = dynamic_cast<Group*>(child.get());
                if (!entry)
                    continue;
                SCOPED_TRACE(entry->name());
                auto* text = s.app.find<Text>(at(std::string(list) + "List/" + entry->name() + "/text"));
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text(), entry->name());
                // CURSIVE is the one entry drawn in a font of its own. Once chosen, it appears in
                // the drop-down in the regular font, as checked further down.
                EXPECT_EQ(text->style().font, entry->name() == "CURSIVE" ? "AdobeHebrew-Bold" : "AdobeCaslonPro-Regular.ttf");
                EXPECT_EQ(text->style().size, 10);
                Box button = box(std::string(list) + "List/" + entry->name() + "/button");
                // Text inside button inside panel: together the two checks keep the text within
                // the panel as well.
                EXPECT_TRUE(inside(button, panel));
                EXPECT_TRUE(inside(text->worldBox(), button));
            }
            // Every choice, once made, shows in the drop-down's white field,
            // clear of its arrow key, which is as wide as the box is high.
            for (const auto& child : entries->children()) {
                if (!dynamic_cast<Group*>(child.get()))
                    continue;
                std::string name = child->name();
                // The list is open on the first pass, and each choice closes it. Tapping the
                // drop-down without this test would close it on that first pass.
                if (!s.listShown(list)) {
                    ASSERT_TRUE(s.app.tap(at(std::string(list) + "Dropdown")));
                }
                ASSERT_TRUE(s.app.tap(at(std::string(list) + "List/" + name)));
                auto* shown = s.app.find<Text>(at(std::string(list) + "Dropdown/text"));
                EXPECT_EQ(shown->style().font, "AdobeCaslonPro-Regular.ttf");
                EXPECT_EQ(shown->style().size, 10);
                // A box 200 wide and 30 high leaves a field 170 wide for the text, with the
                // remaining 30 for the arrow key.
                Box field { dropdown.x, dropdown.y, dropdown.width - dropdown.height, dropdown.height };
                EXPECT_TRUE(inside(shown->worldBox(), field)) << name;
            }
        }
    }
}

}
}
