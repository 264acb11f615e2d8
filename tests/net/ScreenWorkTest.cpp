/*
 * Loads a screen whose waiting work tests start through work() and end with leaveScreen().
 */
#include "tests/net/ScreenWorkTest.h"

namespace quillora::testing {
namespace {

constexpr const char* kScreen = "waiting";

// A screen that starts waiting work, as the result screen does.
class WaitingScene final : public Scene {
public:
    using Scene::work;
};

}

ScreenWorkTest::ScreenWorkTest()
{
    driver.engine().scenes().registerScene(kScreen, [] { return std::make_unique<WaitingScene>(); });
    driver.engine().scenes().gotoScene(kScreen);
}

// The scene is looked up by name, so call this only while the screen is loaded, not after
// leaveScreen().
WorkGroup& ScreenWorkTest::work() { return dynamic_cast<WaitingScene*>(driver.engine().scenes().loadedScene(kScreen))->work(); }

void ScreenWorkTest::leaveScreen() { driver.engine().scenes().discardScene(kScreen); }

}
