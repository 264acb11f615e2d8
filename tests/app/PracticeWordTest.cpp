/*
 * Drives the whole app through a test harness and checks the flash card screen from outside: what
 * a learner sees and hears, and what is kept in the settings, the preferences, the content
 * database and the analytics outbox. Each case builds a fresh Cards fixture, whose constructor
 * passes the splash, enters the cards from the practice settings or from the alphabet, then taps,
 * swipes or presses keys and advances the app's clock by hand. Expectations read widgets by path,
 * the log of audio calls and the stored values. Most tests are tables of cases, with SCOPED_TRACE
 * naming the row that failed.
 */
#include "data/SettingsKeys.h"
#include "platform/core/Log.h"
#include "practice/LetterAudio.h"
#include "scenes/practiceWord.h"
#include "tests/app/OpenHandles.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace quillora::testing {
namespace {

// Serves both as the scene's name, compared with app.scene(), and as the first part of every
// widget path that at() builds.
constexpr const char* kScreen = "practiceWord";

// Turns a name inside the screen into a full path, so "scripts/block" becomes
// "practiceWord/scripts/block".
std::string at(const std::string& name) { return std::string(kScreen) + "/" + name; }

// The five scripts: the stored value, the name of its button, the folder of
// its card faces and its selected image, in the order of the buttons.
struct ScriptCase {
    std::string type;
    std::string button;
    std::string folder;
    std::string selected;
};
// The order matters beyond the buttons: tests pick entries by index, with 0 for book, 2 for
// cursive and 4 for view all. Moving an entry means changing those indices too.
const std::vector<ScriptCase> kScripts {
    { "BOOK", "book", "Book", "Images/PracticeSetting/btns/book-btn-selected.png" },
    { "BLOCK", "block", "Block", "Images/PracticeSetting/btns/block-btn-selected.png" },
    { "CURSIVE", "cursive", "Cursive", "Images/PracticeSetting/btns/cursive-btn-selected.png" },
    { "ANCIENT", "ancient", "Ancient", "Images/PracticeSetting/btns/ancient-btn-selected.png" },
    { "VIEW ALL", "viewAll", "ViewAll", "Images/PracticeSetting/btns/viewall-btn-small-selected.png" },
};

// One report as read back from the outbox. The defaulted comparison covers the name and all the
// parameters, so a whole list of reports can be compared in one expectation, and an extra or
// missing parameter fails it.
struct Event {
    std::string name;
    std::map<std::string, std::string> parameters;
    bool operator==(const Event&) const = default;
};

// Lets GoogleTest print a readable event when a comparison fails. It has to stay in the namespace
// of Event, because the lookup that finds it goes by the argument's type.
std::ostream& operator<<(std::ostream& out, const Event& e)
{
    out << e.name << " {";
    for (const auto& [key, value] : e.parameters)
        out << " " << key << "=\"" << value << "\"";
    return out << " }";
}

// The parameters of a practice start: arrangement, vowels, final forms, script.
std::map<std::string, std::string> practiceMap(const std::string& arrangement, const std::string& vowels, const std::string& sofits,
    const std::string& script)
{
    // Vowels and final forms are given here as "true" or "false", the reported form, while the
    // settings store the same choices as "1" or "0". The script is reported with its stored value,
    // such as "VIEW ALL".
    return { { "character_arrangement", arrangement }, { "include_vowels", vowels }, { "include_sofits", sofits }, { "script_type", script } };
}

// What a practice begins with from the settings screen: the choices it stores.
struct Choices {
    // The order of these fields is relied on. One test fills them by position, { "AT RANDOM", "1",
    // "0", "CURSIVE", "1" }, and the designated initialisers elsewhere must name them in
    // declaration order. The defaults give the plain deck of cards 1 to 22 in book script with the
    // details showing.
    std::string sequence = "IN ORDER";
    std::string vowels = "0";
    std::string sofits = "0";
    std::string script = "BOOK";
    std::string hideDetails = "0";
};

// The real app past its splash, a learner on the flash cards, and what that
// learner sees, hears and keeps.
class Cards {
public:
    // The options pass on to the app, which decides the window size and device model in the layout
    // tests. After the splash the app stands on the home screen, where both ways of opening the
    // cards begin.
    explicit Cards(DriverOptions options = {})
        : app(std::move(options))
    {
        app.skipSplash();
    }

    // Through the practice settings: the choices are stored as the screen
    // stores them, then its Start opens the cards.
    void openFromSettings(const Choices& c = {})
    {
        // Needs the home screen to be current, so a second visit must first go back through the
        // menu. A failed ASSERT returns from this helper alone and the calling test carries on;
        // such macros also need a void function, which is why the helpers that return values use
        // EXPECT.
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/practice"));
        ASSERT_EQ(app.scene(), "practiceSetting");
        // Saved after the settings screen has opened and before Start is tapped, so that these are
        // the values in the store when the cards are entered.
        ASSERT_TRUE(app.context().settings.save({ { settingsKey::charcterSequence, c.sequence }, { settingsKey::include_Vowels, c.vowels },
            { settingsKey::include_Sofits, c.sofits }, { settingsKey::scriptType, c.script }, { settingsKey::hide_Details, c.hideDetails } }));
        ASSERT_TRUE(app.tap("practiceSetting/start"));
        // Start begins a slide of 150 ms, and the cards count as the current scene once it is
        // over.
        settle();
        ASSERT_EQ(app.scene(), kScreen);
    }
    // A card tapped in an alphabet grid: the alphabet has stored "notSelected"
    // and the grid the card's id; the grid opens the cards and removes the alphabet.
    void openFromAlphabet(int wordId)
    {
        // Like the other route, this starts from the home screen, and it returns with the slide
        // finished.
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/theAlephbet"));
        ASSERT_EQ(app.scene(), "theAlephbetScene");
        // The two stored values and the two scene calls below stand in for the tap on a grid card.
        // The card's id must be stored before the scene is opened, since it decides the first card
        // shown.
        store(settingsKey::scriptType, "notSelected");
        store(settingsKey::word_id, std::to_string(wordId));
        app.engine().scenes().gotoScene(kScreen, { .effect = SceneEffect::SlideUp, .params = PracticeWordParams { CardType::Standard } });
        app.engine().scenes().removeScene("theAlephbetScene");
        settle();
        ASSERT_EQ(app.scene(), kScreen);
    }

    // Finishes a 150 ms slide or half a flip.
    void settle() { app.advance(150); }
    // Sends the key straight to the engine, without any widget as its target. With repeat set, the
    // event is the kind a held key produces.
    void key(const std::string& name, bool repeat = false) { app.engine().key(KeyEvent { name, repeat }); }
    // Settings and preferences are two separate stores. A value written here is read back with
    // app.setting(), and one written by storePreference() with app.preference(); isMuted lives in
    // the first and session_count in the second.
    void store(std::string_view key, const std::string& value) { ASSERT_TRUE(app.context().settings.save(key, value)); }
    void storePreference(std::string_view key, const std::string& value) { ASSERT_TRUE(app.context().preferences.write(key, value)); }
    bool hasContent(const std::string& name)
    {
        // False in two situations: the scene is not loaded, or it is loaded and its content is
        // already gone. The tests use it to see that the cards give up their content on the press,
        // before the slide away has ended.
        Scene* scene = app.engine().scenes().loadedScene(name);
        return scene && scene->hasContent();
    }

    // The card face on screen, as its picture's path; empty when none shows.
    std::string face() { return app.isShown(at("wordDisplay")) ? app.imagePath(at("wordDisplay")) : std::string(); }
    // The id of the card on screen, read off its face ("Images/Cards/Book/12.png"); 0 for none.
    int card()
    {
        std::filesystem::path path = face();
        // The file's stem has to be a number, because std::stoi throws on anything else. The empty
        // path is caught first, which makes 0 a usable answer for a screen without a face.
        return path.empty() ? 0 : std::stoi(path.stem().string());
    }
    // The folder of the face's script: "Book", "Block", ...
    std::string faceScript()
    {
        std::filesystem::path path = face();
        return path.empty() ? std::string() : path.parent_path().filename().string();
    }
    bool detailsShown() { return app.isShown(at("detailWordDisplay")); }
    // Gives the picture's path even while the details are hidden, so a test can check that the
    // right details are waiting behind a closed panel. Whether they can be seen is the question
    // detailsShown() answers.
    std::string detailPicture() { return app.imagePath(at("detailWordDisplay")); }
    bool popupShown() { return app.isShown(at("completionPopup")); }
    // Next until the completion popup shows; gives the ids of the cards on the way.
    std::vector<int> walkToPopup()
    {
        // The list opens with the card already on screen, and the step that raises the popup adds
        // nothing, so no card is listed twice.
        std::vector<int> ids { card() };
        // The largest deck has 40 cards: 39 steps to the last one and a 40th for the popup. The
        // limit of 41 leaves one spare and ends the loop if the popup does not come.
        for (int step = 0; step < 41 && !popupShown(); ++step) {
            EXPECT_TRUE(app.tap(at("next")));
            if (!popupShown())
                ids.push_back(card());
        }
        // This helper returns a value, so it cannot use ASSERT. If the popup failed to come, the
        // ids gathered so far are still returned.
        EXPECT_TRUE(popupShown());
        return ids;
    }
    void next(int times)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(app.tap(at("next")));
    }
    // `steps` nexts on, the script of `button` chosen (none: the first kept),
    // the details hidden by the flip when asked.
    void standOn(int steps, const std::string& button, bool hideDetails)
    {
        // The steps come first, so the script and the flip are applied on the card where the test
        // wants to stand.
        next(steps);
        if (!button.empty()) {
            ASSERT_TRUE(app.tap(at("scripts/" + button)));
        }
        if (hideDetails) {
            ASSERT_TRUE(app.tap(at("hideDetails")));
            // Two halves of 150 ms, so the flip has ended and the hidden state is settled before
            // the test leaves the screen.
            app.advance(300);
        }
    }

    std::string soundImage(const std::string& control) { return app.imagePath(at("soundControls/" + control)); }
    // The opacity tells whether a sound button is dimmed: 0.8 while muted, 1 while the sound is
    // on. It needs the control to exist, as the result of the lookup is used directly.
    float soundOpacity(const std::string& control) { return app.find(at("soundControls/" + control))->alpha(); }
    void tapSound(const std::string& control) { ASSERT_TRUE(app.tap(at("soundControls/" + control))); }

