#include "platform/core/ImageButton.h"
#include "platform/core/Rectangle.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

// What a go hands the journal screen, which notes it beside its create step.
struct Given {
    std::string text;
};

// A screen that writes each of its steps into a shared journal and carries
// one full-screen button, so tests can act from inside its own handler.
class JournalScene final : public Scene {
public:
    JournalScene(std::vector<std::string>& journal, std::function<void(JournalScene&)> onButton = {},
        std::function<void(JournalScene&)> onCreated = {})
        : m_journal(journal)
        , m_onButton(std::move(onButton))
        , m_onCreated(std::move(onCreated))
    {
    }

    int visits = 0; // own state: survives a discard, not a removal
    using Scene::engine;
    using Scene::timers;

protected:
    void onCreate(const SceneParams& params) override
    {
        ++visits;
        std::string note = name() + ".create";
        if (const Given* given = params.get<Given>())
            note += "(" + given->text + ")";
        m_journal.push_back(note);
        auto& button = view().add<ImageButton>("button", "none.png", "none.png", engine().contentSize());
        button.onRelease = [this] {
            if (m_onButton)
                m_onButton(*this);
            m_journal.push_back(name() + ".button-done");
        };
        if (m_onCreated)
            m_onCreated(*this);
    }
    void onEnter() override { m_journal.push_back(name() + ".enter"); }
    void onExit() override { m_journal.push_back(name() + ".exit"); }
    void onDestroy() override { m_journal.push_back(name() + ".destroy"); }
    void onKey(const KeyEvent& event) override { m_journal.push_back(name() + ".key(" + event.key + ")"); }
    void onAppEnding() override { m_journal.push_back(name() + ".appEnding"); }

private:
    std::vector<std::string>& m_journal;
    std::function<void(JournalScene&)> m_onButton;
    std::function<void(JournalScene&)> m_onCreated;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void add(const std::string& name, std::function<void(JournalScene&)> onButton = {}, std::function<void(JournalScene&)> onCreated = {})
    {
        driver.engine().scenes().registerScene(name, [this, onButton, onCreated] {
            return std::make_unique<JournalScene>(journal, onButton, onCreated);
        });
    }
    SceneManager& scenes() { return driver.engine().scenes(); }
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    JournalScene* loaded(const std::string& name) { return dynamic_cast<JournalScene*>(scenes().loadedScene(name)); }

    TestDriver driver;
    std::vector<std::string> journal;
};

TEST_F(SceneManagerTest, StepsRunInOrderForGoDiscardRemoveAndRemoveAll)
{
    add("a");
    add("b");
    add("c");

    scenes().gotoScene("a", { .params = Given { "standard" } });
    EXPECT_EQ(take(), (std::vector<std::string> { "a.create(standard)", "a.enter" }));

    scenes().gotoScene("b");
    EXPECT_EQ(take(), (std::vector<std::string> { "b.create", "a.exit", "b.enter" }));
    EXPECT_EQ(scenes().shownSceneName(), "b");
    EXPECT_EQ(scenes().previousSceneName(), "a");

    // a kept its content: going back runs only its enter step.
    scenes().gotoScene("a");
    EXPECT_EQ(take(), (std::vector<std::string> { "b.exit", "a.enter" }));

    // Discarding a hidden screen runs its destroy step; its own state stays.
    scenes().discardScene("b");
    EXPECT_EQ(take(), (std::vector<std::string> { "b.destroy" }));
    ASSERT_NE(loaded("b"), nullptr);
    EXPECT_FALSE(loaded("b")->hasContent());
    scenes().gotoScene("b");
    EXPECT_EQ(take(), (std::vector<std::string> { "b.create", "a.exit", "b.enter" }));
    EXPECT_EQ(loaded("b")->visits, 2);

    // Discarding a screen that has no content does nothing.
    scenes().discardScene("c");
    EXPECT_TRUE(take().empty());

    // Removing drops the state too: the next visit starts as the first.
    scenes().removeScene("a");
    EXPECT_EQ(take(), (std::vector<std::string> { "a.destroy" }));
    EXPECT_EQ(loaded("a"), nullptr);
    scenes().gotoScene("a");
    take();
    EXPECT_EQ(loaded("a")->visits, 1);

    scenes().gotoScene("c");
    take();
    scenes().removeHiddenScenes();
    auto removed = take();
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string> { "a.destroy", "b.destroy" }));
    EXPECT_EQ(scenes().loadedSceneNames(), (std::vector<std::string> { "c" }));

    // Discarding the shown screen runs its exit step before its destroy step.
    scenes().discardScene("c");
    EXPECT_EQ(take(), (std::vector<std::string> { "c.exit", "c.destroy" }));
}

