/*
 * Plays the browser against a real listener on this machine and checks what it answers, what it
 * delivers to the screen and what it logs. A typical test starts a listener with waiting(), sends
 * it requests with visit(), which blocks, and then reads arrivals(), which runs the driver until
 * the job has put an address into delivered. Raw sockets from connectTo() stand for clients that
 * send nothing or only part of a request, and show when the listener closes a connection or its
 * port. The callback address carries secrets, so several tests also search the captured log for
 * them.
 */
#include "platform/core/Log.h"
#include "platform/net/LoopbackCallback.h"
#include "tests/net/ScreenWorkTest.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

using net::LoopbackCallback;

constexpr const char* kPath = "/twitter-callback";
// The tokens and the verifier hold only letters and digits, so they stand in a URL unchanged and a
// plain search of the log finds them.
constexpr const char* kToken = "Tq7secret";
constexpr const char* kVerifier = "Vq7secret";
constexpr const char* kOtherToken = "Xother9";
// Bounds each blocking read on a raw socket. It must exceed the listener's own time-out for a
// silent connection, or closedByPeer() would give up first and return false.
constexpr auto kPatience = std::chrono::seconds(10);

// What the browser got back.
struct Visit {
    CURLcode code = CURLE_OK;
    // Stays 0 when no response came.
    long status = 0;
    // Raw header lines, line ends included, so a test can search for a whole line with its "\r\n".
    std::string headers;
    std::string body;
};

// Serves as both header and body callback. A return value that differs from the number of bytes
// handed over makes libcurl abort the transfer, so the full count goes back.
std::size_t append(char* data, std::size_t size, std::size_t count, void* text)
{
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}

// The learner's browser: one blocking request with libcurl.
Visit visit(const std::string& url, const std::string& method = "GET", const std::string& header = {})
{
    Visit visit;
    CURL* easy = curl_easy_init();
    // A null list leaves libcurl's own headers as they are. A list made here must live until the
    // transfer ends, as libcurl does not copy it.
    curl_slist* headers = header.empty() ? nullptr : curl_slist_append(nullptr, header.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps a proxy named in the environment from taking requests meant for this machine.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10'000L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // Setting the fields is what turns the request into a POST. libcurl keeps only the pointer,
    // which is enough for a string literal.
    if (method == "POST")
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "oauth_verifier=V");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &visit.headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &visit.body);
    visit.code = curl_easy_perform(easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &visit.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    return visit;
}

int portOf(const std::string& url)
{
    auto colon = url.rfind(':');
    return std::stoi(url.substr(colon + 1, url.find('/', colon) - colon - 1));
}

