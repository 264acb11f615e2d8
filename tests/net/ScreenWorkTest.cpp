#include "tests/net/ScreenWorkTest.h"

#include <chrono>

namespace quillora::testing {
namespace {

constexpr const char* kScreen = "waiting";

// A screen that starts waiting work, as the sharing screens will.
class WaitingScene final : public Scene {
public:
    using Scene::work;
};

}

ScreenWorkTest::ScreenWorkTest()
{
    driver.engine().scenes().registerScene(kScreen, [] { return std::make_unique<WaitingScene>(); });
    driver.engine().scenes().gotoScene(kScreen);
    driver.engine().setWakeHandler([this] {
        { std::lock_guard lock(m_mutex); }
        m_posted.notify_all();
    });
}

ScreenWorkTest::~ScreenWorkTest() { driver.engine().setWakeHandler({}); }

WorkGroup& ScreenWorkTest::work() { return dynamic_cast<WaitingScene*>(driver.engine().scenes().loadedScene(kScreen))->work(); }

void ScreenWorkTest::leaveScreen() { driver.engine().scenes().discardScene(kScreen); }

bool ScreenWorkTest::awaitPosted()
{
    std::unique_lock lock(m_mutex);
    return m_posted.wait_for(lock, std::chrono::seconds(10), [this] { return driver.pendingReplies() > 0; });
}

}
