#include "platform/core/BrowserFacebook.h"
#include "platform/core/MailComposer.h"
#include "services/AppContext.h"
#include "services/ResultSharing.h"
#include "services/WaitingNotice.h"
#include "tests/driver/TestDriver.h"
#include "tests/peers/Browser.h"
#include "tests/peers/LocalPeer.h"
#include "tests/peers/TwitterPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

constexpr const char* kConsumerKey = "Vb4nR8tQ2mWx6Lk9PzH3cJ7sD";
constexpr const char* kConsumerSecret = "pL3kW9zQ7xN2vB6mT4cR8yH1sJ5fG0dA9eU2iO6uY3tM8qKz";
constexpr const char* kCredits = "https://quillora.app/credits";

// The notice of a sign-in, drawn nowhere.
class UnseenNotice final : public WaitingNotice {
public:
    void show(std::string_view, std::function<void()>) override { m_shown = true; }
    void close() override { m_shown = false; }
    bool isShown() const override { return m_shown; }

private:
    bool m_shown = false;
};

// The screen a sharing talks to, remembering what it was asked in order.
class HeardScreen final : public ResultSharing::Screen {
public:
    std::optional<std::string> textToShare() override
    {
        heard.emplace_back("text asked");
        return text;
    }
    void networkTestStarted() override { heard.emplace_back("test started"); }
    void networkTestEnded() override { heard.emplace_back("test ended"); }
    void networkTestIsSlow() override { heard.emplace_back("test slow"); }
    void showMessage(std::string_view message) override { heard.push_back("message: " + std::string(message)); }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> shown;
        for (const std::string& line : heard) {
            if (line.starts_with("message: "))
                shown.push_back(line.substr(9));
        }
        return shown;
    }

    std::optional<std::string> text = "the result";
    std::vector<std::string> heard;
};

std::string message(std::string_view text) { return "message: " + std::string(text); }

// The probe page as the test wants it: answering with a status, or silent.
// None listening is a closed port instead.
struct Probe {
    enum class Kind { Answers, Silent, NoneListening } kind = Kind::Answers;
    int status = 200;
};

// A result screen's sharing without the screen: the real engine, HTTP client
// and Twitter client against peers on this machine, the screen's content's
// work and timers as groups of the test's own.
class ResultSharingTest : public ::testing::Test {
public:
    void start(Probe setup = {}, bool twitter = false)
    {
        stop();
        screen = {};
        if (twitter)
            peer.emplace(TwitterPeer::Options { .consumerKey = kConsumerKey, .consumerSecret = kConsumerSecret });
        probe.emplace([setup](const LocalPeer::Request&) -> std::optional<LocalPeer::Response> {
            if (setup.kind == Probe::Kind::Silent)
                return std::nullopt;
            return LocalPeer::Response { setup.status, "Status", "<html></html>" };
        });
        const std::string closed = "http://127.0.0.1:" + std::to_string(LocalPeer::closedPort());
        ShareSettings settings {
            .connectivityProbeUrl = setup.kind == Probe::Kind::NoneListening ? closed + "/" : probe->url("/"),
            .shareLinkUrl = "https://quillora.app/",
            .creditsUrl = kCredits,
            .twitter = {
                .consumerKey = twitter ? kConsumerKey : "",
                .consumerSecret = twitter ? kConsumerSecret : "",
                .callbackUrl = closed + "/twitter-callback",
                .apiBaseUrl = twitter ? peer->baseUrl() : closed + "/",
                .developerUrl = "https://developer.twitter.com/",
            },
        };
        driver.emplace();
        app.emplace(driver->engine(), AppSettings { .sharing = std::move(settings) }, notice);
        work.emplace(driver->engine().pendingWork());
        timers.emplace(driver->engine().scheduler());
        visit();
    }
    // A visit of the screen: a sharing of its own.
    void visit()
    {
        sharing.reset();
        sharing.emplace(*app, *work, *timers, screen, "quizResult");
    }

    // A share pressed, the network test over and what it started delivered.
    void share(void (ResultSharing::*press)())
    {
        ((*sharing).*press)();
        driver->awaitUntil([this] { return !sharing->isTestingNetwork(); });
        driver->advance(0);
    }

