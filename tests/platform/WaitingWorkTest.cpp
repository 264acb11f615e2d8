/*
 * Follows an answer from a worker thread back to the thread that runs the engine. A test starts a
 * job in a scene's WorkGroup, a worker replies through its own copy of the job, the reply waits in
 * the engine's queue, and advancing the driver or telling it to deliver runs the handler on the
 * test's thread. Workers are joined before the driver advances, so their replies are known to be
 * queued and the plain variables they wrote can be read without a lock.
 */
#include "platform/core/Rectangle.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <numeric>
#include <thread>

namespace quillora::testing {
namespace {

// A screen that waits for work, as one that sends a request would.
class WaitingScene final : public Scene {
public:
    using Scene::work;
};

class WaitingWorkTest : public ::testing::Test {
protected:
    WaitingWorkTest()
    {
        driver.engine().scenes().registerScene("waiting", [] { return std::make_unique<WaitingScene>(); });
        driver.engine().scenes().registerScene("other", [] { return std::make_unique<WaitingScene>(); });
        driver.engine().scenes().gotoScene("waiting");
    }
    // Looks the scene up on each call, because a test may have dropped the earlier one. The result
    // of the cast is used unchecked, so "waiting" must be loaded.
    WorkGroup& work() { return dynamic_cast<WaitingScene*>(driver.engine().scenes().loadedScene("waiting"))->work(); }

    TestDriver driver;
};

TEST_F(WaitingWorkTest, AReplyFromAnotherThreadArrivesOnTheInterfaceThreadAtTheNextUpdate)
{
    std::thread::id interfaceThread = std::this_thread::get_id();
    // Left empty until the handler runs, which lets the test tell "not delivered yet" from any
    // thread id.
    std::optional<std::thread::id> replyFrom;
    std::optional<std::thread::id> deliveredOn;
    auto job = work().start<std::thread::id>([&](std::thread::id from) {
        replyFrom = from;
        deliveredOn = std::this_thread::get_id();
    });
    // Atomic because the wake handler runs on whichever thread posts the reply, here the worker.
    std::atomic<int> wakes { 0 };
    std::atomic<bool> wokenOnWorker { false };
    std::thread::id workerThread;
    driver.engine().setWakeHandler([&] {
        ++wakes;
        wokenOnWorker = std::this_thread::get_id() != interfaceThread;
    });
    std::thread worker([job] {
        EXPECT_TRUE(job.reply(std::this_thread::get_id()));
        // Only the first reply counts.
        EXPECT_FALSE(job.reply(std::this_thread::get_id()));
    });
    // Taken before the join, since a joined thread object no longer holds the id.
    workerThread = worker.get_id();
    worker.join();

    // Posted, and the loop woken from the worker, but not delivered before the next update.
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(wokenOnWorker);
    EXPECT_EQ(driver.pendingReplies(), 1u);
    EXPECT_FALSE(deliveredOn);
    driver.advance(Engine::kFrame);
    EXPECT_EQ(replyFrom, workerThread);
    EXPECT_EQ(deliveredOn, interfaceThread);
    EXPECT_EQ(driver.pendingReplies(), 0u);
    // Delivering the reply also finishes the job, so nothing is left waiting.
    EXPECT_EQ(driver.engine().pendingWork().pendingCount(), 0u);
}

TEST_F(WaitingWorkTest, RepliesComeInTheOrderPostedEachFollowedByTheReleaseOfWhatItDropped)
{
    auto& doomed = driver.engine().overlayLayer().add<Rectangle>("doomed", Size { 10, 10 }, Color {});
    // Watches the rectangle without keeping it alive, so the handlers can tell when it has been
    // released.
    WeakRef<Rectangle> doomedRef = doomed.weakAs<Rectangle>();
    std::vector<std::string> delivered;
    auto first = work().start<int>([&](int) {
        delivered.push_back("first");
        doomedRef.get()->removeSelf();
        // Removed in a handler, it lives until the handler has returned.
        EXPECT_TRUE(doomedRef);
    });
    auto second = work().start<int>([&](int) {
        // By now the first handler has returned and what it removed must be gone; the longer text
        // would show a release put off until the whole batch was through.
        delivered.push_back(doomedRef ? "second, doomed still there" : "second");
    });
    auto third = work().start<int>([&](int) { delivered.push_back("third"); });
    std::thread worker([=] {
        // Replies go out as 3, 1, 2 while the jobs started as 1, 2, 3, so the result shows that
        // posting order decides and not starting order.
        third.reply(3);
        first.reply(1);
        second.reply(2);
    });
    worker.join();
    driver.advance(Engine::kFrame);
    EXPECT_EQ(delivered, (std::vector<std::string> { "third", "first", "second" }));
}

TEST_F(WaitingWorkTest, ManyThreadsPostingAtOnceLoseNothingAndKeepEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::vector<int>> received(kThreads);
    std::vector<std::thread> workers;
    std::promise<void> go;
    // A starting gate: every worker waits on its copy of the future, so the posts contend with
    // each other instead of one thread finishing before the next has begun.
    std::shared_future<void> start = go.get_future().share();
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t, start] {
            start.wait();
            // The posted closures run later on the test's thread, so the vectors in received are
            // filled by one thread alone.
            for (int i = 0; i < kEach; ++i)
                driver.engine().replies().post([&received, t, i] { received[static_cast<std::size_t>(t)].push_back(i); });
        });
    }
    go.set_value();
    for (auto& worker : workers)
        worker.join();
    // A single frame has to deliver all 4 x 200 = 800 replies.
    driver.advance(Engine::kFrame);
    std::vector<int> inOrder(kEach);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    // Each row must be exactly 0 to 199, so a lost, doubled or swapped post shows. How the
    // threads' posts interleave is left open.
    for (const auto& fromOne : received)
        EXPECT_EQ(fromOne, inOrder);
}

