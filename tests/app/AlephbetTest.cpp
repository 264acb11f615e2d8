#include "data/Database.h"
#include "data/SettingsKeys.h"
#include "practice/PracticeDeck.h"
#include "scenes/practiceWord.h"
#include "platform/core/Log.h"
#include "tests/driver/CleanLog.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillora::testing {
namespace {

constexpr const char* kScreen = "theAlephbetScene";

std::string at(const std::string& name) { return std::string(kScreen) + "/" + name; }
std::string card(int id) { return at("letter" + std::to_string(id)); }

// Where the flash cards are opened, a screen that notes how it was reached and
// builds the practice deck as the flash cards do on the alphabet route, from the
// app's own stores and working copy.
class FlashCardsStandIn final : public Scene {
public:
    explicit FlashCardsStandIn(AppContext& app)
        : m_app(app)
    {
    }

    // What it was opened with; nothing when it was not the flash cards' own.
    std::optional<PracticeWordParams> params;
    std::string cameFrom;
    std::optional<PracticeDeck> deck;

protected:
    void onCreate(const SceneParams& given) override
    {
        params.reset();
        if (const auto* opened = given.get<PracticeWordParams>())
            params = *opened;
        cameFrom = engine().scenes().previousSceneName();
        m_workingCopy = m_app.content.openWorkingCopy();
        deck = PracticeDeck::buildFromAlphabet(m_workingCopy ? &*m_workingCopy : nullptr, m_app.settings, engine().random());
    }
    void onDestroy() override { m_workingCopy.reset(); }

private:
    AppContext& m_app;
    std::optional<Database> m_workingCopy;
};

// The real app past its splash, with the alphabet a learner opens from the
// home menu, and the flash cards it leads to.
class Alphabet {
public:
    explicit Alphabet(DriverOptions options = {})
        : app(std::move(options))
    {
        app.skipSplash();
        app.engine().scenes().registerScene("practiceWord", [this] {
            auto screen = std::make_unique<FlashCardsStandIn>(app.context());
            flashCards = screen.get();
            return screen;
        });
    }

    void openFromHome()
    {
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/theAlephbet"));
        ASSERT_EQ(app.scene(), kScreen);
    }
    void key(const std::string& name, bool repeat = false) { app.engine().key(KeyEvent { name, repeat }); }
    void keys(const std::vector<std::string>& names)
    {
        for (const auto& name : names)
            key(name);
    }
    bool loaded(const std::string& name) { return app.engine().scenes().loadedScene(name) != nullptr; }
    Box box(const std::string& name)
    {
        DisplayObject* object = app.find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->worldBox() : Box {};
    }
    // The tab that shows its chosen picture; "" when none does, "several" when more than one.
    std::string chosenTab()
    {
        std::string chosen;
        for (const char* tab : { "standard", "vowels", "sofit" }) {
            std::string picture = app.imagePath(at(std::string(tab) + "Tab"));
            if (picture.ends_with("-selected.png"))
                chosen = chosen.empty() ? tab : "several";
        }
        return chosen;
    }
    // The grid on screen, by its name; "" when none or more than one is.
    std::string gridShown()
    {
        std::string shown;
        for (const char* grid : { "standardWords", "vowelsWords", "sofitWords" }) {
            if (app.isShown(at(grid)))
                shown = shown.empty() ? grid : "";
        }
        return shown;
    }
    // The ids of the cards on screen, in the order of their names.
    std::vector<int> idsShown()
    {
        std::vector<int> ids;
        for (int id = 1; id <= 40; ++id) {
            if (app.isShown(card(id)))
                ids.push_back(id);
        }
        return ids;
    }
    // The card the focus frame is drawn around; 0 when the frame is not shown.
    int focused()
    {
        std::string grid = gridShown();
        if (grid.empty() || !app.isShown(at(grid + "/focusFrame")))
            return 0;
        auto frame = app.find<Group>(at(grid + "/focusFrame"))->contentBox();
        for (int id : idsShown()) {
            Box c = box(card(id));
            if (frame && frame->x < c.x && frame->y < c.y && frame->x + frame->width > c.x + c.width
                && frame->y + frame->height > c.y + c.height && frame->width < c.width * 1.2f)
                return id;
        }
        return -1;
    }
    // The "Action" and "Screen Name" events, in order, each as its name and value.
    std::vector<std::pair<std::string, std::string>> reports()
    {
        std::vector<std::pair<std::string, std::string>> found;
        std::ifstream outbox(app.documents() / "analytics-outbox.jsonl");
        for (std::string line; std::getline(outbox, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == "Action")
                found.emplace_back("Action", event["parameters"]["selected"]);
            else if (event["event"] == "Screen Name")
                found.emplace_back("Screen Name", event["parameters"]["screen"]);
        }
        return found;
    }