// A TCP connection to 127.0.0.1:port, or -1 when it is refused.
int connectTo(int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // The kernel completes a connection while it still waits in the listen queue, so success shows
    // that the port listens, not that the listener has taken the connection.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // With this time-out, a read on a connection that stays open and silent fails with EAGAIN
    // after ten seconds instead of hanging the test.
    timeval patience { std::chrono::seconds(kPatience).count(), 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    return fd;
}

bool accepts(int port)
{
    int fd = connectTo(port);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// The peer closed the connection: a read ends without data, or is reset when the
// connection was never taken from the queue (not ended by the read's own time-out).
bool closedByPeer(int fd)
{
    char byte;
    // Blocks until the peer acts or the time-out from connectTo() ends the read. A byte that
    // arrives gives 1, which counts as not closed.
    ssize_t got = ::recv(fd, &byte, 1, 0);
    return got == 0 || (got < 0 && errno == ECONNRESET);
}

// Nothing to read and not closed, at this moment.
bool stillOpen(int fd)
{
    char byte;
    // MSG_DONTWAIT makes an idle connection fail at once with EAGAIN, and MSG_PEEK leaves a
    // waiting byte in place for a later read.
    return ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// The address that this process's listening socket on `port` is bound to, as text.
std::optional<std::string> listeningAddress(int port)
{
    // Works because the listener lives in this process: its socket is among the descriptors listed
    // here, each entry named by its number.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        int fd = std::stoi(entry.path().filename().string());
        int listening = 0;
        socklen_t size = sizeof listening;
        // Has room for an address of either family; ss_family tells below which one it holds.
        sockaddr_storage address {};
        socklen_t length = sizeof address;
        // Descriptors that are not sockets fail the first call, and connected sockets report 0, so
        // only listening sockets go on to the port check.
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            auto& v4 = reinterpret_cast<sockaddr_in&>(address);
            if (ntohs(v4.sin_port) == port)
                return inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        } else if (address.ss_family == AF_INET6) {
            auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
            if (ntohs(v6.sin6_port) == port)
                return inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        }
    }
    return std::nullopt;
}

// Ties a listener to a screen's job and gathers what that job receives. gtest builds a new fixture
// for each test, so the log and the arrivals start empty there; a test that loops over cases
// clears the arrivals itself.
class LoopbackCallbackTest : public ScreenWorkTest {
protected:
    // A listener on a free port of 127.0.0.1, waiting for the sign-in of kToken.
    std::unique_ptr<LoopbackCallback> waiting(const std::string& address = std::string("http://127.0.0.1:0") + kPath)
    {
        // Port 0 lets the system choose a free port, so tests do not compete for a fixed one;
        // callbackUrl() names the port chosen.
        auto listener = LoopbackCallback::listen(address);
        // A null listener goes back as it is, for the caller's ASSERT_TRUE to report.
        if (listener)
            listener->await(kToken, arrivalJob());
        return listener;
    }

    Job<std::string> arrivalJob()
    {
        // Runs on the interface thread while the driver advances, so delivered needs no lock. The
        // job points into this fixture.
        auto job = work().start<std::string>([this](std::string address) {
            EXPECT_TRUE(onInterfaceThread());
            delivered.push_back(std::move(address));
        });
        return job;
    }

    // What reached the screen once the listener answered (the test fails when nothing came in a few seconds).
    const std::vector<std::string>& arrivals()
    {
        // Returns at the first arrival. Tests compare the whole vector, so a second address that
        // is already there fails them too.
        driver.awaitUntil([this] { return !delivered.empty(); });
        return delivered;
    }

    log::LogCapture log;
    std::vector<std::string> delivered;
};

TEST_F(LoopbackCallbackTest, TheArrivalOfTheSignInIsDeliveredWholeAndTheListenerCloses)
{
    struct Case {
        std::string what;
        std::string query; // as the browser sends it, "?" included
    };
    // "%73" is "s", so the second query names the same token as the first. The listener must
    // decode it to compare, yet deliver the address as it was sent.
    std::vector<Case> cases {
        { "approved", std::string("?oauth_token=") + kToken + "&oauth_verifier=" + kVerifier },
        { "approved, token percent-encoded", "?oauth_token=Tq7%73ecret&oauth_verifier=" + std::string(kVerifier) },
        { "turned down", std::string("?denied=") + kToken },
    };
    for (const Case& c : cases) {
        delivered.clear();
        auto listener = waiting();
        ASSERT_TRUE(listener) << c.what;
        // A reference into the listener, which therefore has to stay alive for the rest of the
        // case.
        const std::string& url = listener->callbackUrl();
        int port = portOf(url);
        // The address asked for port 0; the one given back must name the real port, as the browser
        // is sent there.
        EXPECT_NE(port, 0) << c.what;
        EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(port) + kPath) << c.what;

        Visit page = visit(url + c.query);
        EXPECT_EQ(page.status, 200) << c.what;
        EXPECT_NE(page.headers.find("Connection: close\r\n"), std::string::npos) << c.what;
        EXPECT_NE(page.headers.find("Cache-Control: no-store\r\n"), std::string::npos) << c.what;
        EXPECT_NE(page.headers.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos) << c.what;
        EXPECT_NE(page.body.find("<title>Quillora</title>"), std::string::npos) << c.what;
        EXPECT_NE(page.body.find("You can close this page and go back to Quillora."), std::string::npos) << c.what;

        EXPECT_EQ(arrivals(), std::vector { url + c.query }) << c.what;
        // One arrival ends the wait, so the port no longer takes connections although the listener
        // object still exists.
        EXPECT_FALSE(accepts(port)) << c.what;
    }
    EXPECT_FALSE(log.contains(kToken)) << log.text();
    EXPECT_FALSE(log.contains(kVerifier)) << log.text();
}

