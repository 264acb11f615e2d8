#pragma once

#include "platform/net/CurlHttpClient.h"
#include "tests/net/ScreenWorkTest.h"

#include <optional>

namespace quillora::testing {

// Requests sent from a screen over a real CurlHttpClient, the reply taken when
// it reaches the interface thread.
class NetworkTest : public ScreenWorkTest {
protected:
    // Starts a job of the screen, hands it to `send`, and gives what reaches
    // the screen on the interface thread; nothing when no reply came in time.
    template<typename Send>
    std::optional<HttpReply> receive(Send send)
    {
        std::optional<HttpReply> delivered;
        send(work().start<HttpReply>([&](HttpReply reply) {
            EXPECT_TRUE(onInterfaceThread());
            delivered = std::move(reply);
        }));
        driver.awaitUntil([&] { return delivered.has_value(); });
        return delivered;
    }

    std::optional<HttpReply> fetch(HttpRequest request)
    {
        return receive([&](Job<HttpReply> job) { client->send(std::move(request), std::move(job)); });
    }

    std::unique_ptr<net::CurlHttpClient> client = std::make_unique<net::CurlHttpClient>();
};

}