    long opened(const std::string& url) { return std::count(driver->urls.opened.begin(), driver->urls.opened.end(), url); }
    std::vector<std::string> signInPages()
    {
        std::vector<std::string> pages;
        for (const std::string& url : driver->urls.opened) {
            if (url.starts_with(peer->baseUrl() + "oauth/authenticate?oauth_token="))
                pages.push_back(url);
        }
        return pages;
    }
    void awaitMessages(std::size_t count)
    {
        driver->awaitUntil([&] { return screen.messages().size() >= count; });
    }

    // Each part goes before what it holds on to; the peers after the engine,
    // whose client may still hold a connection to them.
    void stop()
    {
        sharing.reset();
        timers.reset();
        work.reset();
        app.reset();
        driver.reset();
        probe.reset();
        peer.reset();
    }
    void TearDown() override { stop(); }

    std::optional<TwitterPeer> peer;
    std::optional<LocalPeer> probe;
    std::optional<TestDriver> driver;
    UnseenNotice notice;
    std::optional<AppContext> app;
    std::optional<WorkGroup> work;
    std::optional<TimerGroup> timers;
    HeardScreen screen;
    std::optional<ResultSharing> sharing;
};

TEST_F(ResultSharingTest, AnyAnswerOfTheProbeLetsTheShareOnAndNoAnswerSaysTheNetworkIsDown)
{
    struct Case {
        const char* what;
        Probe probe;
        std::vector<std::string> heard;
        bool mailed;
    };
    const Case cases[] = {
        { "200", { .status = 200 }, { "test started", "test ended", "text asked" }, true },
        { "404", { .status = 404 }, { "test started", "test ended", "text asked" }, true },
        { "500", { .status = 500 }, { "test started", "test ended", "text asked" }, true },
        { "none listening", { .kind = Probe::Kind::NoneListening },
            { "test started", "test ended", message(ResultSharing::kNetworkDownMessage) }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.probe);
        share(&ResultSharing::shareByEmail);
        EXPECT_EQ(screen.heard, c.heard);
        EXPECT_EQ(driver->urls.opened,
            c.mailed ? std::vector<std::string> { MailComposer::mailtoAddress("Quillora", "the result") } : std::vector<std::string> {});
        EXPECT_EQ(work->pendingCount(), 0u);
    }
}

// A silent probe: the screen's clock ends the wait at the time-out, stops the
// fetch, and a press meanwhile starts nothing of its own.
TEST_F(ResultSharingTest, PressesDuringTheTestStartNoOtherAndItEndsAtTheTimeOut)
{
    start({ .kind = Probe::Kind::Silent });
    sharing->shareByEmail();
    ASSERT_TRUE(probe->awaitRequest());
    sharing->shareOnTwitter();
    sharing->shareOnFacebook();
    driver->advance(HttpRequest::kConnectivityTimeout - 1);
    EXPECT_TRUE(sharing->isTestingNetwork());
    // The test was slow long before its time-out, and said so once.
    EXPECT_EQ(screen.heard, (std::vector<std::string> { "test started", "test slow" }));

    driver->advance(1);
    EXPECT_FALSE(sharing->isTestingNetwork());
    EXPECT_EQ(screen.heard, (std::vector<std::string> { "test started", "test slow", "test ended", message(ResultSharing::kNetworkDownMessage) }));
    EXPECT_TRUE(probe->awaitDropped());
    EXPECT_EQ(probe->requests().size(), 1u);
    EXPECT_EQ(work->pendingCount(), 0u);
    driver->advance(HttpRequest::kConnectivityTimeout);
    EXPECT_EQ(screen.heard.size(), 4u);
    EXPECT_TRUE(driver->urls.opened.empty());
}

// The screen drops its sharing in its destroy step, before its content goes.
TEST_F(ResultSharingTest, ASharingDroppedDuringTheTestStopsItAndHearsNothingMore)
{
    start({ .kind = Probe::Kind::Silent });
    sharing->shareByEmail();
    ASSERT_TRUE(probe->awaitRequest());
    sharing.reset();
    EXPECT_EQ(work->pendingCount(), 0u);
    EXPECT_TRUE(probe->awaitDropped());
    driver->advance(HttpRequest::kConnectivityTimeout);
    EXPECT_EQ(screen.heard, std::vector<std::string> { "test started" });
    EXPECT_TRUE(driver->urls.opened.empty());
}