// Each case sends one request that must be refused and then a proper arrival to the same listener.
// Only the second may reach the screen, which proves that the refusal neither ended the wait nor
// delivered anything.
TEST_F(LoopbackCallbackTest, RequestsThatAreNotTheArrivalAreRefusedAndTheWaitGoesOn)
{
    const std::string approved = std::string("?oauth_token=") + kToken + "&oauth_verifier=" + kVerifier;
    struct Case {
        std::string what;
        std::string method;
        std::string target; // path and query
        std::string header;
        long status;
        std::string logged;
    };
    // The status tells the reasons apart: 400 for the right path with a query that does not end
    // this sign-in, 404 for another path, 405 for another method and 431 for a head over the
    // limit. The filler value alone is kMaxHeadBytes long, so its name and the request line push
    // the head past it.
    std::vector<Case> cases {
        { "another sign-in", "GET", kPath + std::string("?oauth_token=") + kOtherToken + "&oauth_verifier=" + kVerifier, "", 400,
            "a callback for another sign-in was ignored" },
        { "another sign-in turned down", "GET", kPath + std::string("?denied=") + kOtherToken, "", 400, "a callback for another sign-in was ignored" },
        { "a query that cannot be read", "GET", kPath + std::string("?oauth_token=%zz"), "", 400, "cannot be read" },
        // Neither approved nor turned down: no sign-in's end, whoever sent it.
        { "no query", "GET", kPath, "", 400, "a callback that names no sign-in was ignored" },
        { "an empty query", "GET", kPath + std::string("?"), "", 400, "a callback that names no sign-in was ignored" },
        { "a verifier alone", "GET", kPath + std::string("?oauth_verifier=") + kVerifier, "", 400, "a callback that names no sign-in was ignored" },
        { "other pairs", "GET", kPath + std::string("?utm_source=mail&x"), "", 400, "a callback that names no sign-in was ignored" },
        { "another path", "GET", "/favicon.ico", "", 404, "GET /favicon.ico: not found" },
        { "a path below the callback's", "GET", kPath + std::string("/more") + approved, "", 404, "not found" },
        { "a path that only begins like the callback's", "GET", kPath + std::string("s") + approved, "", 404, "not found" },
        { "a POST", "POST", kPath + approved, "", 405, "only GET" },
        { "a head too large", "GET", kPath + approved, "X-Filler: " + std::string(LoopbackCallback::kMaxHeadBytes, 'a'), 431, "larger than" },
    };
    for (const Case& c : cases) {
        delivered.clear();
        auto listener = waiting();
        ASSERT_TRUE(listener) << c.what;
        const std::string& url = listener->callbackUrl();
        std::string origin = url.substr(0, url.size() - std::string(kPath).size());

        Visit refused = visit(origin + c.target, c.method, c.header);
        // The refusal has to arrive as a complete response, not as a connection broken off after
        // the status.
        EXPECT_EQ(refused.code, CURLE_OK) << c.what;
        EXPECT_EQ(refused.status, c.status) << c.what;
        EXPECT_NE(refused.headers.find("Connection: close\r\n"), std::string::npos) << c.what;
        EXPECT_NE(refused.body.find("<title>Quillora</title>"), std::string::npos) << c.what;
        EXPECT_EQ(visit(url + approved).status, 200) << c.what;
        EXPECT_EQ(arrivals(), std::vector { url + approved }) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << "\n" << log.text();
    }
    // Refused requests carry secrets as well, so the other sign-in's token must stay out of the
    // log too.
    for (const char* secret : { kToken, kOtherToken, kVerifier })
        EXPECT_FALSE(log.contains(secret)) << secret << "\n" << log.text();
}