    TestApp app;
    FlashCardsStandIn* flashCards = nullptr;
};

TEST(Alephbet, EachCardStandsRightToLeftInItsRowAndTheGridIsCentredAThirdDown)
{
    struct Shape {
        int width;
        int height;
        std::string model;
        float side;
    };
    struct Place {
        std::string tab;
        int id;
        int row;
        int fromRight; // cards between it and the grid's right edge
    };
    // The top row's ends, where each next row starts, and each grid's last card.
    const std::vector<Place> places {
        { "standard", 1, 0, 0 }, { "standard", 8, 0, 7 }, { "standard", 9, 1, 0 }, { "standard", 16, 1, 7 },
        { "standard", 17, 2, 0 }, { "standard", 22, 2, 5 },
        { "vowels", 23, 0, 0 }, { "vowels", 30, 0, 7 }, { "vowels", 31, 1, 0 }, { "vowels", 35, 1, 4 },
        { "sofit", 36, 0, 0 }, { "sofit", 40, 0, 4 },
    };
    const std::map<std::string, int> widest { { "standard", 8 }, { "vowels", 8 }, { "sofit", 5 } };
    for (const Shape& shape : { Shape { 1136, 640, "Desktop", 51 }, Shape { 1024, 768, "iPad", 45 }, Shape { 1280, 800, "Galaxy Tab", 51 } }) {
        Alphabet a({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        a.openFromHome();
        Size area = a.app.engine().contentSize();
        float s = shape.side;
        // Second row one side and 6 units below the first, third 2.22 sides below it.
        const float rowTops[] = { 0, s + 6, 2.22f * s };
        for (const Place& p : places) {
            SCOPED_TRACE(shape.model + ", card " + std::to_string(p.id));
            ASSERT_TRUE(a.app.tap(at(p.tab + "Tab")));
            int cards = widest.at(p.tab);
            float gridWidth = static_cast<float>(cards) * s + static_cast<float>(cards - 1) * 5;
            float rightEdge = (area.width + gridWidth) / 2;
            Box b = a.box(card(p.id));
            EXPECT_NEAR(b.width, s, 0.01f);
            EXPECT_NEAR(b.height, s, 0.01f);
            EXPECT_NEAR(b.x + b.width, rightEdge - static_cast<float>(p.fromRight) * (s + 5), 0.01f);
            EXPECT_NEAR(b.y, area.height * 0.333f + rowTops[p.row], 0.01f);
            EXPECT_EQ(a.app.imagePath(card(p.id)), "Words/" + std::to_string(p.id) + ".png");
        }
    }
}

TEST(Alephbet, EveryCardAndTheFocusFrameLieOnScreenBelowTheTabsAtEveryShape)
{
    struct Shape {
        int width;
        int height;
        std::string model;
    };
    struct Tab {
        std::string name;
        int widest; // cards in its widest row, the top one
    };
    const std::vector<Shape> shapes {
        { 1136, 640, "Desktop" }, { 1024, 768, "Desktop" }, { 1024, 768, "iPad" }, { 800, 600, "Desktop" },
        { 1280, 800, "Galaxy Tab" }, { 1600, 600, "Desktop" }, { 1920, 1080, "Desktop" },
        // Narrower still: 45 units just fit at 5:4, and a square leaves too little for them.
        { 1280, 1024, "Desktop" }, { 768, 768, "Desktop" },
    };
    const std::vector<Tab> tabs { { "standard", 8 }, { "vowels", 8 }, { "sofit", 5 } };
    auto inside = [](const Box& b, const Size& area, float top) {
        return b.x >= 0 && b.x + b.width <= area.width && b.y >= top && b.y + b.height <= area.height;
    };
    for (const Shape& shape : shapes) {
        for (const Tab& tab : tabs) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + shape.model + ", " + tab.name);
            Alphabet a({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
            a.openFromHome();
            ASSERT_TRUE(a.app.tap(at(tab.name + "Tab")));
            Size area = a.app.engine().contentSize();
            float tabsBottom = 0;
            for (const char* name : { "standardTab", "vowelsTab", "sofitTab" }) {
                Box t = a.box(at(name));
                tabsBottom = std::max(tabsBottom, t.y + t.height);
            }
            std::vector<int> ids = a.idsShown();
            ASSERT_FALSE(ids.empty());
            for (int id : ids) {
                Box b = a.box(card(id));
                EXPECT_TRUE(inside(b, area, tabsBottom)) << "card " << id << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height
                                                         << " in " << area.width << "x" << area.height << ", tabs end at " << tabsBottom;
            }
            // The frame around the top row's rightmost card, then its leftmost.
            a.key("Right");
            std::vector<std::string> lefts(static_cast<std::size_t>(tab.widest - 1), "Left");
            for (int expected : { ids.front(), ids.front() + tab.widest - 1 }) {
                if (expected != ids.front())
                    a.keys(lefts);
                ASSERT_EQ(a.focused(), expected);
                std::optional<Box> frame = a.app.find<Group>(at(a.gridShown() + "/focusFrame"))->contentBox();
                ASSERT_TRUE(frame.has_value());
                EXPECT_TRUE(inside(*frame, area, tabsBottom)) << "frame around card " << expected << " at " << frame->x << "," << frame->y;
            }
        }
    }
}

TEST(Alephbet, ItOpensOnTheStoredGroupAndStoresNoScript)
{
    struct Case {
        std::optional<std::string> stored; // Alephbet when the alphabet is built
        std::string tab;
        std::string grid;
        int first;
        int last;
    };
    const std::vector<Case> cases {
        { "Standard", "standard", "standardWords", 1, 22 },
        { "Vowels", "vowels", "vowelsWords", 23, 35 },
        { "Sofit", "sofit", "sofitWords", 36, 40 },
        // Damaged, the store shows the letters.
        { "Hebrew", "standard", "standardWords", 1, 22 },
        { std::nullopt, "standard", "standardWords", 1, 22 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        Alphabet a;
        ASSERT_TRUE(a.app.context().settings.save(settingsKey::scriptType, "CURSIVE"));
        if (c.stored) {
            ASSERT_TRUE(a.app.context().settings.save(settingsKey::Alephbet, *c.stored));
        }
        a.app.engine().scenes().gotoScene(kScreen);
        EXPECT_EQ(a.chosenTab(), c.tab);
        EXPECT_EQ(a.gridShown(), c.grid);
        std::vector<int> ids;
        for (int id = c.first; id <= c.last; ++id)
            ids.push_back(id);
        EXPECT_EQ(a.idsShown(), ids);
        EXPECT_EQ(a.app.setting(settingsKey::scriptType), "notSelected");
        EXPECT_EQ(a.app.setting(settingsKey::Alephbet), c.stored);
    }
}

// A stored group of ten megabytes, with line breaks and raw bytes in it, shows
// the letters and gives one readable line in the log, not the whole text.
TEST(Alephbet, AHugeOrGarbledStoredGroupIsQuotedShortInTheLog)
{
    const std::string garbled = "Vowels\n" + std::string("\x1b[2J\xff\r\0", 7) + "forged: line";
    for (const std::string& stored : { std::string(10 << 20, 'S'), garbled }) {
        SCOPED_TRACE(stored.size());
        Alphabet a;
        ASSERT_TRUE(a.app.context().settings.save(settingsKey::Alephbet, stored));
        log::LogCapture log;
        a.app.engine().scenes().gotoScene(kScreen);
        EXPECT_EQ(a.gridShown(), "standardWords");
        EXPECT_TRUE(everyLogLineIsClean(log.text(), 400));
        EXPECT_TRUE(log.contains("Alephbet holds \"")) << log.text().substr(0, 400);
    }
}

TEST(Alephbet, AFirstRunFromTheHomeMenuShowsTheLetters)
{
    Alphabet a;
    a.openFromHome();
    EXPECT_EQ(a.chosenTab(), "standard");
    EXPECT_EQ(a.gridShown(), "standardWords");
    EXPECT_EQ(a.idsShown().size(), 22U);
    EXPECT_EQ(a.app.text(at("note")), "(Read from right to left)");
    EXPECT_EQ(a.app.text(at("topBar/title")), "The Hebrew Alephbet");
    EXPECT_EQ(a.app.find(at("topBar/menuIcon")), nullptr);
}

TEST(Alephbet, AnotherTabStoresItsGroupAtOnceAndTheChosenTabDoesNothing)
{
    struct Step {
        std::string tab; // tapped
        std::string chosen; // then
        std::string grid;
        std::string stored; // Alephbet then
    };
    // Before each step the store is given a value no tab writes, so a tab that
    // writes anything is seen.
    const std::vector<Step> steps {
        { "sofit", "sofit", "sofitWords", "Sofit" },
        { "sofit", "sofit", "sofitWords", "untouched" },
        { "vowels", "vowels", "vowelsWords", "Vowels" },
        { "standard", "standard", "standardWords", "Standard" },
        { "standard", "standard", "standardWords", "untouched" },
        { "vowels", "vowels", "vowelsWords", "Vowels" },
    };
    Alphabet a;
    a.openFromHome();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tab + " to " + step.stored);
        ASSERT_TRUE(a.app.context().settings.save(settingsKey::Alephbet, "untouched"));
        DisplayObject* before = a.app.find(at(a.gridShown()));
        bool switches = step.stored != "untouched";
        ASSERT_TRUE(a.app.tap(at(step.tab + "Tab")));
        EXPECT_EQ(a.app.setting(settingsKey::Alephbet), step.stored);
        EXPECT_EQ(a.chosenTab(), step.chosen);
        EXPECT_EQ(a.gridShown(), step.grid);
        EXPECT_EQ(a.app.find(at(step.grid)) == before, !switches) << "a grid is built only when the tab changes";
    }
}

TEST(Alephbet, BackKeepsTheScreenAndEnteredAgainItFollowsTheStoredGroup)
{
    Alphabet a;
    a.openFromHome();
    ASSERT_TRUE(a.app.tap(at("sofitTab")));
    DisplayObject* tab = a.app.find(at("sofitTab"));
    ASSERT_TRUE(a.app.tap(at("topBar/back")));
    EXPECT_EQ(a.app.scene(), "hebrewHomeScene");
    EXPECT_FALSE(a.app.engine().scenes().isTransitioning());
    EXPECT_TRUE(a.loaded(kScreen));
    // The home menu stores the letters; the kept screen shows them.
    a.openFromHome();
    EXPECT_EQ(a.app.find(at("sofitTab")), tab) << "the content was kept";
    EXPECT_EQ(a.app.setting(settingsKey::Alephbet), "Standard");
    EXPECT_EQ(a.chosenTab(), "standard");
    EXPECT_EQ(a.gridShown(), "standardWords");
    EXPECT_EQ(a.idsShown().size(), 22U);
    // A group stored while it is left, and one no tab names, as on its first build.
    for (const auto& [stored, chosen] : { std::pair { "Vowels", "vowels" }, std::pair { "Hebrew", "standard" } }) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(a.app.tap(at("topBar/back")));
        ASSERT_TRUE(a.app.context().settings.save(settingsKey::Alephbet, stored));
        a.app.engine().scenes().gotoScene(kScreen);
        EXPECT_EQ(a.chosenTab(), chosen);
        EXPECT_EQ(a.app.setting(settingsKey::Alephbet), stored) << "entering writes no group";
    }
}

TEST(Alephbet, ACardOpensTheFullDeckAtItselfAndRemovesTheAlphabet)
{
    struct Case {
        std::string tab;
        int id;
        CardType ctype;
        std::string group; // Alephbet, as the deck leaves it
    };
    const std::vector<Case> cases {
        { "standard", 1, CardType::Standard, "Standard" }, { "standard", 22, CardType::Standard, "Standard" },
        { "vowels", 23, CardType::Vowel, "Vowels" }, { "vowels", 35, CardType::Vowel, "Vowels" }, { "sofit", 36, CardType::Sofit, "Sofit" },
        { "sofit", 40, CardType::Sofit, "Sofit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Alphabet a;
        a.openFromHome();
        if (c.tab != "standard") {
            ASSERT_TRUE(a.app.tap(at(c.tab + "Tab")));
        }
        ASSERT_TRUE(a.app.tap(card(c.id)));
        EXPECT_FALSE(a.loaded(kScreen)) << "content and state removed";
        // Slides up: the flash cards come in from below.
        ASSERT_TRUE(a.app.engine().scenes().isTransitioning());
        EXPECT_FLOAT_EQ(a.app.engine().scenes().loadedScene("practiceWord")->view().y(), a.app.engine().contentSize().height);
        a.app.advance(150);
        EXPECT_EQ(a.app.scene(), "practiceWord");
        EXPECT_EQ(a.app.setting(settingsKey::word_id), std::to_string(c.id));
        ASSERT_NE(a.flashCards, nullptr);
        EXPECT_EQ(a.flashCards->cameFrom, kScreen);
        EXPECT_EQ(a.flashCards->params, (PracticeWordParams { c.ctype }));
        PracticeDeck& deck = *a.flashCards->deck;
        EXPECT_EQ(deck.size(), 40);
        ASSERT_NE(deck.currentCard(), nullptr);
        EXPECT_EQ(deck.currentCard()->Id, c.id);
        EXPECT_EQ(a.app.setting(settingsKey::Alephbet), c.group);
        // The last card asks for the completion popup on its first next.
        EXPECT_EQ(deck.stepForward() == DeckStep::EndReached, c.id == 40);
    }
}

TEST(Alephbet, TheLastLetterThenNextThenTheFullAlphabetOpensAFreshAlphabetOnTheVowels)
{
    Alphabet a;
    a.openFromHome();
    ASSERT_TRUE(a.app.tap(card(22)));
    a.app.advance(150);
    ASSERT_NE(a.flashCards, nullptr);
    ASSERT_EQ(a.flashCards->deck->stepForward(), DeckStep::Moved);
    ASSERT_EQ(a.flashCards->deck->currentCard()->Id, 23);
    // The full-alphabet button of the flash cards: it discards them and slides down.
    a.app.engine().scenes().discardScene("practiceWord");
    a.app.engine().scenes().gotoScene(kScreen, { .effect = SceneEffect::SlideDown });
    a.app.advance(150);
    ASSERT_EQ(a.app.scene(), kScreen);
    EXPECT_EQ(a.chosenTab(), "vowels");
    EXPECT_EQ(a.gridShown(), "vowelsWords");
    EXPECT_EQ(a.idsShown().front(), 23);
}

TEST(Alephbet, ItReportsEachGridBuiltAndEachEntryInOrder)
{
    Alphabet a;
    a.openFromHome();
    ASSERT_TRUE(a.app.tap(at("vowelsTab")));
    ASSERT_TRUE(a.app.tap(at("vowelsTab")));
    ASSERT_TRUE(a.app.tap(at("topBar/back")));
    a.openFromHome();
    a.key("3");
    ASSERT_TRUE(a.app.tap(card(40)));
    a.app.advance(150);
    const std::vector<std::pair<std::string, std::string>> expected {
        { "Action", "Standard Alephbet" },
        { "Screen Name", "The Alephbet" },
        { "Action", "Vowels Alephbet" },
        // Entered again, its content kept, on the letters the home menu stored.
        { "Screen Name", "The Alephbet" },
        { "Action", "Standard Alephbet" },
        { "Action", "Sofits Alephbet" },
    };
    EXPECT_EQ(a.reports(), expected);
}

TEST(Alephbet, TheKeysActThroughTheButtons)
{
    struct Case {
        std::vector<std::string> keys;
        std::string chosen;
        int focused; // the card framed; 0 for none
    };
    const std::vector<Case> cases {
        { {}, "standard", 0 },
        { { "2" }, "vowels", 0 },
        { { "3" }, "sofit", 0 },
        { { "Keypad 2", "1" }, "standard", 0 },
        // The first arrow puts the focus on the first card; Left goes on to the next.
        { { "Right" }, "standard", 1 },
        { { "Left", "Left", "Left" }, "standard", 3 },
        { { "Left", "Right", "Right" }, "standard", 1 },
        { { "Down", "Down" }, "standard", 9 },
        { { "Down", "Down", "Down", "Down" }, "standard", 17 },
        { { "Left", "Down", "Up" }, "standard", 1 },
        // The third row is shorter: from the seventh card from the right, Down lands on its last.
        { { "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Down", "Down" }, "standard", 22 },
        { { "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Down", "Down", "Left", "Up" }, "standard", 14 },
        { { "3", "Left", "Left", "Left", "Left", "Left", "Left", "Left" }, "sofit", 40 },
        // A new grid has no focus of its own.
        { { "Left", "Left", "2" }, "vowels", 0 },
        { { "2", "Down", "Down" }, "vowels", 31 },
        { { "2", "Down", "Left", "Down" }, "vowels", 32 },
        { { "Return" }, "standard", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        Alphabet a;
        a.openFromHome();
        a.keys(c.keys);
        a.app.present();
        EXPECT_EQ(a.app.scene(), kScreen);
        EXPECT_EQ(a.chosenTab(), c.chosen);
        EXPECT_EQ(a.focused(), c.focused);
    }
}

TEST(Alephbet, ReturnOpensTheFocusedCardAndEscapeIsTheBackButton)
{
    Alphabet a;
    a.openFromHome();
    a.keys({ "2", "Left", "Left" });
    a.key("Return", true);
    EXPECT_TRUE(a.loaded(kScreen)) << "a held key acts once";
    a.key("Return");
    EXPECT_FALSE(a.loaded(kScreen));
    a.app.advance(150);
    ASSERT_EQ(a.app.scene(), "practiceWord");
    EXPECT_EQ(a.app.setting(settingsKey::word_id), "24");
    EXPECT_EQ(a.flashCards->params, (PracticeWordParams { CardType::Vowel }));

    Alphabet b;
    b.openFromHome();
    b.keys({ "3", "Left" });
    b.key("Escape", true);
    EXPECT_EQ(b.app.scene(), kScreen) << "a held key acts once";
    b.key("Escape");
    EXPECT_EQ(b.app.scene(), "hebrewHomeScene");
    // Back keeps the screen: entered again while the store still names its
    // group, it is as it was left, its focus included.
    b.app.engine().scenes().gotoScene(kScreen);
    EXPECT_EQ(b.chosenTab(), "sofit");
    EXPECT_EQ(b.focused(), 36);
}

}
}