    // Reads the outbox from the start on each call, one JSON object to a line and oldest first. A
    // later call therefore sees the newer reports as well, and a file that does not exist yet
    // gives an empty list. Parameter values must be JSON strings, or the conversion throws.
    std::vector<Event> events()
    {
        std::vector<Event> all;
        std::ifstream outbox(app.documents() / "analytics-outbox.jsonl");
        for (std::string line; std::getline(outbox, line);) {
            auto json = nlohmann::json::parse(line);
            Event event { json.at("event").get<std::string>(), {} };
            for (const auto& [key, value] : json.at("parameters").items())
                event.parameters[key] = value.get<std::string>();
            all.push_back(std::move(event));
        }
        return all;
    }
    // Keeps the reports in the order they were written, so front() is the earliest of that name.
    // The events can be moved out because the list being walked is a temporary of this call.
    std::vector<Event> eventsNamed(const std::string& name)
    {
        std::vector<Event> named;
        for (Event& event : events()) {
            if (event.name == name)
                named.push_back(std::move(event));
        }
        return named;
    }

    // Asks the app for the working copy anew on each call and hands the result to the caller.
    // Tests use it to read what the screen wrote, or to change a card before the screen reads the
    // deck.
    Database workingCopy()
    {
        auto db = app.context().content.openWorkingCopy();
        EXPECT_TRUE(db);
        return std::move(*db);
    }
    // Empty if the query fails or does not give exactly one row. An empty optional is unequal to
    // any number, so a comparison with an expected value then fails.
    std::optional<std::int64_t> lastQuestionNo()
    {
        auto rows = workingCopy().query("SELECT LastQuestionNo FROM PracticeSetting WHERE Id = 1");
        return rows && rows->size() == 1 ? rows->front().integer("LastQuestionNo") : std::nullopt;
    }

    // Public, because the tests reach through it for the widgets, the audio log, the scenes and
    // the clock.
    TestApp app;
};

// Takes the file name from the app's own mapping, so the sound tests check which card and which
// kind was played and do not depend on how the files are spelled.
std::string file(int card, RecordingKind kind) { return LetterAudio::fileOf(card, kind); }

// --- Routes and scripts -------------------------------------------------------------

TEST(PracticeWord, EachRouteShowsItsTopButtonsAndItsFirstCard)
{
    struct Case {
        std::string route;
        int wordId; // the card tapped in the alphabet; 0 for the settings
        bool practiceSettings;
        int firstCard;
    };
    // The settings route begins with card 1. The alphabet route begins with the card that was
    // tapped, here 23 or 40, neither of which is in the default practice deck of 22.
    const Case cases[] = {
        { "settings", 0, true, 1 },
        { "alphabet at card 23", 23, false, 23 },
        { "alphabet at card 40", 40, false, 40 },
    };
    // Where the practice settings stand on the settings route.
    Box settingsButton;
    {
        // A separate app in its own scope, gone before the cases start. Its box for the practice
        // settings button is kept as the reference for where the full alphabet button must stand
        // on the other route.
        Cards s;
        s.openFromSettings();
        settingsButton = s.app.find(at("practiceSettings"))->worldBox();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        Cards s;
        if (c.wordId)
            s.openFromAlphabet(c.wordId);
        else
            s.openFromSettings();
        EXPECT_EQ(s.app.preference(settingsKey::currentScreen), kScreen);
        EXPECT_TRUE(s.app.isShown(at("menu")));
        EXPECT_TRUE(s.app.isShown(at("fullAlphabet")));
        EXPECT_EQ(s.app.isShown(at("practiceSettings")), c.practiceSettings);
        // tap() reports whether the widget took the touch, so the same flag serves as the expected
        // visibility and as the expected result of pressing.
        EXPECT_EQ(s.app.tap(at("practiceSettings")), c.practiceSettings) << "a hidden button cannot be pressed";
        if (!c.practiceSettings) {
            // The full alphabet takes the practice settings' place beside the menu.
            EXPECT_EQ(s.app.find(at("fullAlphabet"))->worldBox().x, settingsButton.x);
            // The first card shows in book script, with its details.
            EXPECT_EQ(s.face(), "Images/Cards/Book/" + std::to_string(c.firstCard) + ".png");
            EXPECT_EQ(s.detailPicture(), "Images/Cards/Details/" + std::to_string(c.firstCard) + ".png");
            EXPECT_TRUE(s.detailsShown());
        }
    }
}

TEST(PracticeWord, TheFullAlphabetOpensTheBrowserOnTheGroupOfTheCardLastShown)
{
    struct Case {
        int wordId;
        std::string step; // "next", "previous" or nothing
        std::string group;
    };
    // The groups run over the ids: 1 to 22 are Standard, 23 to 35 Vowels and 36 to 40 Sofit. The
    // rows sit on those borders. Entering at 23 and stepping back gives 22 and so Standard, while
    // entering at 35 and stepping on gives 36 and so Sofit.
    const Case cases[] = { { 23, "previous", "Standard" }, { 23, "", "Vowels" }, { 35, "next", "Sofit" }, { 1, "", "Standard" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wordId) + " " + c.step);
        Cards s;
        s.openFromAlphabet(c.wordId);
        if (!c.step.empty()) {
            ASSERT_TRUE(s.app.tap(at(c.step)));
        }
        ASSERT_TRUE(s.app.tap(at("fullAlphabet")));
        // Checked before the slide has run, since the cards must drop their content on the press
        // and not when the new scene has arrived.
        EXPECT_FALSE(s.hasContent(kScreen));
        // Down from the top, 150 ms long.
        EXPECT_TRUE(s.app.engine().scenes().isTransitioning());
        // Heights grow downwards, so a view at minus the content height stands just above the
        // screen, ready to slide down.
        EXPECT_FLOAT_EQ(s.app.engine().scenes().loadedScene("theAlephbetScene")->view().y(), -s.app.engine().contentSize().height);
        s.settle();
        EXPECT_EQ(s.app.scene(), "theAlephbetScene");
        // The browser shows the grid of that group.
        const std::map<std::string, std::string> grids { { "Standard", "standardWords" }, { "Vowels", "vowelsWords" }, { "Sofit", "sofitWords" } };
        EXPECT_TRUE(s.app.isShown("theAlephbetScene/" + grids.at(c.group))) << c.group;
        // Going to the browser is no cancelled practice. Of the ways out, the menu button and
        // Escape send that report.
        EXPECT_TRUE(s.eventsNamed("Practice cancelled").empty());
    }
}