TEST_F(LoopbackCallbackTest, ClientsThatSendNoWholeRequestAreClosedInTimeWithoutHoldingUpOthers)
{
    auto listener = waiting();
    ASSERT_TRUE(listener);
    const std::string& url = listener->callbackUrl();
    int port = portOf(url);
    // One client sends nothing at all, the other stops in the middle of its request line.
    int silent = connectTo(port);
    int halfway = connectTo(port);
    ASSERT_GE(silent, 0);
    ASSERT_GE(halfway, 0);
    const char partial[] = "GET /twitter-callback?oauth_token=";
    // The - 1 leaves out the terminating null. MSG_NOSIGNAL turns a closed connection into an
    // error instead of a signal that would end the test process.
    ASSERT_EQ(::send(halfway, partial, sizeof partial - 1, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof partial - 1));

    // Another client is served while both are still open, long before their time-out.
    EXPECT_EQ(visit(url.substr(0, url.size() - std::string(kPath).size()) + "/favicon.ico").status, 404);
    // Checked right after the other client's answer: had the listener served its clients one by
    // one, that answer would have had to wait for these two to be closed.
    EXPECT_TRUE(stillOpen(silent));
    EXPECT_TRUE(stillOpen(halfway));
    // Then each is closed at its time-out, and the wait goes on.
    EXPECT_TRUE(closedByPeer(silent));
    EXPECT_TRUE(closedByPeer(halfway));
    // Opened only after the other two have timed out, so that it is still open when the arrival
    // comes.
    int lingering = connectTo(port);
    // A token without a verifier is enough for the listener to take this as the arrival.
    std::string arrival = url + "?oauth_token=" + kToken;
    EXPECT_EQ(visit(arrival).status, 200);
    EXPECT_EQ(arrivals(), std::vector { arrival });
    EXPECT_TRUE(log.contains("a connection that sent no whole request")) << log.text();
    // The arrival closes whatever was still open.
    EXPECT_TRUE(closedByPeer(lingering));
    for (int fd : { silent, halfway, lingering })
        ::close(fd);
}

TEST_F(LoopbackCallbackTest, ListensOnTheLoopbackAddressAlone)
{
    struct Case {
        std::string given;
        std::string host; // in callbackUrl()
        std::string bound;
    };
    // The host is written in lower case in the callback address, and "localhost" is bound to the
    // IPv4 loopback address.
    std::vector<Case> cases {
        { std::string("http://127.0.0.1:0") + kPath, "127.0.0.1", "127.0.0.1" },
        { std::string("http://LOCALHOST:0") + kPath, "localhost", "127.0.0.1" },
        { std::string("http://[::1]:0") + kPath, "[::1]", "::1" },
    };
    for (const Case& c : cases) {
        delivered.clear();
        auto listener = waiting(c.given);
        ASSERT_TRUE(listener) << c.given << "\n" << log.text();
        const std::string& url = listener->callbackUrl();
        int port = portOf(url);
        EXPECT_EQ(url, "http://" + c.host + ":" + std::to_string(port) + kPath) << c.given;
        EXPECT_EQ(listeningAddress(port), c.bound) << c.given;

        std::string arrival = url + "?oauth_token=" + kToken;
        EXPECT_EQ(visit(arrival).status, 200) << c.given;
        EXPECT_EQ(arrivals(), std::vector { arrival }) << c.given;
        // accepts() only tries IPv4, so the closed port is checked through the descriptors, which
        // covers "[::1]" as well.
        EXPECT_EQ(listeningAddress(port), std::nullopt) << c.given;
    }
}