// Facebook and Twitter each go on once until a message is closed, the mail
// every time; a spent share still tests the network first.
TEST_F(ResultSharingTest, FacebookAndTwitterGoOnOnceUntilAMessageIsClosedTheMailEveryTime)
{
    struct Case {
        const char* what;
        void (ResultSharing::*press)();
        std::optional<std::string> text;
        // How often the share went past its test: the page opened, the text taken.
        std::function<long(ResultSharingTest&)> wentOn;
        std::vector<long> afterEachPress;
    };
    const Case cases[] = {
        { "facebook", &ResultSharing::shareOnFacebook, "the result", [](ResultSharingTest& t) { return t.opened(BrowserFacebook::sharePageFor(kCredits)); },
            { 1, 1, 2, 2 } },
        // With nothing to share, Twitter is never asked; the text is what it would be asked with.
        { "twitter", &ResultSharing::shareOnTwitter, std::nullopt,
            [](ResultSharingTest& t) { return static_cast<long>(std::count(t.screen.heard.begin(), t.screen.heard.end(), "text asked")); },
            { 1, 1, 2, 2 } },
        { "email", &ResultSharing::shareByEmail, "the result",
            [](ResultSharingTest& t) { return t.opened(MailComposer::mailtoAddress("Quillora", "the result")); }, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        screen.text = c.text;
        std::vector<long> counts;
        auto press = [&] {
            share(c.press);
            counts.push_back(c.wentOn(*this));
        };
        press();
        press();
        sharing->messageClosed();
        press();
        press();
        EXPECT_EQ(counts, c.afterEachPress);
        EXPECT_EQ(std::count(screen.heard.begin(), screen.heard.end(), "test started"), 4);
        EXPECT_TRUE(screen.messages().empty());
    }
}

TEST_F(ResultSharingTest, OnlyTheFirstTweetOfAVisitIsToldAsPostedWhateverTwitterTakes)
{
    start({}, true);
    screen.text = "first result";
    share(&ResultSharing::shareOnTwitter);
    driver->awaitUntil([this] { return !signInPages().empty() && notice.isShown(); });
    EXPECT_EQ(Browser().visit(signInPages().back()).status, 200);
    awaitMessages(1);

    // Another text, which Twitter takes as a new status: still told as posted already.
    sharing->messageClosed();
    screen.text = "second result";
    share(&ResultSharing::shareOnTwitter);
    awaitMessages(2);
    sharing->messageClosed();
    share(&ResultSharing::shareOnTwitter);
    awaitMessages(3);

    // The next visit is told afresh.
    visit();
    screen.text = "third result";
    share(&ResultSharing::shareOnTwitter);
    awaitMessages(4);

    EXPECT_EQ(screen.messages(),
        (std::vector<std::string> { std::string(ResultSharing::kPostedMessage), std::string(ResultSharing::kAlreadyPostedMessage),
            std::string(ResultSharing::kAlreadyPostedMessage), std::string(ResultSharing::kPostedMessage) }));
    EXPECT_EQ(peer->posted(), (std::vector<std::string> { "first result", "second result", "third result" }));
    EXPECT_EQ(signInPages().size(), 1u);
}

TEST_F(ResultSharingTest, WhatTwitterTellsAfterTheSharingStoppedListeningReachesNobody)
{
    start({}, true);
    share(&ResultSharing::shareOnTwitter);
    driver->awaitUntil([this] { return !signInPages().empty() && notice.isShown(); });
    sharing->stopListening();
    EXPECT_EQ(Browser().visit(signInPages().back()).status, 200);
    driver->awaitUntil([this] { return peer->posted().size() == 1 && driver->engine().pendingWork().pendingCount() == 0; });
    driver->advance(0);
    EXPECT_EQ(peer->posted(), std::vector<std::string> { "the result" });
    EXPECT_TRUE(screen.messages().empty());
}

}
}
