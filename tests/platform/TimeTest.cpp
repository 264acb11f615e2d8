/*
 * Runs timers and animations on a clock that the tests move by hand, so each expected moment is an
 * exact number. A test starts its work through the engine, advances the driver, then compares what
 * the callbacks noted by reference. Stopping an advance partway, or one step short of a due time,
 * is how the tests tell "not yet" from "never".
 */
#include "platform/core/Rectangle.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

TEST(Time, TimersFireAtTheirTimeInOrderAndRepeatUntilCancelled)
{
    TestDriver driver;
    auto& scheduler = driver.engine().scheduler();
    const Clock& clock = driver.engine().clock();
    std::vector<std::pair<std::string, Millis>> fired;
    auto note = [&](const std::string& what) { fired.emplace_back(what, clock.now()); };

    scheduler.after(2000, [&] {
        note("splash");
        // Counts from the moment this callback runs, not from the end of the advance.
        scheduler.after(2000, [&] { note("notice"); });
    });
    scheduler.after(500, [&] { note("first"); });
    scheduler.after(500, [&] { note("second"); });
    TimerId tick = scheduler.every(1000, [&] { note("tick"); });
    TimerId never = scheduler.after(100, [&] { note("never"); });
    scheduler.cancel(never);

    // Stops between two ticks: the tick has run at 1000, 2000 and 3000, and cancelling it at 3500
    // keeps the one due at 4000 out of the list. The notice, started at 2000 for 2000 more, falls
    // in the second advance.
    driver.advance(3500);
    scheduler.cancel(tick);
    driver.advance(10000);

    // Entries due at the same moment keep the order in which they were started: "first" before
    // "second" at 500, and the splash before the tick at 2000.
    std::vector<std::pair<std::string, Millis>> expected {
        { "first", 500 }, { "second", 500 }, { "tick", 1000 }, { "splash", 2000 }, { "tick", 2000 }, { "tick", 3000 }, { "notice", 4000 }
    };
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// The window's loop sleeps while nothing happens and hands input to the engine
// before its next update; what a touch or a key starts counts from that moment,
// not from the last update before the sleep.
TEST(Time, WhatInputStartsAfterAnIdleSpellCountsFromTheInput)
{
    for (const char* input : { "touch", "key" }) {
        SCOPED_TRACE(input);
        TestDriver driver;
        Engine& engine = driver.engine();
        std::vector<Millis> fired;
        auto& button = engine.overlayLayer().add<Rectangle>("button", Size { 40, 40 }, Color {});
        button.setHitTestable(true);
        auto start = [&] { engine.scheduler().after(5000, [&] { fired.push_back(engine.clock().now()); }); };
        button.onTap = [&](const TapEvent&) {
            start();
            return true;
        };
        // Ten idle seconds pass on the platform's clock; the engine has not updated since.
        driver.clock().set(driver.clock().now() + 10000);
        if (std::string(input) == "touch") {
            engine.touch(TouchPhase::Began, 1, { 20, 20 });
            engine.touch(TouchPhase::Ended, 1, { 20, 20 });
        } else {
            // No handler listens for the key here, so the timer is started by hand right after it,
            // on the clock as the key left it.
            engine.key(KeyEvent { "Return" });
            start();
        }
        // The input comes at 10000, so a delay of 5000 ends at 15000. Counted from before the idle
        // spell it would be overdue already and fire within this first advance.
        driver.advance(4999);
        EXPECT_TRUE(fired.empty());
        driver.advance(1);
        EXPECT_EQ(fired, std::vector<Millis> { 15000 });
    }
}

TEST(Time, ATimerMayCancelItselfWhileItRuns)
{
    TestDriver driver;
    auto& scheduler = driver.engine().scheduler();
    int count = 0;
    TimerId id = 0;
    // The callback holds `id` by reference because every() returns the value only after the
    // callback has been made. It runs at 100, 200 and 300; without the cancel, the advance would
    // bring ten runs.
    id = scheduler.every(100, [&] {
        if (++count == 3)
            scheduler.cancel(id);
    });
    driver.advance(1000);
    EXPECT_EQ(count, 3);
}

TEST(Time, AnimationsMoveOverTheirTimeAndCompleteOnce)
{
    TestDriver driver;
    auto& box = driver.engine().overlayLayer().add<Rectangle>("box", Size { 10, 10 }, Color {});
    box.setScale(2);
    int completed = 0;
    driver.engine().animator().animate(box, { .x = 100.f, .xScale = 1.f, .yScale = 1.f, .alpha = 0.5f }, 150, [&] { ++completed; }, Easing::Linear);

    // Half of 150 with linear easing is half of each change: x from 0 to 100 stands at 50, and the
    // scale from 2 to 1 at 1.5.
    driver.advance(75);
    EXPECT_FLOAT_EQ(box.x(), 50);
    EXPECT_FLOAT_EQ(box.xScale(), 1.5f);
    EXPECT_EQ(completed, 0);
    driver.advance(75);
    EXPECT_FLOAT_EQ(box.x(), 100);
    EXPECT_FLOAT_EQ(box.yScale(), 1);
    EXPECT_FLOAT_EQ(box.alpha(), 0.5f);
    EXPECT_EQ(completed, 1);
    driver.advance(1000);
    EXPECT_EQ(completed, 1);
}

TEST(Time, AnAnimationStopsSilentlyWhenItsObjectIsGoneOrItIsCancelled)
{
    TestDriver driver;
    auto& layer = driver.engine().overlayLayer();
    auto& doomed = layer.add<Rectangle>("doomed", Size { 10, 10 }, Color {});
    auto& kept = layer.add<Rectangle>("kept", Size { 10, 10 }, Color {});
    int completed = 0;
    driver.engine().animator().animate(doomed, { .y = 300.f }, 500, [&] { ++completed; });
    AnimationId cancelled = driver.engine().animator().animate(kept, { .y = 300.f }, 500, [&] { ++completed; });
    driver.advance(100);
    doomed.removeSelf();
    driver.engine().releaseDropped();
    // Read after 100 of the 500 have passed and before the cancel, so a jump to the end or back to
    // the start would show in the last comparison.
    float keptY = kept.y();
    driver.engine().animator().cancel(cancelled);
    driver.advance(1000);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(kept.y(), keptY);
    EXPECT_EQ(driver.engine().animator().runningCount(), 0u);
}

}
}