TEST(PracticeWord, TheStoredScriptIsTheFirstShownAndAnyOtherValueMeansBook)
{
    struct Case {
        std::string stored;
        std::size_t shown; // index into kScripts
    };
    // The five known values map to their own entries. Every other row falls back to entry 0,
    // including the alphabet's "notSelected" and an unknown word such as "SIDEWAYS".
    const Case cases[] = { { "BOOK", 0 }, { "BLOCK", 1 }, { "CURSIVE", 2 }, { "ANCIENT", 3 }, { "VIEW ALL", 4 }, { "notSelected", 0 },
        { "SIDEWAYS", 0 }, { "", 0 }, { "book", 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE("scriptType \"" + c.stored + "\"");
        Cards s;
        s.openFromSettings({ .script = c.stored });
        const ScriptCase& script = kScripts[c.shown];
        EXPECT_EQ(s.face(), "Images/Cards/" + script.folder + "/1.png");
        // The selected image stands in the place of the current script's button,
        // which is hidden; the other four show.
        for (const ScriptCase& other : kScripts)
            EXPECT_EQ(s.app.isShown(at("scripts/" + other.button)), other.button != script.button) << other.button;
        EXPECT_EQ(s.app.imagePath(at("scripts/selectedScript")), script.selected);
        // A hidden button still has its box, which gives the place where the selected image has to
        // stand.
        EXPECT_EQ(s.app.find(at("scripts/selectedScript"))->worldBox(), s.app.find(at("scripts/" + script.button))->worldBox());
    }
}

TEST(PracticeWord, AScriptButtonChangesOnlyTheFaceOnPress)
{
    Cards s;
    s.openFromSettings();
    // Twenty-one steps from card 1 reach card 22, the end of the default deck. That lets the end
    // of the test show that changing scripts did not move the place in the deck.
    s.next(21);
    ASSERT_EQ(s.card(), 22);
    const Box face = s.app.find(at("wordDisplay"))->worldBox();
    // In this order each script differs from the one in force before it, starting from book. That
    // is needed because the button of the current script is hidden and cannot be pressed. The last
    // entry brings the screen back to book.
    for (const ScriptCase& script : { kScripts[2], kScripts[4], kScripts[1], kScripts[3], kScripts[0] }) {
        SCOPED_TRACE(script.type);
        // It acts as the finger comes down.
        ASSERT_TRUE(s.app.press(at("scripts/" + script.button)));
        EXPECT_EQ(s.face(), "Images/Cards/" + script.folder + "/22.png");
        EXPECT_EQ(s.app.imagePath(at("scripts/selectedScript")), script.selected);
        EXPECT_FALSE(s.app.isShown(at("scripts/" + script.button)));
        // The finger comes up over the selected image, because the pressed button has just been
        // hidden and the image has taken its place.
        s.app.release(at("scripts/selectedScript"));
        EXPECT_EQ(s.app.find(at("wordDisplay"))->worldBox(), face);
        EXPECT_EQ(s.card(), 22);
        EXPECT_TRUE(s.detailsShown());
        EXPECT_FALSE(s.popupShown());
    }
    // The last card is still the last: the next step brings the popup.
    ASSERT_TRUE(s.app.tap(at("next")));
    EXPECT_TRUE(s.popupShown());
    // A fresh install is muted, and choosing a script does not change that.
    EXPECT_TRUE(s.app.audio.played.empty());
}

TEST(PracticeWord, TheScriptStaysFromCardToCard)
{
    Cards s;
    s.openFromSettings({ .script = "ANCIENT" });
    ASSERT_TRUE(s.app.tap(at("next")));
    EXPECT_EQ(s.face(), "Images/Cards/Ancient/2.png");
    ASSERT_TRUE(s.app.tap(at("scripts/cursive")));
    ASSERT_TRUE(s.app.tap(at("next")));
    EXPECT_EQ(s.face(), "Images/Cards/Cursive/3.png");
    // Card 2 was first seen in ancient script and comes back in cursive, so the script belongs to
    // the screen and not to the card.
    ASSERT_TRUE(s.app.tap(at("previous")));
    EXPECT_EQ(s.face(), "Images/Cards/Cursive/2.png");
    EXPECT_EQ(s.detailPicture(), "Images/Cards/Details/2.png");
}

// --- The details and their flip -----------------------------------------------------

TEST(PracticeWord, TheFlipTurnsThePanelOverInTwoHalvesOf150Milliseconds)
{
    struct Moment {
        Millis at; // after the press
        bool shrinking; // narrower than full and wider than nothing
        bool narrowest; // no width at all
        bool swapped;
    };
    // The panel narrows to nothing at 150 ms, where buttons and picture change over, and widens
    // again until 300 ms. The shrinking flag means a width strictly between none and full, so it
    // is also set at 225 and 299, when the panel is growing.
    const Moment moments[] = {
        { 1, true, false, false },
        { 75, true, false, false },
        { 149, true, false, false },
        { 150, false, true, true },
        { 225, true, false, true },
        { 299, true, false, true },
        { 300, false, false, true },
    };
    for (bool fromShown : { true, false }) {
        SCOPED_TRACE(fromShown ? "hide details" : "view details");
        Cards s;
        s.openFromSettings({ .hideDetails = fromShown ? "0" : "1" });
        const std::string pressed = fromShown ? "detailsSide/hideDetails" : "detailsSide/viewDetails";
        const std::string other = fromShown ? "detailsSide/viewDetails" : "detailsSide/hideDetails";
        auto width = [&s](const std::string& name) { return s.app.find(at(name))->worldBox().width; };
        // The full widths are taken before the press and serve as the measure for every later
        // moment.
        const float panel = width("detailsSide/detailsPanel");
        const float picture = width("detailWordDisplay");
        const Box face = s.app.find(at("wordDisplay"))->worldBox();
        const float centre = s.app.find(at("detailsSide/detailsPanel"))->worldBox().centre().x;

        ASSERT_TRUE(s.app.tap(at(pressed)));
        Millis now = 0;
        for (const Moment& m : moments) {
            SCOPED_TRACE("at " + std::to_string(m.at) + " ms");
            // The table gives times since the press, while advance() takes a difference: from 75
            // to 149 the clock moves 74 ms.
            s.app.advance(m.at - now);
            now = m.at;
            const float w = width("detailsSide/detailsPanel");
            if (m.shrinking) {
                EXPECT_GT(w, 0);
                EXPECT_LT(w, panel);
            } else {
                // Two of the seven moments are not in between: no width at 150 ms and full width
                // again at 300.
                EXPECT_FLOAT_EQ(w, m.narrowest ? 0 : panel);
            }
            // The four turn together, about the panel's centre line.
            EXPECT_NEAR(width("detailWordDisplay") / picture, w / panel, 1e-4);
            EXPECT_NEAR(s.app.find(at("detailsSide/detailsPanel"))->worldBox().centre().x, centre, 0.01);
            // Looks at the widget's own flag, which can be checked even at 150 ms, when the panel
            // has no width.
            EXPECT_EQ(s.app.find(at(pressed))->isVisible(), !m.swapped);
            EXPECT_EQ(s.app.find(at(other))->isVisible(), m.swapped);
            // The picture is visible when it was shown at first and has not been swapped, or was
            // hidden at first and has been. At 150 ms of hiding, fromShown and swapped are both
            // true, so it must be gone.
            EXPECT_EQ(s.app.find(at("detailWordDisplay"))->isVisible(), fromShown != m.swapped);
            // The card face does not move.
            EXPECT_EQ(s.app.find(at("wordDisplay"))->worldBox(), face);
        }
        EXPECT_EQ(s.detailsShown(), !fromShown);
        EXPECT_TRUE(s.app.isShown(at(other)));
        EXPECT_FALSE(s.app.isShown(at(pressed)));
        EXPECT_TRUE(s.app.audio.played.empty()) << "a flip plays nothing";
    }
}

TEST(PracticeWord, APressDuringAFlipLetsTheFlipEndAsItBegan)
{
    Cards s;
    s.openFromSettings();
    ASSERT_TRUE(s.app.tap(at("hideDetails")));
    // At 200 ms the flip is 50 ms into its second half. The buttons changed over at 150, which is
    // why the other one can already be tapped.
    s.app.advance(200);
    // Half grown, the view-details button is there to be pressed again.
    ASSERT_TRUE(s.app.tap(at("viewDetails")));
    // The key is tried as well as the button, as both must leave the running flip alone.
    s.key("D");
    // With the 200 ms before, this makes 300 ms since the first press. A flip restarted by the
    // second press would still be running here, so the full scale below shows that the first one
    // simply ended.
    s.app.advance(100);
    EXPECT_FALSE(s.detailsShown());
    EXPECT_TRUE(s.app.isShown(at("viewDetails")));
    EXPECT_FLOAT_EQ(s.app.find(at("detailsSide"))->xScale(), 1);
    // Once it has ended, a press flips again.
    ASSERT_TRUE(s.app.tap(at("viewDetails")));
    s.app.advance(300);
    EXPECT_TRUE(s.detailsShown());
}

TEST(PracticeWord, TheDetailsStateStaysOnEveryCardAndAStepDuringAFlipFollowsIt)
{
    // Hiding takes exactly "1"; the word "hidden" counts as showing the details, like "0".
    for (const std::string stored : { "0", "1", "hidden" }) {
        SCOPED_TRACE("hide_Details \"" + stored + "\"");
        Cards s;
        // With vowels the deck has 35 cards, the 22 standard ones and the 13 vowels.
        s.openFromSettings({ .vowels = "1", .hideDetails = stored });
        const bool hidden = stored == "1";
        std::set<int> seen;
        for (int step = 0; step < 35; ++step) {
            seen.insert(s.card());
            EXPECT_EQ(s.detailsShown(), !hidden) << "card " << s.card();
            EXPECT_EQ(s.app.isShown(at("viewDetails")), hidden);
            EXPECT_EQ(s.app.isShown(at("hideDetails")), !hidden);
            EXPECT_EQ(s.detailPicture(), "Images/Cards/Details/" + std::to_string(s.card()) + ".png");
            // The last turn of the loop checks card 35 without stepping, because one more step
            // would raise the popup.
            if (step < 34) {
                ASSERT_TRUE(s.app.tap(at("next")));
            }
        }
        // A set drops repeats, so its size proves that 35 different cards were shown and not
        // merely 35 steps made.
        EXPECT_EQ(seen.size(), 35u);
    }

    // A step half-way through a flip shows the new card's details as the flip leaves them.
    Cards s;
    s.openFromSettings();
    ASSERT_TRUE(s.app.tap(at("hideDetails")));
    s.app.advance(100);
    ASSERT_TRUE(s.app.tap(at("next")));
    // The step comes at 100 ms, in the first half of the flip, so the new card still shows its
    // details. Another 50 ms reaches the changeover, and 150 more the end at 300 ms.
    EXPECT_TRUE(s.detailsShown());
    s.app.advance(50);
    EXPECT_FALSE(s.app.find(at("detailWordDisplay"))->isVisible());
    s.app.advance(150);
    // The path has moved on to card 2 although the picture is hidden, so opening the panel again
    // would show the right details.
    EXPECT_EQ(s.detailPicture(), "Images/Cards/Details/2.png");
    EXPECT_FALSE(s.detailsShown());
}

// --- Steps: buttons and the swipe ---------------------------------------------------

TEST(PracticeWord, AtRestTheCardsDrawNothingAndAStepDrawsTheNewCardInOneFrame)
{
    Cards s;
    s.openFromSettings();
    // Gives the screen time to come to rest, so that the frame count taken next holds no leftover
    // frames of the entry.
    s.app.advance(500);
    const int resting = s.app.framesDrawn();
    s.app.advance(3000);
    EXPECT_EQ(s.app.framesDrawn(), resting) << "nothing moves, so nothing is drawn";

    ASSERT_TRUE(s.app.tap(at("next")));
    // Exactly one more frame: the step is drawn at once and is not animated.
    EXPECT_EQ(s.app.framesDrawn(), resting + 1);
    EXPECT_TRUE(s.app.lastFrame().showsImage("Images/Cards/Book/2.png"));
    EXPECT_TRUE(s.app.lastFrame().showsImage("Images/Cards/Details/2.png"));
    EXPECT_FALSE(s.app.lastFrame().showsImage("Images/Cards/Book/1.png"));

    // The flip draws a frame at every turn of the loop while the panel turns,
    // and stops with it.
    ASSERT_TRUE(s.app.tap(at("hideDetails")));
    const int before = s.app.framesDrawn();
    // Moves one frame at a time, since a single long advance would not show that every turn of the
    // loop draws. The extra turn after the loop would reveal a frame drawn too many.
    for (Millis t = 0; t < 300; t += Engine::kFrame)
        s.app.advance(Engine::kFrame);
    s.app.advance(Engine::kFrame);
    const int flipped = s.app.framesDrawn();
    // This is 300 divided by the frame length, rounded up. With a frame of 16 ms it would give
    // (300 + 15) / 16 = 19 frames.
    EXPECT_EQ(flipped - before, (300 + Engine::kFrame - 1) / Engine::kFrame);
    EXPECT_FALSE(s.app.lastFrame().showsImage("Images/Cards/Details/2.png"));
    EXPECT_TRUE(s.app.lastFrame().showsImage("Images/PracticeSetting/viewDetails.png"));
    s.app.advance(1000);
    EXPECT_EQ(s.app.framesDrawn(), flipped);
}

TEST(PracticeWord, NextAndPreviousStepOneCardAndStopAtTheEnds)
{
    Cards s;
    s.openFromSettings({ .sofits = "1" });
    // On the first card a step back must do nothing, neither wrap round nor raise the popup.
    ASSERT_TRUE(s.app.tap(at("previous")));
    EXPECT_EQ(s.card(), 1) << "no wrap to the end";
    EXPECT_FALSE(s.popupShown());
    // Final forms without vowels leave out 23 to 35, so the walk goes from 22 straight to 36 and
    // gives 27 cards in all.
    std::vector<int> walked = s.walkToPopup();
    std::vector<int> expected;
    for (int id = 1; id <= 22; ++id)
        expected.push_back(id);
    for (int id = 36; id <= 40; ++id)
        expected.push_back(id);
    EXPECT_EQ(walked, expected);
    // The last card stays under the popup.
    EXPECT_EQ(s.card(), 40);
    // The group of the card on screen is stored along the way; card 40 belongs to the final forms.
    EXPECT_EQ(s.app.setting(settingsKey::Alephbet), "Sofit");
}

TEST(PracticeWord, ASwipeOnTheBackgroundStepsPastFortyUnitsAndOnlyThen)
{
    struct Case {
        std::string from; // where the finger comes down
        float dx;
        float dy;
        int card; // shown afterwards; the swipe starts on card 2
        bool reached = true; // whether the object it came down on took the touch
    };
    // The limit is strict: 40 units do nothing and 40.5 do. A swipe to the left, with negative dx,
    // goes to the next card and one to the right to the previous. The vertical part plays no role,
    // as the rows with 150 and 200 units show.
    const Case cases[] = {
        { "background", -41, 0, 3 },
        { "background", -40, 0, 2 },
        { "background", 40, 0, 2 },
        { "background", 41, 0, 1 },
        { "background", -40.5f, 0, 3 },
        { "background", 0, 0, 2 },
        // Mostly vertical, with a horizontal part above 40: still a swipe.
        { "background", 41, 200, 1 },
        { "background", -45, -150, 3 },
        { "background", 10, 150, 2 },
        // The face and the panel are no buttons: the background under them takes their touches.
        { "wordDisplay", -120, 0, 3, false },
        { "detailsSide/detailsPanel", 60, 5, 1, false },
        // A touch that begins on a button belongs to it, however far it goes.
        { "next", 100, 0, 2 },
        { "previous", -100, 0, 2 },
        { "scripts/block", -100, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " by (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ")");
        Cards s;
        s.openFromSettings();
        // Starting on card 2 leaves room on both sides, so a step either way changes the card and
        // neither end of the deck gets in the way.
        ASSERT_TRUE(s.app.tap(at("next")));
        ASSERT_EQ(s.card(), 2);
        // The result tells whether the named widget itself took the touch. For the face and the
        // panel it is false although the card changes, because the background receives the swipe.
        EXPECT_EQ(s.app.swipe(at(c.from), c.dx, c.dy), c.reached);
        EXPECT_EQ(s.card(), c.card);
        EXPECT_FALSE(s.popupShown());
    }
}

TEST(PracticeWord, ASlowSwipeCountsWhereTheFingerEndsAndASwipeLeftOnTheLastCardBringsThePopup)
{
    Cards s;
    s.openFromSettings();
    // Over half a second, frame by frame.
    EXPECT_TRUE(s.app.swipe(at("background"), -80, 0, 500));
    // One card on, though 80 units is twice the limit: a swipe steps once, however far it goes.
    EXPECT_EQ(s.card(), 2);
    // From card 2, twenty steps lead to card 22, the last of the default deck.
    s.next(20);
    ASSERT_EQ(s.card(), 22);
    EXPECT_TRUE(s.app.swipe(at("background"), -41, 0));
    EXPECT_TRUE(s.popupShown());
    EXPECT_EQ(s.eventsNamed("Practice completed").size(), 1u);
}

// --- The completion popup -----------------------------------------------------------

TEST(PracticeWord, TheCompletionPopupTakesEveryTouchAndKeyButItsTwoButtonsAndTheirKeys)
{
    Cards s;
    s.openFromSettings();
    // With the sound on, a step or a sound button that got through the popup would add to the
    // audio log and so be noticed below.
    s.tapSound("soundSwitch");
    s.walkToPopup();
    EXPECT_TRUE(s.app.findByText("You have completed this practice session. Would you like to..."));
    // It grows in from twice its size.
    EXPECT_FLOAT_EQ(s.app.find(at("completionPopup/popup"))->xScale(), 2);
    // The popup reaches its natural size in the same 150 ms as a slide.
    s.settle();
    EXPECT_FLOAT_EQ(s.app.find(at("completionPopup/popup"))->xScale(), 1);
    EXPECT_EQ(s.eventsNamed("Practice completed").size(), 1u);

    // The counts and the face are taken once the popup stands, so whatever the touches and keys
    // below set off would show as a difference.
    const auto played = s.app.audio.played.size();
    const auto eventCount = s.events().size();
    const std::string face = s.face();
    const std::vector<std::string> covered { "next", "previous", "menu", "practiceSettings", "fullAlphabet", "scripts/block", "scripts/viewAll",
        "soundControls/soundSwitch", "soundControls/nameButton", "soundControls/soundButton", "hideDetails", "wordDisplay" };
    // A covered widget is still there but must not take the touch, so tap() has to give false for
    // each of them.
    for (const std::string& name : covered)
        EXPECT_FALSE(s.app.tap(at(name))) << name << " is reached through the popup";
    for (float dx : { -100.f, 100.f })
        EXPECT_FALSE(s.app.swipe(at("background"), dx, 0));
    // The arrows, Tab and Space are the popup's own: they move its focus and press its buttons.
    for (const char* key : { "PageDown", "PageUp", "N", "P", "S", "M", "D", "1", "2", "5", "Escape", "A", "O" })
        s.key(key);
    // Long enough for a flip to finish, so a D that had reached the panel would show up in the
    // check of the details.
    s.app.advance(300);
    EXPECT_EQ(s.app.scene(), kScreen);
    EXPECT_TRUE(s.popupShown());
    EXPECT_EQ(s.face(), face);
    EXPECT_TRUE(s.detailsShown());
    // The mark is the one that turning the sound on had set. N or S reaching the screen would have
    // moved it.
    EXPECT_EQ(s.soundImage("pronunciationButton"), "Images/p-selected.png");
    EXPECT_EQ(s.soundImage("soundSwitch"), "Images/sound-active-icon.png");
    EXPECT_EQ(s.app.audio.played.size(), played);
    EXPECT_EQ(s.events().size(), eventCount);
    EXPECT_TRUE(s.hasContent(kScreen));
}

TEST(PracticeWord, PracticeAgainShowsTheFirstCardOfTheNewOrderAndPlaysIt)
{
    struct Case {
        std::string sequence;
        std::string button; // or the key that does what it does
        bool newOrder;
    };
    // The order must change after a random practice and stay the same after one in order, whether
    // the button or one of the two Enter keys starts it.
    const Case cases[] = {
        { "IN ORDER", "practiceAgain", false },
        { "AT RANDOM", "practiceAgain", true },
        { "AT RANDOM", "Return", true },
        { "IN ORDER", "Keypad Enter", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence + ", " + c.button);
        Cards s;
        // A long deck of 35 cards makes it very unlikely that a second shuffle repeats the first
        // by chance, which the check for a new order depends on.
        s.openFromSettings({ .sequence = c.sequence, .vowels = "1" });
        // The kind is chosen before the sound is turned on. Unmuting without a choice would mark
        // pronunciation, and the check on the recording played would no longer tell the kinds
        // apart.
        s.tapSound("soundButton");
        s.tapSound("soundSwitch");
        const std::vector<int> first = s.walkToPopup();
        // Kept from the first entry, to be compared with the report that practising again sends.
        const Event started = s.eventsNamed("Practice started").front();

        if (c.button == "practiceAgain")
            ASSERT_TRUE(s.app.tap(at("completionPopup/practiceAgain")));
        else
            s.key(c.button);
        EXPECT_FALSE(s.popupShown());
        // The popup is taken out of the scene and not just hidden, so the next completion builds a
        // new one.
        EXPECT_EQ(s.app.find(at("completionPopup")), nullptr);
        // Practising again puts the stored place back to 1.
        EXPECT_EQ(s.lastQuestionNo(), 1);
        const int shown = s.card();
        EXPECT_EQ(s.app.audio.played.back(), file(shown, RecordingKind::Sound));
        // Reported as a practice started again, with the same choices.
        EXPECT_EQ(s.events().back(), started);

        // The second walk starts from the card already on screen, so its first id must be the one
        // noted after the restart.
        const std::vector<int> second = s.walkToPopup();
        EXPECT_EQ(second.front(), shown);
        EXPECT_EQ(second != first, c.newOrder);
        std::vector<int> a = first;
        std::vector<int> b = second;
        // Sorting removes the order, leaving just the question whether both rounds held the same
        // cards.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "the same cards";
        EXPECT_EQ(a.size(), 35u);
        // A fresh popup, reported again.
        EXPECT_EQ(s.eventsNamed("Practice completed").size(), 2u);
    }
}

TEST(PracticeWord, PracticeAgainOnACardFromTheAlphabetStartsAtCardOne)
{
    Cards s;
    // Card 40 is the last of the full set used on this route, so a single step is enough to
    // finish.
    s.openFromAlphabet(40);
    ASSERT_TRUE(s.app.tap(at("next")));
    ASSERT_TRUE(s.popupShown());
    ASSERT_TRUE(s.app.tap(at("completionPopup/practiceAgain")));
    // The restart begins at card 1, not at the card that was tapped in the alphabet.
    EXPECT_EQ(s.card(), 1);
    // The stored group follows the card, from the final forms back to the standard letters.
    EXPECT_EQ(s.app.setting(settingsKey::Alephbet), "Standard");
    EXPECT_TRUE(s.app.audio.played.empty()) << "muted";
}

TEST(PracticeWord, StartPracticeGoesThroughThePassThroughScreenToTheDefaultSettings)
{
    Cards s;
    // Every choice is set away from its default, so that each value found afterwards shows a real
    // reset.
    s.openFromSettings({ .sequence = "AT RANDOM", .vowels = "1", .sofits = "1", .script = "ANCIENT", .hideDetails = "1" });
    s.walkToPopup();
    ASSERT_TRUE(s.app.tap(at("completionPopup/startPractice")));
    EXPECT_FALSE(s.hasContent(kScreen));
    s.settle();
    EXPECT_EQ(s.app.scene(), "practiceSetting");
    // The pass-through scene is remembered as the previous one but is no longer loaded, which
    // shows that the app went through it and did not stay.
    EXPECT_EQ(s.app.engine().scenes().previousSceneName(), "dumyscene");
    EXPECT_EQ(s.app.engine().scenes().loadedScene("dumyscene"), nullptr);
    EXPECT_EQ(s.app.text("practiceSetting/sequenceDropdown/text"), "IN ORDER");
    EXPECT_EQ(s.app.text("practiceSetting/scriptDropdown/text"), "BOOK");
    EXPECT_EQ(s.app.setting(settingsKey::hide_Details), "0");
    EXPECT_EQ(s.app.setting(settingsKey::include_Vowels), "0");
    // Reported on the press, and again as the settings are entered.
    auto all = s.events();
    // Guards the index below, which counts back two places from the end.
    ASSERT_GE(all.size(), 2u);
    const Event settings { "Screen Name", { { "screen", "Practice Settings" } } };
    EXPECT_EQ(all[all.size() - 2], settings);
    EXPECT_EQ(all.back(), settings);
}

// --- The ways out -------------------------------------------------------------------

TEST(PracticeWord, ThePracticeSettingsButtonStoresWhatIsOnScreenForTheSettings)
{
    struct Case {
        int steps; // nexts from the first card
        std::string script; // button pressed first; empty keeps book
        bool hideDetails; // flipped first
        std::string storedScript;
        std::string storedHidden;
        std::int64_t lastQuestionNo;
    };
    // The stored number is the place of the card on screen plus one. Four steps stand on card 5
    // and store 6, no step stores 2, and on card 22 the result is 23, one past the deck.
    const Case cases[] = {
        { 4, "cursive", true, "CURSIVE", "1", 6 },
        { 0, "", false, "BOOK", "0", 2 },
        { 21, "viewAll", false, "VIEW ALL", "0", 23 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedScript + " on card " + std::to_string(c.steps + 1));
        Cards s;
        s.openFromSettings();
        s.standOn(c.steps, c.script, c.hideDetails);
        // Counted just before the tap, so that the one report added afterwards can be told from
        // those of the entry.
        const auto events = s.events().size();
        ASSERT_TRUE(s.app.tap(at("practiceSettings")));
        EXPECT_EQ(s.app.setting(settingsKey::scriptType), c.storedScript);
        EXPECT_EQ(s.app.setting(settingsKey::hide_Details), c.storedHidden);
        EXPECT_EQ(s.lastQuestionNo(), c.lastQuestionNo);
        EXPECT_FALSE(s.hasContent(kScreen));
        // The settings come down from above like the browser does, and are already loaded at the
        // press, a full height off the screen.
        EXPECT_FLOAT_EQ(s.app.engine().scenes().loadedScene("practiceSetting")->view().y(), -s.app.engine().contentSize().height);
        s.settle();
        EXPECT_EQ(s.app.scene(), "practiceSetting");
        // The settings keep the learner's choices.
        EXPECT_EQ(s.app.text("practiceSetting/scriptDropdown/text"), c.storedScript);
        EXPECT_EQ(s.app.isShown("practiceSetting/hideDetails/checked"), c.hideDetails);
        // Only the settings' own screen report follows.
        auto all = s.events();
        // With just one report added, and that one a screen name, there is no room for a cancelled
        // practice.
        ASSERT_EQ(all.size(), events + 1);
        EXPECT_EQ(all.back().name, "Screen Name");
    }
}

// The window closed on the cards keeps what the practice-settings button keeps,
// on either route, and cancels nothing.
TEST(PracticeWord, ClosingTheWindowKeepsThePlaceAsThePracticeSettingsButtonDoes)
{
    struct Case {
        int wordId; // the card tapped in the alphabet; 0 for the settings
        int steps; // nexts from the first card
        std::string script; // button pressed first; empty keeps the first script
        bool hideDetails; // flipped first
        std::string storedScript;
        std::string storedHidden;
        std::int64_t lastQuestionNo;
    };
    // The last row enters at card 30 and takes two steps, so it stands on card 32 and stores 33.
    // There the number follows the card's place in the full set, not the steps taken.
    const Case cases[] = {
        { 0, 4, "cursive", true, "CURSIVE", "1", 6 },
        { 0, 0, "", false, "BOOK", "0", 2 },
        { 0, 21, "viewAll", false, "VIEW ALL", "0", 23 },
        { 30, 2, "ancient", true, "ANCIENT", "1", 33 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedScript + " on card " + std::to_string(c.steps + 1) + (c.wordId ? " from the alphabet" : ""));
        Cards s;
        if (c.wordId)
            s.openFromAlphabet(c.wordId);
        else
            s.openFromSettings();
        s.standOn(c.steps, c.script, c.hideDetails);
        const auto events = s.events().size();
        // The stores are read after the window has closed, so what they hold was written by the
        // closing itself; no button was pressed to leave.
        s.app.closeWindow();
        EXPECT_EQ(s.app.setting(settingsKey::scriptType), c.storedScript);
        EXPECT_EQ(s.app.setting(settingsKey::hide_Details), c.storedHidden);
        EXPECT_EQ(s.lastQuestionNo(), c.lastQuestionNo);
        EXPECT_EQ(s.events().size(), events) << "no report: the practice was not cancelled";
    }
}

TEST(PracticeWord, TheMenuButtonAndEscapeCancelThePracticeAndGoHomeAtOnce)
{
    for (const std::string way : { "menu", "Escape" }) {
        SCOPED_TRACE(way);
        Cards s;
        // None of these but vowels is a default, so a report built from default values would not
        // match.
        s.openFromSettings({ .sequence = "AT RANDOM", .sofits = "1", .script = "BLOCK" });
        if (way == "menu")
            ASSERT_TRUE(s.app.tap(at("menu")));
        else
            s.key(way);
        // No settle() comes before this check: going home has no slide, and the scene is current
        // as soon as the press is handled.
        EXPECT_EQ(s.app.scene(), "hebrewHomeScene");
        EXPECT_FALSE(s.app.engine().scenes().isTransitioning());
        EXPECT_FALSE(s.hasContent(kScreen));
        // The stored "0" for vowels and "1" for final forms appear in the report as "false" and
        // "true".
        const Event cancelled { "Practice cancelled", practiceMap("AT RANDOM", "false", "true", "BLOCK") };
        ASSERT_EQ(s.eventsNamed("Practice cancelled"), std::vector<Event> { cancelled });
    }
}

TEST(PracticeWord, EveryWayOutClosesTheConnectionReleasesTheRecordingsAndLetsOnePlayOn)
{
    // Open connections are counted through the process's own list of open files, so where that
    // list does not exist the test is skipped instead of passing without having checked.
    if (!canCountOpenHandles())
        GTEST_SKIP() << "no /proc/self/fd to count open files with";
    struct Case {
        std::string way;
        std::string scene;
        bool settingsOpen; // the screen reached holds a connection of its own
    };
    const Case cases[] = {
        { "menu", "hebrewHomeScene", false },
        { "fullAlphabet", "theAlephbetScene", false },
        { "practiceSettings", "practiceSetting", true },
        { "completionPopup/startPractice", "practiceSetting", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Cards s;
        // The path is resolved to its real form, without symbolic links, so that it can match the
        // names under which the system lists open files.
        auto db = std::filesystem::canonical(s.app.documents() / "hebrewDB");
        ASSERT_TRUE(s.app.tap("hebrewHomeScene/menu/practice"));
        const int settingsHandles = openHandlesTo(db);
        // The settings must really hold the database open. If this count were 0, the equalities
        // below would hold without proving anything.
        ASSERT_GT(settingsHandles, 0);
        ASSERT_TRUE(s.app.tap("practiceSetting/start"));
        s.settle();
        EXPECT_EQ(openHandlesTo(db), settingsHandles) << "the cards' own connection, the settings' closed";
        // Turning the sound on starts a recording and decodes others, which gives the way out
        // something to release and something to leave playing.
        s.tapSound("soundSwitch");
        if (c.way == "completionPopup/startPractice")
            s.walkToPopup();
        ASSERT_FALSE(s.app.audio.decoded.empty());
        // Marks the place in the audio log, so that only the calls made while leaving are looked
        // at.
        const auto calls = s.app.audio.calls.size();
        ASSERT_TRUE(s.app.tap(at(c.way)));
        s.settle();
        EXPECT_EQ(s.app.scene(), c.scene);
        EXPECT_EQ(openHandlesTo(db), c.settingsOpen ? settingsHandles : 0);
        // What was decoded is released; what plays is not stopped.
        EXPECT_TRUE(s.app.audio.decoded.empty());
        // Searching with rfind from position 0 finds the text only at the very start. Every call
        // after the mark must therefore be an unload; a stop or a play would fail here.
        for (auto call = s.app.audio.calls.begin() + static_cast<std::ptrdiff_t>(calls); call != s.app.audio.calls.end(); ++call)
            EXPECT_EQ(call->rfind("unload ", 0), 0u) << *call;
    }
}

// --- Sound --------------------------------------------------------------------------

TEST(PracticeWord, OnAFreshInstallTheSoundIsMutedAndStepsPlayNothing)
{
    Cards s;
    s.openFromSettings();
    EXPECT_EQ(s.soundImage("soundSwitch"), "Images/sound-inactive-icon.png");
    // On a fresh install no kind is marked, so the three buttons show their plain images and are
    // dimmed.
    const std::pair<const char*, const char*> plain[] = { { "nameButton", "Images/NameOfCharacter.png" },
        { "pronunciationButton", "Images/Pronunciation.png" }, { "soundButton", "Images/Sound.png" } };
    for (const auto& [button, image] : plain) {
        EXPECT_EQ(s.soundImage(button), image);
        EXPECT_FLOAT_EQ(s.soundOpacity(button), 0.8f);
    }
    // The switch itself is not dimmed while the sound is off.
    EXPECT_FLOAT_EQ(s.soundOpacity("soundSwitch"), 1);
    s.next(3);
    ASSERT_TRUE(s.app.tap(at("previous")));
    s.key("Space");
    EXPECT_TRUE(s.app.audio.played.empty());
    // Muted steps do not even ask the player to stop, so moving through the cards leaves the audio
    // untouched.
    EXPECT_EQ(s.app.audio.stops, 0);

    // The column stands above the legend, just left of the panel.
    Box column = s.app.find(at("soundControls/soundButton"))->worldBox();
    Box legend = s.app.find(at("legend"))->worldBox();
    Box panel = s.app.find(at("detailsSide/detailsPanel"))->worldBox();
    // With heights growing downwards, this says that the lower edge of the column lies above the
    // legend's upper edge.
    EXPECT_LE(column.y + column.height, legend.y);
    EXPECT_LE(column.x + column.width, panel.x);
    // The legend ends at the panel's left edge, to within two units.
    EXPECT_NEAR(legend.x + legend.width, panel.x, 2);
    EXPECT_EQ(s.app.text(at("legend")), "N= Name \nP= Pronunciation \nS= Sound");
    EXPECT_EQ(s.app.find<Text>(at("legend"))->style().font, "AdobeHebrew-Regular.ttf");
    EXPECT_FLOAT_EQ(s.app.find<Text>(at("legend"))->style().size, 8);
    EXPECT_EQ(s.app.find<Text>(at("legend"))->style().align, TextAlign::Right);
}

TEST(PracticeWord, UnmutingMarksPronunciationPlaysTheCardAndEveryStepPlaysTheNewCard)
{
    Cards s;
    s.openFromSettings();
    s.next(2);
    s.tapSound("soundSwitch");
    EXPECT_EQ(s.soundImage("soundSwitch"), "Images/sound-active-icon.png");
    EXPECT_EQ(s.soundImage("pronunciationButton"), "Images/p-selected.png");
    EXPECT_EQ(s.soundImage("nameButton"), "Images/NameOfCharacter.png");
    EXPECT_EQ(s.soundImage("soundButton"), "Images/Sound.png");
    for (const char* button : { "nameButton", "pronunciationButton", "soundButton" })
        EXPECT_FLOAT_EQ(s.soundOpacity(button), 1);
    // Exactly one recording, that of card 3 on screen. The two cards passed while muted are not
    // made up for.
    EXPECT_EQ(s.app.audio.played, std::vector<std::string> { file(3, RecordingKind::Pronunciation) });
    // The kind is stored as a number, "1" for pronunciation and, in the next test, "2" for the
    // name. It is kept in the preferences, while the mute state is kept in the settings.
    EXPECT_EQ(s.app.preference(settingsKey::selectedSoundButton), "1");
    EXPECT_EQ(s.app.setting(settingsKey::isMuted), "0");

    ASSERT_TRUE(s.app.tap(at("next")));
    EXPECT_TRUE(s.app.swipe(at("background"), 60, 0));
    s.key("Space");
    // The four plays in turn: turning the sound on at card 3, the step to card 4, the swipe to the
    // right back to card 3, and Space, which plays the same card once more.
    EXPECT_EQ(s.app.audio.played,
        (std::vector<std::string> { file(3, RecordingKind::Pronunciation), file(4, RecordingKind::Pronunciation),
            file(3, RecordingKind::Pronunciation), file(3, RecordingKind::Pronunciation) }));
}

TEST(PracticeWord, AKindChosenWhileMutedPlaysOnceTheSoundIsOn)
{
    Cards s;
    s.openFromSettings();
    s.tapSound("nameButton");
    EXPECT_EQ(s.soundImage("nameButton"), "Images/n-selected.png");
    EXPECT_EQ(s.soundImage("pronunciationButton"), "Images/Pronunciation.png");
    // Marking a kind does not light the button up, as the dimming follows the mute state and not
    // the choice.
    EXPECT_FLOAT_EQ(s.soundOpacity("nameButton"), 0.8f);
    EXPECT_TRUE(s.app.audio.played.empty());
    EXPECT_EQ(s.app.preference(settingsKey::selectedSoundButton), "2");
    // Pronunciation is marked by unmuting when nothing was chosen before. Here the name was
    // chosen, and that choice stands.
    s.tapSound("soundSwitch");
    EXPECT_EQ(s.app.audio.played, std::vector<std::string> { file(1, RecordingKind::Name) });
    EXPECT_EQ(s.soundImage("nameButton"), "Images/n-selected.png");
    s.tapSound("soundButton");
    EXPECT_EQ(s.app.audio.played.back(), file(1, RecordingKind::Sound));
}

TEST(PracticeWord, AQuickNextNextCutsTheFirstRecordingOff)
{
    Cards s;
    s.openFromSettings();
    s.tapSound("soundSwitch");
    // Clears the log of the unmuting, so that it begins with the two steps under test.
    s.app.audio.calls.clear();
    ASSERT_TRUE(s.app.tap(at("next")));
    ASSERT_TRUE(s.app.tap(at("next")));
    std::vector<std::string> plays;
    // Keeps stops and plays and drops the rest, such as loading and unloading, whose number
    // depends on what is decoded ahead.
    for (const std::string& call : s.app.audio.calls) {
        if (call == "stopAll" || call.rfind("play ", 0) == 0)
            plays.push_back(call);
    }
    // Each play must follow a stop, which is what cuts off the recording of card 2 when card 3
    // comes at once.
    EXPECT_EQ(plays, (std::vector<std::string> { "stopAll", "play " + file(2, RecordingKind::Pronunciation), "stopAll",
                         "play " + file(3, RecordingKind::Pronunciation) }));
}

TEST(PracticeWord, MutingWhileARecordingPlaysLetsItEndAndSilencesTheNextSteps)
{
    Cards s;
    s.openFromSettings();
    s.tapSound("soundSwitch");
    ASSERT_EQ(s.app.audio.played.size(), 1u);
    // Turning the sound on and playing may already have caused stops, so the check below compares
    // with this count and not with zero.
    const int stops = s.app.audio.stops;
    s.key("M");
    EXPECT_EQ(s.app.audio.stops, stops) << "the recording goes on to its end";
    EXPECT_EQ(s.soundImage("soundSwitch"), "Images/sound-inactive-icon.png");
    EXPECT_FLOAT_EQ(s.soundOpacity("pronunciationButton"), 0.8f);
    EXPECT_EQ(s.soundImage("pronunciationButton"), "Images/p-selected.png");
    EXPECT_EQ(s.app.setting(settingsKey::isMuted), "1");
    // Two steps, Space and a press on another kind would each play something with the sound on.
    // The count stays at one.
    s.next(2);
    s.key("Space");
    s.tapSound("soundButton");
    EXPECT_EQ(s.app.audio.played.size(), 1u);
}

TEST(PracticeWord, AStepPlaysARecordingDecodedBeforeItAndKeepsOnlyTheNextOnesDecoded)
{
    Cards s;
    // Random order with vowels and final forms gives all 40 cards, and the order cannot be guessed
    // from the ids. The 39 steps below reach the last card without raising the popup.
    s.openFromSettings({ .sequence = "AT RANDOM", .vowels = "1", .sofits = "1" });
    s.tapSound("soundButton");
    s.tapSound("soundSwitch");
    for (int step = 0; step < 39; ++step) {
        // A copy, not a reference: the step changes the set, and the question is what was decoded
        // before it.
        const std::set<std::string> before = s.app.audio.decoded;
        const auto loads = s.app.audio.loaded.size();
        ASSERT_TRUE(s.app.tap(at("next")));
        const std::string& played = s.app.audio.played.back();
        EXPECT_EQ(played, file(s.card(), RecordingKind::Sound));
        // The recording played must already have been in the set, so that a step does not have to
        // wait for decoding.
        EXPECT_TRUE(before.contains(played)) << "step " << step << ": " << played << " was not decoded ahead";
        // The card's three recordings and the selected kind's of its neighbours.
        EXPECT_LE(s.app.audio.decoded.size(), 5u);
        // All three kinds of the current card stay ready, so changing the kind is as quick as
        // stepping.
        for (RecordingKind kind : { RecordingKind::Pronunciation, RecordingKind::Name, RecordingKind::Sound })
            EXPECT_TRUE(s.app.audio.decoded.contains(file(s.card(), kind)));
        // Limits the work of one step. The new card needs its two other kinds and its next
        // neighbour one recording, which makes three, as the card just left stays decoded in the
        // selected kind. The limit of four leaves one spare.
        EXPECT_LE(s.app.audio.loaded.size() - loads, 4u);
    }
}

TEST(PracticeWord, TheSoundStateComesBackOnEveryVisit)
{
    Cards s;
    s.openFromSettings();
    s.tapSound("soundButton");
    s.tapSound("soundSwitch");
    ASSERT_TRUE(s.app.tap(at("menu")));
    // The same app is used again, so what comes back was kept by the stores and not set up anew.
    s.openFromSettings();
    EXPECT_EQ(s.soundImage("soundSwitch"), "Images/sound-active-icon.png");
    EXPECT_EQ(s.soundImage("soundButton"), "Images/s-selected.png");
    // Muted elsewhere while the cards were away: entering reads the store again.
    ASSERT_TRUE(s.app.tap(at("menu")));
    // Written directly to the settings while another screen is up, so the cards can learn of it
    // only by reading the store as they are entered.
    s.store(settingsKey::isMuted, "1");
    s.openFromSettings();
    EXPECT_EQ(s.soundImage("soundSwitch"), "Images/sound-inactive-icon.png");
    EXPECT_FLOAT_EQ(s.soundOpacity("soundButton"), 0.8f);
    ASSERT_TRUE(s.app.tap(at("next")));
    // Neither visit that found the sound on played anything on entering, and the step on the last
    // visit was muted.
    EXPECT_EQ(s.app.audio.played.size(), 1u) << "only the unmuting played";
}

// --- Reports and counters -----------------------------------------------------------

TEST(PracticeWord, EnteringReportsThePracticeStartWithTheStoredChoices)
{
    struct Case {
        Choices choices;
        std::map<std::string, std::string> parameters;
    };
    // The choices are given by position: sequence, vowels, final forms, script, hidden details.
    // The last of them does not appear among the reported parameters.
    const Case cases[] = {
        { {}, practiceMap("IN ORDER", "false", "false", "BOOK") },
        { { "AT RANDOM", "1", "0", "CURSIVE", "1" }, practiceMap("AT RANDOM", "true", "false", "CURSIVE") },
        { { "IN ORDER", "0", "1", "VIEW ALL", "0" }, practiceMap("IN ORDER", "false", "true", "VIEW ALL") },
    };
    for (const Case& c : cases) {
        Cards s;
        s.openFromSettings(c.choices);
        const Event started { "Practice started", c.parameters };
        // Compares the whole list, so a second start report in the same visit would fail as well.
        EXPECT_EQ(s.eventsNamed("Practice started"), std::vector<Event> { started });
        s.walkToPopup();
        // Completing sends the same parameters as starting; only the name of the report differs.
        EXPECT_EQ(s.events().back(), (Event { "Practice completed", c.parameters }));
    }

    // From the alphabet nothing of a practice was chosen: the script is the
    // alphabet's "notSelected", and the 40 cards include every group.
    Cards s;
    s.openFromAlphabet(7);
    EXPECT_EQ(s.eventsNamed("Practice started"), (std::vector<Event> { { "Practice started", practiceMap("", "true", "true", "notSelected") } }));
}

TEST(PracticeWord, TheReportComesAsTheCardsAreEnteredAfterTheirSlide)
{
    Cards s;
    // The two taps are made by hand here, because openFromSettings() would let the slide finish
    // before anything could be checked.
    ASSERT_TRUE(s.app.tap("hebrewHomeScene/menu/practice"));
    ASSERT_TRUE(s.app.tap("practiceSetting/start"));
    // One millisecond short of the slide's 150: the cards can be seen coming in but have not been
    // entered. The next advance of 1 ms completes it.
    s.app.advance(149);
    EXPECT_TRUE(s.eventsNamed("Practice started").empty());
    EXPECT_EQ(s.app.preference(settingsKey::session_count), "0");
    s.app.advance(1);
    EXPECT_EQ(s.eventsNamed("Practice started").size(), 1u);
    EXPECT_EQ(s.app.preference(settingsKey::session_count), "1");
}

TEST(PracticeWord, EveryEntryCountsAStartUpToFour)
{
    struct Case {
        std::string before;
        std::string after;
    };
    // Below four an entry adds one, so 3 becomes 4. From four on the value is left alone, even at
    // 9. A value that is not a whole number of zero or more, such as "2.5", "-1" or "lots", ends
    // as 0, without this entry being counted.
    const Case cases[] = { { "0", "1" }, { "3", "4" }, { "4", "4" }, { "9", "9" }, { "2.5", "0" }, { "-1", "0" }, { "lots", "0" } };
    for (const Case& c : cases) {
        SCOPED_TRACE("session_count \"" + c.before + "\"");
        Cards s;
        s.storePreference(settingsKey::session_count, c.before);
        s.openFromAlphabet(1);
        EXPECT_EQ(s.app.preference(settingsKey::session_count), c.after);
    }
    Cards s;
    // Switched off, the cross-promotion overlay never covers Start while the count rises.
    s.storePreference(settingsKey::showOverlay, "1");
    // Five visits in one app, each left through the menu so that the next can start from home. The
    // fourth reaches the limit and the fifth leaves it there.
    for (const char* expected : { "1", "2", "3", "4", "4" }) {
        s.openFromSettings();
        EXPECT_EQ(s.app.preference(settingsKey::session_count), expected);
        ASSERT_TRUE(s.app.tap(at("menu")));
    }
}

// --- Keys ---------------------------------------------------------------------------

TEST(PracticeWord, EachKeyDoesWhatItsButtonDoes)
{
    struct Case {
        std::vector<std::string> keys;
        int card;
        std::string script; // folder of the face
        bool detailsShown;
        std::string selected; // kind marked: "N", "P", "S" or ""
        bool soundOn;
        std::vector<std::string> played;
    };
    const std::string p2 = file(2, RecordingKind::Pronunciation);
    // Each row is a run of keys with the state expected at its end. In Right, M, Space, M, Space
    // the first M plays card 2, the first Space plays it again, the second M mutes and the last
    // Space is silent, which leaves two plays.
    const Case cases[] = {
        { { "Right" }, 2, "Book", true, "", false, {} },
        { { "PageDown", "PageDown" }, 3, "Book", true, "", false, {} },
        { { "Right", "Left" }, 1, "Book", true, "", false, {} },
        { { "Right", "Right", "PageUp" }, 2, "Book", true, "", false, {} },
        { { "Left" }, 1, "Book", true, "", false, {} },
        { { "2" }, 1, "Block", true, "", false, {} },
        { { "3" }, 1, "Cursive", true, "", false, {} },
        { { "4" }, 1, "Ancient", true, "", false, {} },
        { { "5", "1" }, 1, "Book", true, "", false, {} },
        { { "5", "5" }, 1, "ViewAll", true, "", false, {} },
        { { "D" }, 1, "Book", false, "", false, {} },
        { { "N" }, 1, "Book", true, "N", false, {} },
        { { "S", "P" }, 1, "Book", true, "P", false, {} },
        { { "Right", "M" }, 2, "Book", true, "P", true, { p2 } },
        { { "Right", "M", "Space", "M", "Space" }, 2, "Book", true, "P", false, { p2, p2 } },
        { { "Right", "M", "N" }, 2, "Book", true, "N", true, { p2, file(2, RecordingKind::Name) } },
        { { "Right", "M", "Right" }, 3, "Book", true, "P", true, { p2, file(3, RecordingKind::Pronunciation) } },
        // Keys the screen has no use for.
        { { "Z", "Return", "6", "Up", "Down", "Tab" }, 1, "Book", true, "", false, {} },
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& k : c.keys)
            trace += k + " ";
        SCOPED_TRACE(trace);
        Cards s;
        s.openFromSettings();
        for (const auto& k : c.keys)
            s.key(k);
        // Gives the flip started by D its full 300 ms before the details are looked at; the other
        // keys take effect at once.
        s.app.advance(300);
        EXPECT_EQ(s.app.scene(), kScreen);
        EXPECT_EQ(s.card(), c.card);
        EXPECT_EQ(s.faceScript(), c.script);
        EXPECT_EQ(s.detailsShown(), c.detailsShown);
        const std::map<std::string, std::string> marks { { "N", "nameButton" }, { "P", "pronunciationButton" }, { "S", "soundButton" } };
        // The image of a marked kind has "-selected" in its name. Both sides are booleans, so one
        // expectation checks that the right button is marked and that the others are not. With no
        // letter expected, all three must be plain.
        for (const auto& [letter, button] : marks)
            EXPECT_EQ(s.soundImage(button).find("-selected") != std::string::npos, letter == c.selected) << button;
        EXPECT_EQ(s.soundImage("soundSwitch"), c.soundOn ? "Images/sound-active-icon.png" : "Images/sound-inactive-icon.png");
        EXPECT_EQ(s.app.audio.played, c.played);
    }
}

TEST(PracticeWord, AHeldKeyActsOnceAndDOpensTheDetailsAgain)
{
    Cards s;
    s.openFromSettings({ .hideDetails = "1" });
    s.key("Right");
    // The repeats must not count as presses: one real press and two repeats end on card 2, not on
    // card 4.
    s.key("Right", true);
    s.key("Right", true);
    EXPECT_EQ(s.card(), 2);
    // The details were stored as hidden, so D opens them. The repeat that follows must not close
    // them again.
    s.key("D");
    s.app.advance(300);
    EXPECT_TRUE(s.detailsShown());
    s.key("D", true);
    s.app.advance(300);
    EXPECT_TRUE(s.detailsShown());
}

TEST(PracticeWord, RightOnTheLastCardBringsThePopupAndEnterPractisesAgain)
{
    Cards s;
    // From card 39 the first Right goes to 40, the last card, and the second raises the popup.
    s.openFromAlphabet(39);
    s.key("Right");
    s.key("Right");
    ASSERT_TRUE(s.popupShown());
    s.key("Escape");
    EXPECT_TRUE(s.popupShown()) << "the popup has no way to close but its buttons";
    EXPECT_EQ(s.app.scene(), kScreen);
    s.key("Return");
    EXPECT_FALSE(s.popupShown());
    EXPECT_EQ(s.card(), 1);
    // With the popup gone, Return has no use on the screen and the card stays as it is.
    s.key("Return");
    EXPECT_EQ(s.card(), 1);
}

// --- Layout -------------------------------------------------------------------------

bool overlap(const Box& a, const Box& b)
{
    // The comparisons are strict, so boxes that merely touch do not overlap. One from 0 to 10
    // beside one from 10 to 20 fails b.x < a.x + a.width, since 10 is not less than 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The slack allows for rounding in the float layout: an edge up to 0.01 units outside still counts
// as inside.
bool inside(const Box& inner, const Box& outer, float slack = 0.01f)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack
        && inner.y + inner.height <= outer.y + outer.height + slack;
}

// Puts position and size into the failure messages, so a broken layout can be understood without a
// picture of the screen.
std::string describe(const Box& b)
{
    return "(" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.width) + " x " + std::to_string(b.height) + ")";
}