TEST_F(LoopbackCallbackTest, AnAddressThatIsNotAnHttpLoopbackCallbackGivesNothing)
{
    // Refused for a host that is not loopback, a scheme other than http, a path that is missing or
    // only "/", a query or fragment already present, or text that is no URL. Three of them carry
    // the token, to show that the log does not repeat it.
    const std::vector<std::string> addresses {
        "http://0.0.0.0:0/twitter-callback",
        "http://example.com/twitter-callback",
        "http://192.168.1.20:0/twitter-callback",
        "https://127.0.0.1/twitter-callback",
        "http://127.0.0.1:0/",
        "http://127.0.0.1:0",
        "http://127.0.0.1:0/twitter-callback?oauth_token=Tq7secret",
        "http://127.0.0.1:0/twitter-callback#Tq7secret",
        "twitter-callback Tq7secret",
    };
    for (const std::string& address : addresses) {
        // Marks where this address's log begins, so that exactly one line can be counted for each
        // refusal.
        std::size_t before = log.text().size();
        EXPECT_EQ(LoopbackCallback::listen(address), nullptr) << address;
        std::string said = log.text().substr(before);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << address << "\n" << said;
    }
    EXPECT_FALSE(log.contains(kToken)) << log.text();
}

TEST_F(LoopbackCallbackTest, APortAlreadyTakenGivesNothing)
{
    auto first = LoopbackCallback::listen(std::string("http://127.0.0.1:0") + kPath);
    ASSERT_TRUE(first);
    // The first listener's address names its real port, so this asks for a port that is in use.
    EXPECT_EQ(LoopbackCallback::listen(first->callbackUrl()), nullptr);
    EXPECT_TRUE(log.contains("cannot listen at " + first->callbackUrl() + ": ")) << log.text();
    // The first still listens.
    EXPECT_TRUE(accepts(portOf(first->callbackUrl())));
}

TEST_F(LoopbackCallbackTest, AWaitWhoseScreenGoesStopsAtOnceAndClosesThePort)
{
    auto listener = waiting();
    ASSERT_TRUE(listener);
    int port = portOf(listener->callbackUrl());
    int connected = connectTo(port);
    ASSERT_GE(connected, 0);

    // Cancels the job while a connection is open. That connection and the port must both close
    // without any arrival.
    leaveScreen();
    EXPECT_TRUE(closedByPeer(connected));
    EXPECT_FALSE(accepts(port));
    // Closed by the cancel, not by the connection's time-out.
    EXPECT_FALSE(log.contains("a connection that sent no whole request")) << log.text();
    ::close(connected);
    // Time passes so that a reply sent in spite of the cancel would show up.
    driver.advance(1000);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(driver.pendingReplies(), 0u);
    EXPECT_EQ(driver.engine().pendingWork().pendingCount(), 0u);
}

TEST_F(LoopbackCallbackTest, DestroyingTheListenerClosesItsPortAndAnswersNothing)
{
    // Covers a listener that was never told to wait and one that is waiting, since destruction has
    // to close the port in both states.
    for (bool awaiting : { false, true }) {
        auto listener = awaiting ? waiting() : LoopbackCallback::listen(std::string("http://127.0.0.1:0") + kPath);
        ASSERT_TRUE(listener) << awaiting;
        int port = portOf(listener->callbackUrl());
        int connected = connectTo(port);
        ASSERT_GE(connected, 0) << awaiting;

        listener.reset();
        EXPECT_FALSE(accepts(port)) << awaiting;
        // A connection still in the listen queue may be reset rather than closed in order;
        // closedByPeer() takes either.
        EXPECT_TRUE(closedByPeer(connected)) << awaiting;
        ::close(connected);
    }
    driver.advance(1000);
    EXPECT_TRUE(delivered.empty());
}

}
}
