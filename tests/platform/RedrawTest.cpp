// What the window's loop draws and when it sleeps: a frame only after
// something drawn has changed, and sleep until the next timer otherwise.

#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "platform/sdl/FramePacing.h"
#include "platform/sdl/RendererChoice.h"
#include "tests/driver/TestDriver.h"
#include "tests/platform/ShownScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillora::testing {
namespace {

// One row of the table below: apply makes a single change to a scene that has already been shown,
// and drawn says whether the next present has to draw a frame for it. The driver is handed over as
// well because the touch rows act through it and not through an object of the scene.
struct Change {
    const char* what;
    std::function<void(Shown&, TestDriver&)> apply;
    bool drawn;
};

TEST(Redraw, EachChangeToWhatIsShownDrawsOneFrameAndNothingElseDoes)
{
    // Several setters appear twice, once with a new value and once with the value already held, so
    // a setter that asks for a frame without comparing fails here. The rows expecting no frame
    // therefore lean on how build() sets up the scene: the picture at 0, 0 showing Default.png,
    // the label opaque and reading "Shalom", the button in front. Changing those starting values
    // means revisiting these rows.
    const Change changes[] = {
        { "a move", [](Shown& s, TestDriver&) { s.picture->setX(5); }, true },
        { "a move of a group", [](Shown& s, TestDriver&) { s.box->setPosition(3, 4); }, true },
        { "a move to where it is", [](Shown& s, TestDriver&) { s.picture->setPosition(0, 0); }, false },
        { "a scale", [](Shown& s, TestDriver&) { s.box->setScale(0.5f); }, true },
        { "an anchor", [](Shown& s, TestDriver&) { s.picture->setAnchor(0.5f, 0.5f); }, true },
        { "a fade", [](Shown& s, TestDriver&) { s.label->setAlpha(0.5f); }, true },
        { "the same opacity", [](Shown& s, TestDriver&) { s.label->setAlpha(1); }, false },
        { "hiding", [](Shown& s, TestDriver&) { s.box->setVisible(false); }, true },
        { "another picture", [](Shown& s, TestDriver&) { s.picture->setImagePath("Images/main-bg.png"); }, true },
        { "the same picture", [](Shown& s, TestDriver&) { s.picture->setImagePath("Images/Default.png"); }, false },
        { "a stretch", [](Shown& s, TestDriver&) { s.picture->stretchTo(Size { 10, 10 }); }, true },
        { "another text", [](Shown& s, TestDriver&) { s.label->setText("Aleph"); }, true },
        { "the same text", [](Shown& s, TestDriver&) { s.label->setText("Shalom"); }, false },
        { "a colour", [](Shown& s, TestDriver&) { s.label->setColor(Color { 200, 0, 0, 255 }); }, true },
        { "a fill", [](Shown& s, TestDriver&) { s.fill->setFill(Color { 1, 2, 3, 255 }); }, true },
        { "an added object", [](Shown& s, TestDriver&) { s.box->add<Rectangle>("more", Size { 1, 1 }, Color {}); }, true },
        { "a removed object", [](Shown& s, TestDriver&) { s.label->removeSelf(); }, true },
        { "bringing to the front", [](Shown& s, TestDriver&) { s.fill->toFront(); }, true },
        { "bringing the front one to the front", [](Shown& s, TestDriver&) { s.button->toFront(); }, false },
        { "a finger down on a button", [](Shown&, TestDriver& d) { d.press("button"); }, true },
        { "a finger down on nothing", [](Shown&, TestDriver& d) { d.engine().touch(TouchPhase::Began, 1, { 500, 10 }); }, false },
        { "input switched off", [](Shown& s, TestDriver&) { s.box->setInputEnabled(false); }, false },
        { "taking an object off the stage", [](Shown& s, TestDriver&) {
             // What detach returns lives only until this lambda ends, so it is gone before the
             // present that is counted; the cast marks it as deliberately unused.
             auto loose = s.label->parent()->detach(*s.label);
             (void)loose;
         }, true },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each row gets its own driver and scene, since changes would otherwise add up: after the
        // row that hides the box, for example, later rows would start from a scene with the box
        // hidden.
        TestDriver driver;
        Shown scene = build(driver);
        driver.present();
        // The count is taken after the first present, so the frame that shows the untouched scene
        // is not mistaken for the effect of the change.
        int before = driver.framesDrawn();
        ASSERT_EQ(before, 1) << "the first frame is always drawn";
        change.apply(scene, driver);
        driver.present();
        EXPECT_EQ(driver.framesDrawn() - before, change.drawn ? 1 : 0);
        // Once drawn, nothing more until the next change.
        driver.present();
        // Still measured from the same baseline: a change whose request for a frame outlived its
        // drawing would give 2 here instead of 1.
        EXPECT_EQ(driver.framesDrawn() - before, change.drawn ? 1 : 0);
    }
}

TEST(Redraw, AnObjectOffTheStageChangesNothingShownUntilItIsAttached)
{
    TestDriver driver;
    driver.present();
    // Built without a parent, so both setters below run on an object that no stage holds; the
    // present after them must leave the count at 1.
    auto loose = std::make_unique<Image>("loose", "Images/close.png");
    loose->setPosition(40, 40);
    loose->setAlpha(0.5f);
    driver.present();
    EXPECT_EQ(driver.framesDrawn(), 1);
    // Ownership moves into the layer here and loose is empty afterwards, which is why the picture
    // is looked for in the last frame and not through the pointer.
    driver.engine().overlayLayer().attach(std::move(loose));
    driver.present();
    EXPECT_EQ(driver.framesDrawn(), 2);
    EXPECT_TRUE(driver.lastFrame().showsImage("Images/close.png"));
}

TEST(Redraw, AnAnimationDrawsEachFrameWhileItRunsThenTheStageRests)
{
    TestDriver driver;
    auto& picture = driver.engine().overlayLayer().add<Image>("picture", "Images/close.png", Size { 20, 20 });
    driver.present();
    driver.engine().animator().animate(picture, { .x = 160.f }, 160);
    // The advance calls present as well as move the clock: one frame from the present above and
    // one for each of the ten steps make 11. The steps must also carry the move to the end of its
    // 160 ms, as x is then checked to be exactly 160.
    for (int frame = 1; frame <= 10; ++frame)
        driver.advance(Engine::kFrame);
    EXPECT_EQ(driver.framesDrawn(), 11);
    EXPECT_EQ(picture.x(), 160);
    // Long enough for many more frames, so an animation that went on asking for them after its end
    // would raise the count.
    driver.advance(5000);
    EXPECT_EQ(driver.framesDrawn(), 11);
}

TEST(Redraw, ATimerThatChangesNothingDrawsNothingAndOneThatChangesATextDrawsIt)
{
    TestDriver driver;
    auto& label = driver.engine().overlayLayer().add<Text>("clock", "0", TextStyle { "AdobeHebrew-Bold", 10 });
    driver.present();
    int ticks = 0;
    // Due at 1000, 2000 and 3000 ms, hence three ticks within the 3000 ms advance, the last one
    // exactly on its edge. The callback touches no object on the stage, so the count stays at the
    // first frame.
    TimerId idle = driver.engine().scheduler().every(1000, [&] { ++ticks; });
    driver.advance(3000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(driver.framesDrawn(), 1);
    driver.engine().scheduler().cancel(idle);

    TimerId clock = driver.engine().scheduler().after(1000, [&] { label.setText("1"); });
    // Stops one millisecond short of the timer, so the single millisecond that follows shows that
    // the text and its frame arrive on time and not early.
    driver.advance(999);
    EXPECT_EQ(driver.framesDrawn(), 1);
    driver.advance(1);
    EXPECT_EQ(driver.framesDrawn(), 2);
    EXPECT_EQ(driver.lastFrame().texts, std::vector<std::string> { "1" });
    driver.engine().scheduler().cancel(clock);
}

TEST(Redraw, WorkAfterThePresentRunsOnceTheNextFrameIsUpAndNotBefore)
{
    TestDriver driver;
    driver.engine().overlayLayer().add<Image>("splash", "Images/Default.png", Size { 568, 320 });
    std::vector<std::string> seen;
    // The callback records what it sees instead of asserting, so both running too early and not
    // running at all show up in seen. It needs the frame to be counted and stored as the last
    // frame before queued work runs.
    driver.engine().afterNextPresent([&] {
        seen.push_back(driver.framesDrawn() == 1 && driver.lastFrame().showsImage("Images/Default.png") ? "after the splash" : "too early");
        // Work queued by the work waits for the frame after.
        driver.engine().afterNextPresent([&] { seen.push_back("next frame"); });
    });
    EXPECT_TRUE(seen.empty());
    driver.present();
    EXPECT_EQ(seen, std::vector<std::string> { "after the splash" });
    // No object has changed since the first present, yet the work queued from inside the callback
    // must still run now. Had it been run in the same round as its parent, seen would have held
    // two entries one present earlier.
    driver.present();
    EXPECT_EQ(seen, (std::vector<std::string> { "after the splash", "next frame" }));
}

TEST(FramePacing, TheLoopSleepsUntilTheNextFrameTimerOrDeadlineAndForeverWhenNothingWaits)
{
    struct Case {
        const char* what;
        sdl::PacingState state;
        // Empty means sleep with no time limit, while 0 means do not sleep at all; the comparison
        // below keeps the two apart.
        std::optional<Millis> sleep;
    };
    // The earliest of the waiting times wins. A frame drawn at 994 with an interval of 16 makes
    // the next one due at 1010, so 10 ms remain at 1000; with the last frame at 999 it would be
    // due at 1015, but the timer at 1004 cuts the sleep to 4. A time already past gives 0, not a
    // negative sleep, and the interval counts only when a frame is needed.
    const Case cases[] = {
        { "nothing to draw, no timer", { .now = 1000 }, std::nullopt },
        { "a timer in 500 ms", { .now = 1000, .nextTimerDue = 1500 }, 500 },
        { "a timer overdue", { .now = 1000, .nextTimerDue = 900 }, 0 },
        { "a frame wanted, the last one 6 ms ago", { .now = 1000, .frameNeeded = true, .lastFrameAt = 994, .frameInterval = 16 }, 10 },
        { "a frame wanted, the last one long ago", { .now = 1000, .frameNeeded = true, .lastFrameAt = 100, .frameInterval = 16 }, 0 },
        { "a frame wanted where presenting waits for the display", { .now = 1000, .frameNeeded = true, .lastFrameAt = 999 }, 0 },
        { "a frame and a sooner timer", { .now = 1000, .frameNeeded = true, .lastFrameAt = 999, .frameInterval = 16, .nextTimerDue = 1004 }, 4 },
        { "a screenshot deadline", { .now = 1000, .nextTimerDue = 5000, .deadline = 1300 }, 300 },
        { "no frame wanted, the last frame is not a reason", { .now = 1000, .lastFrameAt = 999, .frameInterval = 16, .nextTimerDue = 3000 }, 2000 },
        { "a key after the loop rested, 6 ms after the last frame", { .now = 1000, .frameNeeded = true, .lastFrameAt = 994, .frameInterval = 16, .restedSinceFrame = true }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sdl::sleepBeforeNextTurn(c.state), c.sleep);
    }
}

// Frames drawn back to back (an animation, a drag) keep the interval; a
// frame that answers a key or a timer after the loop rested is drawn at once.
TEST(FramePacing, AFrameAfterRestIsDrawnAtOnceAndFramesBackToBackKeepTheInterval)
{
    struct Case {
        const char* what;
        sdl::PacingState state;
        bool due;
    };
    // The interval is over as soon as it has fully passed: 1010 - 994 is exactly 16 and the frame
    // is due. Rest since the last frame lifts the wait but does not create a need, so the first
    // row stays false. These answers have to agree with the sleep computed for the same states in
    // the test above: 10 ms where the frame is not yet due, 0 where it is.
    const Case cases[] = {
        { "nothing to draw", { .now = 1000, .lastFrameAt = 100, .frameInterval = 16, .restedSinceFrame = true }, false },
        { "an animation, 6 ms after its last frame", { .now = 1000, .frameNeeded = true, .lastFrameAt = 994, .frameInterval = 16 }, false },
        { "an animation, its interval over", { .now = 1010, .frameNeeded = true, .lastFrameAt = 994, .frameInterval = 16 }, true },
        { "a key 6 ms after the last frame, the loop at rest since", { .now = 1000, .frameNeeded = true, .lastFrameAt = 994, .frameInterval = 16, .restedSinceFrame = true }, true },
        { "presenting waits for the display", { .now = 1000, .frameNeeded = true, .lastFrameAt = 999 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sdl::frameDue(c.state), c.due);
    }
}

TEST(RendererChoice, SoftwareWhereGlWouldBeASoftwareRasteriserGpuWhereDrawingIsAccelerated)
{
    using sdl::RendererKind;
    struct Case {
        const char* what;
        sdl::GraphicsProbe probe;
        RendererKind kind;
    };
    // Fields left out keep their defaults, so each row states only what sets it apart. Under x11
    // and wayland the GPU is chosen when a device and direct GL are both present, and a forced
    // software GL outweighs them; windows, cocoa and android need neither. A named override or SDL
    // driver goes before all of that, as the "gpu" row on x11 without a device shows.
    const Case cases[] = {
        { "Xvfb: no device, no direct GL", { .videoDriver = "x11" }, RendererKind::Software },
        { "X11 with a GPU and DRI3", { .videoDriver = "x11", .gpuDevice = true, .displayDirectGl = true }, RendererKind::Gpu },
        { "a GPU behind an X server without direct GL", { .videoDriver = "x11", .gpuDevice = true }, RendererKind::Software },
        { "Wayland with a GPU", { .videoDriver = "wayland", .gpuDevice = true, .displayDirectGl = true }, RendererKind::Gpu },
        { "Wayland without a device", { .videoDriver = "wayland" }, RendererKind::Software },
        { "Mesa forced to software", { .videoDriver = "x11", .softwareGlForced = true, .gpuDevice = true, .displayDirectGl = true }, RendererKind::Software },
        { "Windows", { .videoDriver = "windows" }, RendererKind::Gpu },
        { "macOS", { .videoDriver = "cocoa" }, RendererKind::Gpu },
        { "Android", { .videoDriver = "android" }, RendererKind::Gpu },
        { "the dummy driver", { .videoDriver = "dummy" }, RendererKind::Software },
        { "the override asks for software", { .override = "software", .videoDriver = "windows" }, RendererKind::Software },
        { "the override asks for the GPU", { .override = "gpu", .videoDriver = "x11" }, RendererKind::Gpu },
        { "SDL's own driver named: software", { .sdlRenderDriver = "software", .videoDriver = "x11", .gpuDevice = true, .displayDirectGl = true }, RendererKind::Software },
        { "SDL's own driver named: opengl", { .sdlRenderDriver = "opengl", .videoDriver = "x11" }, RendererKind::Gpu },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdl::RendererChoice choice = sdl::chooseRenderer(c.probe);
        EXPECT_EQ(choice.kind, c.kind);
        // Whichever rule decides, the choice has to carry an explanation; its wording is left open
        // here.
        EXPECT_FALSE(choice.reason.empty());
    }
}

}
}