// What a person checks of the layout in every window shape: nothing leaves the
// screen, the rows of buttons, the sound column, the legend and the card keep
// clear of each other and of the panel, the panel stands at the right edge with
// the details picture in its upper part and previous and next under it, and
// the popup fits.
TEST(PracticeWord, TheLayoutFitsEveryShapeFromFourByThreeToTwoByOne)
{
    struct Shape {
        int width;
        int height;
        std::string model;
    };
    // The ratios of width to height run from 1.33 at 800x600 to about 2.17 at 2436x1125. The model
    // is varied too, as it is passed to the app along with the size.
    const Shape shapes[] = { { 1024, 768, "iPad" }, { 2048, 1536, "iPad" }, { 1280, 800, "Galaxy Tab" }, { 800, 600, "Desktop" },
        { 1136, 640, "Desktop" }, { 1920, 1080, "Desktop" }, { 1280, 640, "Desktop" }, { 2436, 1125, "Desktop" } };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + shape.model);
        Cards s({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        s.openFromSettings({ .script = "VIEW ALL" });
        // The size the app lays its content out in, which need not be the window's pixels. The
        // boxes are compared with this and not with the shape's width and height.
        Size area = s.app.engine().contentSize();
        const Box screen { 0, 0, area.width, area.height };
        auto box = [&s](const std::string& name) { return s.app.find(at(name))->worldBox(); };

        const Box panel = box("detailsSide/detailsPanel");
        EXPECT_FLOAT_EQ(panel.x + panel.width, area.width);
        EXPECT_NEAR(panel.centre().y, area.height / 2, 0.01);
        EXPECT_TRUE(inside(box("detailWordDisplay"), panel));
        // With heights growing downwards, a smaller centre means that the picture sits in the
        // upper part of the panel.
        EXPECT_LT(box("detailWordDisplay").centre().y, panel.centre().y);
        EXPECT_NEAR(box("viewDetails").centre().y, panel.centre().y, 0.01);
        EXPECT_NEAR(box("viewDetails").centre().x, panel.centre().x, 0.01);
        const Box previous = box("previous");
        const Box next = box("next");
        for (const Box& step : { previous, next }) {
            EXPECT_GE(step.x, panel.x) << describe(step);
            EXPECT_LE(step.x + step.width, panel.x + panel.width) << describe(step);
            // The buttons must start at or below the panel's lower edge, and stay within its
            // width.
            EXPECT_GE(step.y, panel.y + panel.height) << describe(step);
        }
        EXPECT_FALSE(overlap(box("hideDetails"), previous));
        EXPECT_FALSE(overlap(box("hideDetails"), box("detailWordDisplay")));

        std::vector<std::string> left { "menu", "practiceSettings", "fullAlphabet", "wordDisplay", "legend" };
        for (const ScriptCase& script : kScripts)
            left.push_back("scripts/" + script.button);
        for (const char* control : { "soundSwitch", "nameButton", "pronunciationButton", "soundButton" })
            left.push_back(std::string("soundControls/") + control);
        // Compares each pair once, as j starts after i, and checks each widget by itself against
        // the screen and the left edge of the panel.
        for (std::size_t i = 0; i < left.size(); ++i) {
            const Box a = box(left[i]);
            EXPECT_TRUE(inside(a, screen)) << left[i] << " " << describe(a);
            EXPECT_LE(a.x + a.width, panel.x + 0.01f) << left[i] << " " << describe(a);
            for (std::size_t j = i + 1; j < left.size(); ++j) {
                // The view-all button is hidden under its selected image.
                if (left[j] == "scripts/viewAll")
                    continue;
                EXPECT_FALSE(overlap(a, box(left[j]))) << left[i] << " " << describe(a) << " and " << left[j] << " " << describe(box(left[j]));
            }
        }
        // Past the last card, the popup.
        s.walkToPopup();
        // The popup starts at twice its size, so its boxes mean something only after it has shrunk
        // to normal.
        s.settle();
        EXPECT_TRUE(inside(box("completionPopup/panel"), screen));
        EXPECT_TRUE(inside(box("completionPopup/message"), box("completionPopup/panel")));
        EXPECT_FALSE(overlap(box("completionPopup/message"), box("completionPopup/practiceAgain")));
        EXPECT_FALSE(overlap(box("completionPopup/practiceAgain"), box("completionPopup/startPractice")));
    }
}

