#pragma once

#include "platform/net/CurlHttpClient.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace quillora::testing {

// A screen that sends requests, as the result screen will.
class RequestingScene final : public Scene {
public:
    using Scene::work;
};

// The net tests send from a screen over a real CurlHttpClient and take the
// reply when it reaches the interface thread. A real peer needs real waiting:
// every wait is bounded, and the virtual clock only delivers what has come.
class NetworkTest : public ::testing::Test {
protected:
    NetworkTest()
    {
        driver.engine().scenes().registerScene("requesting", [] { return std::make_unique<RequestingScene>(); });
        driver.engine().scenes().gotoScene("requesting");
        driver.engine().setWakeHandler([this] {
            { std::lock_guard lock(m_mutex); }
            m_posted.notify_all();
        });
    }
    ~NetworkTest() override { driver.engine().setWakeHandler({}); }

    WorkGroup& work() { return dynamic_cast<RequestingScene*>(driver.engine().scenes().loadedScene("requesting"))->work(); }

    // Starts a job of the screen, hands it to `send`, and gives what reaches
    // the screen on the interface thread; nothing when no reply came in time.
    template<typename Send>
    std::optional<HttpReply> receive(Send send)
    {
        std::optional<HttpReply> delivered;
        send(work().start<HttpReply>([&](HttpReply reply) {
            EXPECT_EQ(std::this_thread::get_id(), m_interfaceThread);
            delivered = std::move(reply);
        }));
        awaitPosted();
        driver.advance(Engine::kFrame);
        return delivered;
    }

    std::optional<HttpReply> fetch(HttpRequest request)
    {
        return receive([&](Job<HttpReply> job) { client->send(std::move(request), std::move(job)); });
    }

    // The worker's reply is on its way to the interface thread (or a few seconds passed).
    bool awaitPosted()
    {
        std::unique_lock lock(m_mutex);
        return m_posted.wait_for(lock, std::chrono::seconds(10), [this] { return driver.pendingReplies() > 0; });
    }

    TestDriver driver;
    std::unique_ptr<net::CurlHttpClient> client = std::make_unique<net::CurlHttpClient>();

private:
    std::thread::id m_interfaceThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_posted;
};

}
