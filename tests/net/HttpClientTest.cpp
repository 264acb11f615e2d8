/*
 * Sends real requests to a peer on this machine and checks the reply for several ways a transfer
 * can end: a response of whatever status, a failure without one, a screen that goes away and a
 * client that is destroyed. The first three tests wait for the reply through fetch(); the last two
 * call client->send() themselves, so that they can act while the transfer still runs.
 */
#include "tests/net/NetworkTest.h"
#include "tests/peers/LocalPeer.h"

namespace quillora::testing {
namespace {

using HttpClientTest = NetworkTest;

// An empty optional leaves the request without a response, so its transfer stays open until
// something else ends it.
std::optional<LocalPeer::Response> neverAnswer(const LocalPeer::Request&) { return std::nullopt; }

TEST_F(HttpClientTest, AResponseOfAnyStatusArrivesWithItsBodyOnTheInterfaceThread)
{
    LocalPeer peer([](const LocalPeer::Request& request) -> std::optional<LocalPeer::Response> {
        // The space after the path makes this match the whole target, not merely a path that
        // begins with it.
        if (request.head.starts_with("GET /missing "))
            return LocalPeer::Response { 404, "Not Found", "no such page" };
        return LocalPeer::Response { 200, "OK", "שלום, hello" };
    });

    auto found = fetch({ .url = peer.url("/page") });
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->responded());
    EXPECT_EQ(found->status, 200);
    // Text outside ASCII shows that the UTF-8 bytes arrive unchanged.
    EXPECT_EQ(found->body, "שלום, hello");

    auto missing = fetch({ .url = peer.url("/missing") });
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->responded());
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "no such page");
    EXPECT_EQ(driver.engine().pendingWork().pendingCount(), 0u);
}

TEST_F(HttpClientTest, APostCarriesItsHeadersAndBody)
{
    LocalPeer peer([](const LocalPeer::Request&) { return std::optional(LocalPeer::Response { 201, "Created", "{}" }); });
    auto reply = fetch({ .method = HttpRequest::Method::Post,
        .url = peer.url("/1.1/statuses/update.json"),
        .headers = { { "Authorization", "OAuth x=\"1\"" }, { "Content-Type", "application/x-www-form-urlencoded" } },
        .body = "status=Learning%20Hebrew" });
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 201);
    auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].head.starts_with("POST /1.1/statuses/update.json HTTP/1.1\r\n")) << requests[0].head;
    // The leading line break ties the match to the start of a header line.
    EXPECT_NE(requests[0].head.find("\r\nAuthorization: OAuth x=\"1\""), std::string::npos);
    EXPECT_NE(requests[0].head.find("\r\nContent-Type: application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(requests[0].body, "status=Learning%20Hebrew");
}

TEST_F(HttpClientTest, NoResponseSaysWhy)
{
    LocalPeer silent(neverAnswer);
    struct Case {
        std::string what;
        HttpRequest request;
        HttpReply::Failure failure;
    };
    // Each case must give its own failure: nothing listens on the first port, the second runs out
    // its short time-out of 300, and the third has a scheme that is not for the web.
    std::vector<Case> cases {
        { "a closed port", { .url = "http://127.0.0.1:" + std::to_string(LocalPeer::closedPort()) + "/" }, HttpReply::Failure::NoConnection },
        { "a peer that never answers", { .url = silent.url("/"), .timeout = 300 }, HttpReply::Failure::TimedOut },
        { "not a web address", { .url = "ftp://127.0.0.1/file" }, HttpReply::Failure::Other },
    };
    for (const Case& c : cases) {
        auto reply = fetch(c.request);
        ASSERT_TRUE(reply) << c.what;
        EXPECT_FALSE(reply->responded()) << c.what;
        EXPECT_EQ(reply->failure, c.failure) << c.what;
        EXPECT_EQ(reply->status, 0) << c.what;
        EXPECT_FALSE(reply->message.empty()) << c.what;
    }
}

TEST_F(HttpClientTest, ARequestWhoseScreenGoesStopsAndNeverReplies)
{
    LocalPeer silent(neverAnswer);
    bool delivered = false;
    client->send({ .url = silent.url("/slow"), .timeout = 60'000 }, work().start<HttpReply>([&](HttpReply) { delivered = true; }));
    // Without this wait the screen could go before the request was ever sent, and no running
    // transfer would be stopped.
    ASSERT_TRUE(silent.awaitRequest());

    leaveScreen();
    // The transfer stops: the peer sees its connection closed long before the time-out.
    EXPECT_TRUE(silent.awaitDropped());
    // Gives a late reply the chance to show itself before its absence is checked.
    driver.advance(1000);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(driver.pendingReplies(), 0u);
    EXPECT_EQ(driver.engine().pendingWork().pendingCount(), 0u);
}

TEST_F(HttpClientTest, ClosingTheClientStopsWhatRunsAndAnswersItCancelled)
{
    LocalPeer silent(neverAnswer);
    std::optional<HttpReply> delivered;
    client->send({ .url = silent.url("/slow"), .timeout = 60'000 }, work().start<HttpReply>([&](HttpReply reply) { delivered = reply; }));
    ASSERT_TRUE(silent.awaitRequest());

    // Unlike leaving the screen, this keeps the job alive, so a reply is still owed to it.
    client.reset();
    EXPECT_TRUE(silent.awaitDropped());
    // The reply reaches the job when the driver advances; one frame is enough.
    driver.advance(Engine::kFrame);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->failure, HttpReply::Failure::Cancelled);
}

}
}