// Previous and next, in every window shape: on the screen with a margin, clear
// of each other, of the panel's frame and of every other control, and in the
// bottom row beside the script buttons.
TEST(PracticeWord, TheStepButtonsKeepClearOfThePanelAndTheEdges)
{
    struct Shape {
        int width;
        int height;
        std::string model;
    };
    // Takes in a very wide window as well, 1600x600 with a ratio of 2.67, where the height leaves
    // little room under the panel.
    const Shape shapes[] = { { 1136, 640, "Desktop" }, { 1024, 768, "iPad" }, { 800, 600, "Desktop" }, { 1280, 800, "Galaxy Tab" },
        { 1600, 600, "Desktop" }, { 1920, 1080, "Desktop" } };
    // In content units, the same measure as the boxes, and applied to all four edges of the
    // screen.
    constexpr float kLeastMargin = 4;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + shape.model);
        // Both states are tried because a different button stands on the panel in each of them.
        for (const char* hidden : { "0", "1" }) {
            SCOPED_TRACE(std::string("details hidden ") + hidden);
            Cards s({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
            s.openFromSettings({ .hideDetails = hidden });
            const Size area = s.app.engine().contentSize();
            auto box = [&s](const std::string& name) { return s.app.find(at(name))->worldBox(); };
            const Box previous = box("previous");
            const Box next = box("next");
            const Box panel = box("detailsSide/detailsPanel");
            const Box blockButton = box("scripts/block");
            EXPECT_FALSE(overlap(previous, next)) << describe(previous) << " and " << describe(next);
            for (const auto& [name, step] : { std::pair { "previous", previous }, std::pair { "next", next } }) {
                EXPECT_GE(step.x, kLeastMargin) << name << " " << describe(step);
                EXPECT_GE(step.y, kLeastMargin) << name << " " << describe(step);
                EXPECT_LE(step.x + step.width, area.width - kLeastMargin) << name << " " << describe(step);
                EXPECT_LE(step.y + step.height, area.height - kLeastMargin) << name << " " << describe(step);
                EXPECT_FALSE(overlap(step, panel)) << name << " " << describe(step) << " and the panel " << describe(panel);
                // In the bottom row, at 4:3 as at 16:9.
                EXPECT_GT(step.y + step.height, blockButton.y) << name << " " << describe(step);
                for (const char* other : { "menu", "practiceSettings", "fullAlphabet", "detailsSide/hideDetails", "detailsSide/viewDetails",
                         "scripts/book", "scripts/block", "scripts/cursive", "scripts/ancient", "scripts/viewAll", "legend",
                         "soundControls/soundSwitch", "soundControls/nameButton", "soundControls/pronunciationButton",
                         "soundControls/soundButton" }) {
                    // Hidden widgets keep their boxes, so they have to be left out: the button of
                    // the current script, whichever of the two details buttons is not in use, and
                    // any other that is not on screen.
                    if (!s.app.isShown(at(other)))
                        continue;
                    EXPECT_FALSE(overlap(step, box(other))) << name << " " << describe(step) << " and " << other << " " << describe(box(other));
                }
            }
        }
    }
}