TEST_F(WaitingWorkTest, AScreenDroppedWhileItsJobRunsNeverGetsTheReplyAndTheJobSeesTheCancel)
{
    struct Case {
        std::string how;
        std::function<void(SceneManager&)> drop;
    };
    // The last case leaves the screen before discarding it, so the cancel must also reach a scene
    // that is no longer the current one.
    std::vector<Case> cases {
        { "discarded", [](SceneManager& scenes) { scenes.discardScene("waiting"); } },
        { "removed", [](SceneManager& scenes) { scenes.removeScene("waiting"); } },
        { "left for a screen that discards it", [](SceneManager& scenes) {
             scenes.gotoScene("other");
             scenes.discardScene("waiting");
         } },
    };
    for (const Case& c : cases) {
        auto& scenes = driver.engine().scenes();
        scenes.gotoScene("waiting");
        int delivered = 0;

        // A job still at work when its screen goes: the worker learns of it and
        // its reply is refused. The worker goes on once the screen has gone.
        auto running = work().start<int>([&](int) { ++delivered; });
        bool toldOfCancel = false;
        running.onCancel([&] { toldOfCancel = true; });
        // Holds the worker back until the drop is done; without it the reply could win the race
        // and be taken.
        std::promise<void> screenGone;
        bool sawCancel = false;
        bool replyTaken = true;
        std::thread worker([&, running, gone = screenGone.get_future()] {
            gone.wait();
            sawCancel = running.isCancelled();
            replyTaken = running.reply(7);
        });
        // A job whose reply was already on its way: it is dropped on arrival.
        auto answered = work().start<int>([&](int) { ++delivered; });
        std::thread quick([answered] { answered.reply(8); });
        // Joined before the drop, so this reply is certainly in the queue when its screen goes.
        quick.join();
        EXPECT_EQ(driver.pendingReplies(), 1u) << c.how;

        c.drop(scenes);
        // Checked before the worker is let go: the cancel callback has run by the time the drop
        // returns.
        EXPECT_TRUE(toldOfCancel) << c.how;
        screenGone.set_value();
        worker.join();
        EXPECT_TRUE(sawCancel) << c.how;
        EXPECT_FALSE(replyTaken) << c.how;
        // A job that has replied still counts as cancelled if its screen goes before delivery.
        EXPECT_TRUE(answered.isCancelled()) << c.how;
        // A whole virtual second gives a reply that was wrongly kept time to arrive.
        driver.advance(1000);
        EXPECT_EQ(delivered, 0) << c.how;
        EXPECT_EQ(driver.engine().pendingWork().pendingCount(), 0u) << c.how;
        scenes.gotoScene("waiting");
        scenes.removeScene("other");
    }
}

TEST_F(WaitingWorkTest, TheDriverHoldsRepliesAndDeliversThemAtTheVirtualTimeItIsTold)
{
    std::optional<Millis> deliveredAt;
    auto job = work().start<std::string>([&](std::string) { deliveredAt = driver.engine().clock().now(); });
    driver.holdReplies(true);
    std::thread worker([job] { job.reply("done"); });
    worker.join();
    driver.advance(500);
    EXPECT_FALSE(deliveredAt);
    EXPECT_EQ(driver.pendingReplies(), 1u);
    driver.advance(250);
    driver.deliverReplies();
    // The clock stands at 500 + 250 = 750 when delivery is asked for. The handler sees that time,
    // not the moment the worker replied.
    EXPECT_EQ(deliveredAt, 750);
    EXPECT_EQ(driver.pendingReplies(), 0u);
}

TEST(WaitingWork, TheDriverFailsATestWhoseWorkIsStillPendingOnceEveryScreenIsGone)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Declared after the reporter and so destroyed before it, which means the failure raised
        // as the driver goes is caught in failures and does not fail this test.
        TestDriver driver;
        // Work that belongs to no screen is nobody's to cancel.
        driver.engine().pendingWork().start([](JobId, std::shared_ptr<void>) {});
    }
    // Has to stop the test on a mismatch, because asking an empty array for its first result
    // aborts the program.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("1 job(s) of waiting work still pending"), std::string::npos);
}

}
}