TEST_F(SceneManagerTest, AHandlerThatDropsItsOwnScreenRunsToItsEnd)
{
    add("menu", [](JournalScene& self) {
        auto& scenes = self.engine().scenes();
        scenes.removeScene("menu");
        // The screen's object and its button are still alive here.
        scenes.gotoScene("next");
    });
    add("next");
    scenes().gotoScene("menu");
    take();

    EXPECT_TRUE(driver.tap("menu/button"));
    EXPECT_EQ(take(), (std::vector<std::string> { "menu.exit", "menu.destroy", "next.create", "next.enter", "menu.button-done" }));
    EXPECT_EQ(driver.scene(), "next");
    EXPECT_EQ(scenes().loadedScene("menu"), nullptr);
    EXPECT_EQ(driver.find("menu/button"), nullptr);
}

TEST_F(SceneManagerTest, ACreateStepMayGoOnToAnotherScreen)
{
    add("start");
    add("settings");
    add("passThrough", {}, [](JournalScene& self) {
        self.engine().scenes().gotoScene("settings");
        self.engine().scenes().removeScene("passThrough");
    });
    scenes().gotoScene("start");
    take();

    scenes().gotoScene("passThrough", { .effect = SceneEffect::SlideDown });
    driver.advance(200);
    EXPECT_EQ(take(), (std::vector<std::string> { "passThrough.create", "settings.create", "start.exit", "settings.enter", "passThrough.destroy" }));
    EXPECT_EQ(driver.scene(), "settings");
    EXPECT_EQ(scenes().previousSceneName(), "passThrough");
    EXPECT_EQ(scenes().loadedScene("passThrough"), nullptr);
    EXPECT_TRUE(driver.isShown("settings/button"));
    EXPECT_FALSE(driver.isShown("start/button"));
}

TEST_F(SceneManagerTest, SlidesTakeTheirTimeOnTheVirtualClockAndHoldTouchesBack)
{
    add("a");
    add("b");
    scenes().gotoScene("a");
    take();
    float height = driver.engine().contentSize().height;

    scenes().gotoScene("b", { .effect = SceneEffect::SlideUp });
    EXPECT_EQ(take(), (std::vector<std::string> { "b.create", "a.exit" }));
    Group& incoming = scenes().loadedScene("b")->view();
    EXPECT_FLOAT_EQ(incoming.y(), height); // comes in from the bottom

    driver.advance(75);
    EXPECT_GT(incoming.y(), 0);
    EXPECT_LT(incoming.y(), height);
    EXPECT_FALSE(driver.tap("b/button")); // no touches while the screens move
    EXPECT_TRUE(take().empty());

    driver.advance(74);
    EXPECT_TRUE(take().empty());
    driver.advance(1);
    EXPECT_EQ(take(), (std::vector<std::string> { "b.enter" }));
    EXPECT_FLOAT_EQ(incoming.y(), 0);
    EXPECT_FALSE(driver.isShown("a/button"));

    scenes().gotoScene("a", { .effect = SceneEffect::SlideDown });
    EXPECT_FLOAT_EQ(scenes().loadedScene("a")->view().y(), -height); // from the top
    driver.advance(150);
    EXPECT_EQ(take(), (std::vector<std::string> { "b.exit", "a.enter" }));
}

TEST_F(SceneManagerTest, KeysReachTheShownScreenOnly)
{
    add("a");
    add("b");
    scenes().gotoScene("a");
    scenes().gotoScene("b", { .effect = SceneEffect::SlideUp });
    take();
    driver.engine().key({ "Right" }); // held back while the screens move
    driver.advance(150);
    driver.engine().key({ "Left" });
    EXPECT_EQ(take(), (std::vector<std::string> { "b.enter", "b.key(Left)" }));
}

// The window's close reaches the screen on show, once, and no other: not a
// kept screen behind it, nor one that has not finished sliding in.
TEST_F(SceneManagerTest, TheShownScreenAloneHearsOnceThatTheAppIsEnding)
{
    struct Case {
        std::string name;
        SceneEffect lastGo;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases {
        { "entered", SceneEffect::None, { "b.appEnding" } },
        { "sliding in", SceneEffect::SlideUp, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDriver own;
        std::vector<std::string> heard;
        for (const char* name : { "a", "b" })
            own.engine().scenes().registerScene(name, [&heard] { return std::make_unique<JournalScene>(heard); });
        own.engine().scenes().gotoScene("a");
        own.engine().scenes().gotoScene("b", { .effect = c.lastGo });
        heard.clear();
        own.closeWindow();
        own.closeWindow();
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(SceneManagerTest, TimersOfAScreenGoWithItsContent)
{
    int fired = 0;
    add("a");
    scenes().gotoScene("a");
    auto& scheduler = driver.engine().scheduler();
    std::size_t before = scheduler.pendingCount();
    // A timer started through the screen belongs to its content.
    auto& timers = loaded("a")->timers();
    timers.after(1000, [&] { ++fired; });
    timers.every(100, [&] { ++fired; });
    EXPECT_EQ(scheduler.pendingCount(), before + 2);
    scenes().discardScene("a");
    EXPECT_EQ(scheduler.pendingCount(), before);
    driver.advance(2000);
    EXPECT_EQ(fired, 0);
}

}
}