// --- Bad input ----------------------------------------------------------------------

void overwrite(const std::filesystem::path& file, const std::string& bytes)
{
    // Replaces the whole content. The stream closes at the end of the function, so the bytes are
    // in the file before the app opens it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(PracticeWord, ACardWithoutItsPictureIsLoggedAndTheScreenGoesOn)
{
    struct Case {
        std::string change;
        std::string logged;
        bool faceOnCard2;
        bool detailsOnCard2;
    };
    // Two ways for a picture to be missing, a path to a file that does not exist and a card
    // without a path, each tried for the face and for the details. They are logged with different
    // messages, and the picture that is not affected must still show.
    const Case cases[] = {
        { "Book = 'Images/Cards/Book/gone.png'", "image not found: \"Images/Cards/Book/gone.png\"", false, true },
        { "DetailWord = 'Images/Cards/Details/gone.png'", "image not found: \"Images/Cards/Details/gone.png\"", true, false },
        { "Book = ''", "hebrewDB: practice deck: card 2 has no picture in Book", false, true },
        { "DetailWord = ''", "hebrewDB: practice deck: card 2 has no picture in DetailWord", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Cards s;
        // Changed before the cards are opened, because the deck is read from the database as the
        // screen comes up.
        ASSERT_TRUE(s.workingCopy().execute("UPDATE Cards SET " + c.change + " WHERE Id = 2"));
        // Starts listening after the app has been built, so the text searched holds what opening
        // and stepping wrote.
        log::LogCapture log;
        s.openFromSettings();
        s.tapSound("soundSwitch");
        ASSERT_TRUE(s.app.tap(at("next")));
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        // The picture counts as absent whether it is hidden or stands there without any width. The
        // size is looked at just when it is shown, because the second half of the condition is
        // skipped otherwise.
        EXPECT_EQ(s.app.isShown(at("wordDisplay")) && s.app.find(at("wordDisplay"))->worldBox().width > 0, c.faceOnCard2);
        EXPECT_EQ(s.app.isShown(at("detailWordDisplay")) && s.app.find(at("detailWordDisplay"))->worldBox().width > 0, c.detailsOnCard2);
        // The recording does not depend on the picture, so card 2 is still heard.
        EXPECT_EQ(s.app.audio.played.back(), file(2, RecordingKind::Pronunciation));
        // Drawn as it is, it goes on to the next card.
        EXPECT_TRUE(s.app.screenshot(s.app.documents() / "card2.png"));
        ASSERT_TRUE(s.app.tap(at("next")));
        EXPECT_EQ(s.face(), "Images/Cards/Book/3.png");
        EXPECT_EQ(s.detailPicture(), "Images/Cards/Details/3.png");
        ASSERT_TRUE(s.app.tap(at("previous")));
        // The change touched at most the book face of card 2. Its block face is whole, so the same
        // card shows again in another script.
        ASSERT_TRUE(s.app.tap(at("scripts/block")));
        EXPECT_EQ(s.face(), "Images/Cards/Block/2.png");
    }
}

TEST(PracticeWord, WithoutAReadableWorkingCopyTheControlsShowAndNothingSteps)
{
    enum Route { FromSettings, FromAlphabet };
    for (Route route : { FromSettings, FromAlphabet }) {
        SCOPED_TRACE(route == FromSettings ? "from the settings" : "from the alphabet");
        Cards s;
        // Done after the app has started and before the cards are opened, so that the screen
        // itself meets the broken file.
        overwrite(s.app.documents() / "hebrewDB", "these are not the cards you are looking for");
        log::LogCapture log;
        if (route == FromSettings)
            s.openFromSettings();
        else
            s.openFromAlphabet(5);
        EXPECT_TRUE(log.contains("hebrewDB")) << log.text();
        for (const char* control : { "menu", "fullAlphabet", "previous", "next", "viewDetails", "scripts/block", "soundControls/soundSwitch",
                 "legend", "detailsSide/detailsPanel", "background" })
            EXPECT_NE(s.app.find(at(control)), nullptr) << control;
        // With no deck the two pictures are not there at all, which is more than being hidden.
        // Code that looks them up has to be ready for a null result.
        EXPECT_EQ(s.app.find(at("wordDisplay")), nullptr);
        EXPECT_EQ(s.app.find(at("detailWordDisplay")), nullptr);

        // Goes through the controls that would step, play, flip or change the script. They still
        // take their touches, as the results of the taps show, but they have no card to work on.
        s.tapSound("soundSwitch");
        ASSERT_TRUE(s.app.tap(at("next")));
        ASSERT_TRUE(s.app.tap(at("previous")));
        EXPECT_TRUE(s.app.swipe(at("background"), -100, 0));
        for (const char* key : { "Right", "Left", "Space", "S", "3", "D" })
            s.key(key);
        ASSERT_TRUE(s.app.tap(at("scripts/ancient")));
        s.app.advance(300);
        EXPECT_FALSE(s.popupShown());
        EXPECT_TRUE(s.app.audio.played.empty());
        EXPECT_TRUE(s.app.isShown(at("viewDetails")));
        EXPECT_TRUE(s.app.screenshot(s.app.documents() / "empty.png"));
        // The screen can still be left in the usual way, so a broken database does not trap the
        // learner on it.
        ASSERT_TRUE(s.app.tap(at("menu")));
        EXPECT_EQ(s.app.scene(), "hebrewHomeScene");
    }
}

TEST(PracticeWord, AStepFindsTheNextCardsPicturesDecodedAhead)
{
    for (const char* hideDetails : { "0", "1" }) {
        SCOPED_TRACE(std::string("hide_Details ") + hideDetails);
        Cards s;
        s.openFromSettings({ .hideDetails = hideDetails });
        // A step needs two pictures when the details are showing and one when they are hidden.
        const std::size_t shownOfACard = s.app.isShown(at("detailWordDisplay")) ? 2 : 1;
        (void)s.app.snapshot();
        for (const char* step : { "next", "next", "previous" }) {
            SCOPED_TRACE(step);
            // Waits until the decoding ahead is done, so that the step is tested with the
            // neighbours ready and does not depend on how fast the worker happens to be.
            s.app.waitForPictures();
            // The count before the step is subtracted afterwards, so the pictures of earlier cards
            // are left out. With the details showing, the difference has to be exactly 2.
            const std::size_t before = s.app.media().worker().handedOver();
            ASSERT_TRUE(s.app.tap(at(step)));
            s.app.waitForPictures();
            (void)s.app.snapshot();
            // The face, and the details while shown, came from the worker.
            EXPECT_EQ(s.app.media().worker().handedOver() - before, shownOfACard);
        }
    }
}

}
}
