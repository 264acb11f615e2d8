/*
 * Plays quiz results through the share row of a running app and checks three traces: the message
 * popup the learner sees, the URLs the app asked to open, and the requests the Twitter peer
 * logged. The Share fixture's start builds the callback address, the peers and then the session
 * that points at them; finish puts a result on the screen, and share presses a button and waits
 * out the connectivity test. A sign-in goes from the page the app opened, through a browser visit,
 * back to the app's callback address. Timeouts are reached by advancing the app, while answers
 * from the peers have to be awaited.
 */
#include "platform/core/BrowserFacebook.h"
#include "platform/core/PercentEncoding.h"
#include "tests/app/QuizResultFixture.h"
#include "platform/core/Log.h"
#include "tests/driver/CleanLog.h"
#include "tests/peers/Browser.h"
#include "tests/peers/HeadlessChromium.h"
#include "tests/peers/LocalPeer.h"
#include "tests/peers/TwitterPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace quillora::testing {
namespace {

// The peer gets this pair and so does the app, unless a test asks for no keys. The peer can only
// find a signature valid while both sides hold equal values.
constexpr const char* kConsumerKey = "q7Rk2sLm9PxT4vWn8ZbC3dFh6";
constexpr const char* kConsumerSecret = "hT8wP1uP4dDm7PzD5mV9hB4yH5tS5kQ5pT7lR6pU7pL3jY0yEh";
// The expected tweets and mails below spell this link out at their end, so a change here has to be
// made in those literals too.
constexpr const char* kLink = "https://quillora.app/";
constexpr const char* kCredits = "https://quillora.app/credits";
constexpr const char* kDeveloperPage = "https://developer.twitter.com/";

// Node paths, from the scene or overlay down to the part. A path that finds nothing is how the
// tests know that a popup is gone.
const std::string kMessage = "quizResult/messagePopup/popup/message";
const std::string kOk = "quizResult/messagePopup/popup/ok";
const std::string kWaiting = "overlay/twitterSignIn";
const std::string kCheckingText = "Checking the connection\u2026";

LocalPeer::Response answered() { return { 200, "OK", "<html>up</html>" }; }

// Sharing from the result screen of the real app, against peers on this
// machine: a probe page that is up, down or silent, and a Twitter service that
// checks every signature with an OAuth implementation that is not ours.
struct Peers {
    // False leaves both the key and the secret empty in the app's settings; the peer still holds
    // its own pair.
    bool keys = true;
    // The probe: answering, or none listening (the network is down), or silent.
    enum class Probe { Up, Down, Silent } probe = Probe::Up;
    // How the Twitter peer answers, by the peer's own mode names. A test can also change it
    // halfway through with setMode.
    std::string mode = "normal";
};

// Everything here is public because the turn-down table's lambdas work on a Share& from inside a
// derived test class, where protected members would be out of reach.
class Share : public ::testing::Test {
public:
    // Not a default argument: an overload starts with the ordinary setup, and the other may be
    // called again within one test to begin from nothing.
    void start() { start(Peers {}); }
    void start(Peers setup)
    {
        // The old session goes first, because the lines below replace the peers it was pointed at.
        session.reset();
        // A port of its own for each run, so that tests side by side do not meet.
        callbackUrl = "http://127.0.0.1:" + std::to_string(LocalPeer::closedPort()) + "/twitter-callback";
        // A new peer for each start, so the request counts the tests expect run from the latest
        // start and not over a whole table of cases.
        peer.emplace(TwitterPeer::Options { .consumerKey = kConsumerKey, .consumerSecret = kConsumerSecret, .mode = setup.mode });
        // The flag is captured by value: the setup ends with this call, while the probe goes on
        // answering. Returning nothing is what makes the probe silent.
        probe.emplace([silent = setup.probe == Peers::Probe::Silent](const LocalPeer::Request&) -> std::optional<LocalPeer::Response> {
            if (silent)
                return std::nullopt;
            return answered();
        });
        // Down is made by naming a port with no listener, so the probe built above is simply not
        // asked. The peers must exist by now, since their addresses are read here.
        ShareSettings sharing {
            .connectivityProbeUrl = setup.probe == Peers::Probe::Down ? "http://127.0.0.1:" + std::to_string(LocalPeer::closedPort()) + "/"
                                                                       : probe->url("/"),
            .shareLinkUrl = kLink,
            .creditsUrl = kCredits,
            .twitter = {
                .consumerKey = setup.keys ? kConsumerKey : "",
                .consumerSecret = setup.keys ? kConsumerSecret : "",
                .callbackUrl = callbackUrl,
                .apiBaseUrl = peer->baseUrl(),
                .developerUrl = kDeveloperPage,
            },
        };
        session.emplace(DriverOptions {}, std::move(sharing));
        session->noRateUs();
    }

    TestApp& app() { return session->app; }

    // The defaults read as "85%" and "1:15" in the shared text.
    void finish(const std::string& kind = "NAME QUIZ", double percent = 85, long long seconds = 75)
    {
        session->finish(kind, percent, seconds);
    }

    // A share button pressed and the connectivity test answered.
    void share(const std::string& button)
    {
        // A failed ASSERT ends only this helper; the calling test runs on from its next line.
        ASSERT_TRUE(app().tap("quizResult/shareRow/" + button));
        // This node is there just while the test of the network runs. A mail or its error message
        // can be checked as soon as this returns, but whatever needs the Twitter peer has still to
        // be awaited.
        app().awaitUntil([this] { return !app().find("quizResult/connectivityTest"); });
    }

    bool messageShown() { return app().find(kMessage) != nullptr; }
    // The placeholder lets a comparison fail with readable text when no popup is up, instead of
    // asking for the text of a node that is not there.
    std::string message() { return messageShown() ? app().text(kMessage) : std::string("(no message)"); }
    void awaitMessage() { app().awaitUntil([this] { return messageShown(); }); }

    // Picks the sign-in pages out of all opened URLs, oldest first: the last one belongs to the
    // latest sign-in, and the size tells how many sign-ins reached the browser.
    std::vector<std::string> signInPages()
    {
        std::vector<std::string> pages;
        for (const auto& url : app().urls.opened) {
            if (url.starts_with(peer->baseUrl() + "oauth/authenticate?oauth_token="))
                pages.push_back(url);
        }
        return pages;
    }
    // The learner's browser goes to the sign-in page, which sends it on to the app.
    BrowserVisit signIn()
    {
        // Both conditions count. back() needs a page in the list, and after an earlier sign-in the
        // list is no longer empty, so then it is the popup that holds the wait until a new sign-in
        // is on.
        app().awaitUntil([this] { return !signInPages().empty() && app().find(kWaiting); });
        return Browser().visit(signInPages().back());
    }
    int served(const std::string& endpoint)
    {
        // Counts refused requests as well as accepted ones. The log is taken into a local first,
        // so that begin and end belong to the same list.
        auto log = peer->log();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& s) { return s.endpoint == endpoint; }));
    }

    // Members are destroyed in reverse order, so the session, declared last, ends before the peers
    // it talks to.
    std::string callbackUrl;
    std::optional<TwitterPeer> peer;
    std::optional<LocalPeer> probe;
    std::optional<ResultSession> session;
};

TEST_F(Share, TheFirstTweetSignsInAndPostsTheTextTheSecondPostsWithoutASignIn)
{
    start();
    finish("NAME QUIZ", 85, 75);
    // 75 seconds become 1:15, and the quiz kind goes into the sentence in lower case.
    const std::string text = "Learning Hebrew with Quillora! I Scored 85% on the name quiz in 1:15, Give it a try! https://quillora.app/";

    share("twitter");
    app().awaitUntil([this] { return app().find(kWaiting) != nullptr; });
    EXPECT_EQ(app().text(kWaiting + "/popup/message"), Twitter::kWaitingMessage);
    EXPECT_TRUE(app().isShown(kWaiting + "/popup/cancel"));
    BrowserVisit back = signIn();
    EXPECT_EQ(back.status, 200);
    EXPECT_NE(back.body.find("Quillora"), std::string::npos) << back.body;
    awaitMessage();
    EXPECT_EQ(message(), ResultSharing::kPostedMessage);
    EXPECT_FALSE(app().find(kWaiting));
    EXPECT_EQ(peer->posted(), std::vector<std::string> { text });
    for (const auto& step : peer->log())
        EXPECT_TRUE(step.valid) << step.endpoint << " " << step.status;

    // The same result again, after OK: Twitter refuses the duplicate, the learner hears it is there already.
    ASSERT_TRUE(app().tap(kOk));
    share("twitter");
    awaitMessage();
    EXPECT_EQ(message(), ResultSharing::kAlreadyPostedMessage);
    EXPECT_EQ(signInPages().size(), 1u);
    EXPECT_EQ(served("/oauth/request_token"), 1);
    // Two updates but one request token: the repeat did reach Twitter and was refused there, and
    // it used the access from the first sign-in.
    EXPECT_EQ(served("/1.1/statuses/update.json"), 2);

    // The next visit counts afresh, and the run is still signed in.
    ASSERT_TRUE(app().tap(kOk));
    session->leave();
    // 66.6 is rounded to 67 and 65 seconds are written 1:05, with the seconds padded to two
    // digits. The different text also keeps this tweet from being a duplicate.
    finish("CHARACTER QUIZ", 66.6, 65);
    share("twitter");
    awaitMessage();
    EXPECT_EQ(message(), ResultSharing::kPostedMessage);
    EXPECT_EQ(signInPages().size(), 1u);
    ASSERT_EQ(peer->posted().size(), 2u);
    EXPECT_EQ(peer->posted()[1], "Learning Hebrew with Quillora! I Scored 67% on the character quiz in 1:05, Give it a try! https://quillora.app/");
}

TEST_F(Share, WhileTheSignInWaitsItsPopupCoversTheScreen)
{
    start();
    finish();
    share("twitter");
    app().awaitUntil([this] { return app().find(kWaiting) != nullptr; });
    // Lets the popup's zoom time pass, so that the taps below meet it fully open.
    app().advance(ModalPopup::kZoomTime);
    EXPECT_FALSE(app().tap("quizResult/shareRow/facebook"));
    EXPECT_FALSE(app().tap("quizResult/takeAgain"));
    // Keys other than its own do nothing either.
    session->key("Left");
    app().advance(0);
    EXPECT_EQ(app().scene(), "quizResult");
    // The one URL is the sign-in page; the refused Facebook tap added none.
    EXPECT_EQ(app().urls.opened.size(), 1u);
    EXPECT_EQ(served("/oauth/request_token"), 1);
    signIn();
    awaitMessage();
    EXPECT_EQ(message(), ResultSharing::kPostedMessage);
}

// Each way out of the waiting popup turns the sign-in down; after OK the next press signs in anew.
TEST_F(Share, ASignInTurnedDownSaysSoAndTheNextShareSignsInAnew)
{
    struct Case {
        const char* name;
        std::function<void(Share&)> turnDown;
    };
    const Case cases[] = {
        { "turned down on Twitter's page", [](Share& t) {
             // The mode has to change before the visit, since the page decides then. The callback
             // still answers 200, because a denial that carries this sign-in's token is a proper
             // end of it.
             t.peer->setMode("deny");
             EXPECT_EQ(t.signIn().status, 200);
         } },
        { "Cancel", [](Share& t) { ASSERT_TRUE(t.app().tap(kWaiting + "/popup/cancel")); } },
        { "Escape", [](Share& t) { t.session->key("Escape"); } },
        { "Enter", [](Share& t) { t.session->key("Return"); } },
        { "no return in time", [](Share& t) { t.app().advance(Twitter::kSignInTimeout); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new session and peer, so a sign-in from one case cannot carry over into
        // the next.
        start();
        finish();
        share("twitter");
        app().awaitUntil([this] { return app().find(kWaiting) != nullptr; });
        c.turnDown(*this);
        awaitMessage();
        EXPECT_EQ(message(), ResultSharing::kCancelledMessage);
        EXPECT_FALSE(app().find(kWaiting));
        EXPECT_FALSE(app().context().twitter.isSignedIn());
        EXPECT_TRUE(peer->posted().empty());

        ASSERT_TRUE(app().tap(kOk));
        // Undoes the "deny" of the first case; for the others the mode is normal already.
        peer->setMode("normal");
        share("twitter");
        signIn();
        awaitMessage();
        EXPECT_EQ(message(), ResultSharing::kPostedMessage);
        // One token for the sign-in turned down and one for the new attempt: the first is not used
        // again.
        EXPECT_EQ(served("/oauth/request_token"), 2);
    }
}

// A visit of the callback that is not this sign-in's end, approved or turned
// down, neither cancels the sign-in nor completes it.
TEST_F(Share, ACallbackWithAnotherSignInsTokenOrNoneIsIgnoredAndTheWaitGoesOn)
{
    start();
    finish();
    share("twitter");
    app().awaitUntil([this] { return !signInPages().empty(); });
    // In turn: another sign-in's approval, another sign-in's denial, a bare visit, and a verifier
    // without a token. None names the token being waited for.
    for (std::string query : { "?oauth_token=another-sign-in&oauth_verifier=1234", "?denied=another-sign-in", "", "?oauth_verifier=1234" }) {
        BrowserVisit stray = Browser().visit(callbackUrl + query);
        // The 400 tells a stray visit from one that ends the sign-in, which gets 200.
        EXPECT_EQ(stray.status, 400) << query;
        app().advance(0);
        EXPECT_TRUE(app().find(kWaiting)) << query;
        EXPECT_FALSE(messageShown()) << query << ": " << message();
    }
    // The page opened before the strays still completes the sign-in, so its token has survived
    // them.
    signIn();
    awaitMessage();
    EXPECT_EQ(message(), ResultSharing::kPostedMessage);
}

// What the service answers when nothing is posted: the learner sees nothing,
// and the Twitter button stays spent for this visit.
TEST_F(Share, AShareThatCannotBeMadeShowsNothingAndLeavesTheButtonSpent)
{
    struct Case {
        const char* mode;
        bool browserOpens;
        const char* lastEndpoint;
        // An access refused as invalid or expired is dropped, so the next share signs in anew.
        bool signedInAfter;
    };
    // The modes fail at ever later steps. Without a request token there is no page to open, so
    // browserOpens is false; a refused access token comes after the visit; the rest fail at the
    // update itself, with the sign-in already complete.
    const Case cases[] = {
        { "no-request-token", false, "/oauth/request_token", false },
        { "no-access-token", true, "/oauth/access_token", false },
        { "error", true, "/1.1/statuses/update.json", false },
        { "not-json", true, "/1.1/statuses/update.json", true },
        // Codes as text or null and entries that are no objects: no duplicate, just a refusal.
        { "odd-errors", true, "/1.1/statuses/update.json", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start({ .mode = c.mode });
        finish();
        share("twitter");
        if (c.browserOpens)
            signIn();
        // The peer has the request in its log before the app has dealt with the answer, so this
        // count alone is too early a moment for the checks.
        app().awaitUntil([&] { return served(c.lastEndpoint) == 1; });
        // Whatever the app still had to do with that answer is done once its replies are in.
        app().awaitUntil([this] { return app().engine().pendingWork().pendingCount() == 0; });
        EXPECT_FALSE(messageShown()) << message();
        EXPECT_EQ(signInPages().size(), c.browserOpens ? 1u : 0u);
        EXPECT_TRUE(peer->posted().empty());
        EXPECT_FALSE(app().find(kWaiting));
        EXPECT_EQ(app().context().twitter.isSignedIn(), c.signedInAfter);

        // The connectivity test runs again even for a spent button, which is why share can still
        // wait for it to end.
        share("twitter");
        app().advance(0);
        EXPECT_EQ(served("/oauth/request_token"), 1) << "the spent button started another share";
        EXPECT_FALSE(messageShown());
    }
}

// A refusal whose errors are huge, garbled or of the wrong types is told in one
// readable line that quotes Twitter's messages cut short, and the app goes on.
TEST_F(Share, AGarbledRefusalIsToldInOneReadableLine)
{
    start({ .mode = "garbled-error" });
    finish();
    // Capturing starts before the press, so the refusal cannot be logged before anyone listens.
    quillora::log::LogCapture log;
    share("twitter");
    signIn();
    app().awaitUntil([&] { return served("/1.1/statuses/update.json") == 1; });
    app().awaitUntil([this] { return app().engine().pendingWork().pendingCount() == 0; });
    EXPECT_FALSE(messageShown()) << message();
    EXPECT_TRUE(peer->posted().empty());
    EXPECT_TRUE(everyLogLineIsClean(log.text(), 1000));
    // The doubled backslashes are meant: the log has to hold a backslash and an n, and \x1b
    // written out, not a raw line break or escape byte that would split or colour the line.
    EXPECT_TRUE(log.contains("was refused (HTTP 403: 88 \"Rate\\nlimit \\x1b[31mxxx")) << log.text().substr(0, 2000);
}

TEST_F(Share, WithoutKeysTheAlertOffersTwittersDeveloperPageAndNothingIsPosted)
{
    start({ .keys = false });
    finish();
    share("twitter");
    app().advance(0);
    EXPECT_EQ(app().text("alerts/alert/title"), "Error");
    EXPECT_EQ(app().text("alerts/alert/message"), Twitter::kMissingKeysMessage);
    EXPECT_EQ(app().text("alerts/alert/button2"), "Cancel");
    ASSERT_EQ(app().text("alerts/alert/button1"), "Learn More");
    ASSERT_TRUE(app().tap("alerts/alert/button1"));
    EXPECT_EQ(app().urls.opened, std::vector<std::string> { kDeveloperPage });
    EXPECT_FALSE(messageShown());
    // Missing keys stop the share before the first request to Twitter.
    EXPECT_EQ(served("/oauth/request_token"), 0);

    // The alert comes once a run; another visit's share fails silently.
    session->leave();
    // A new visit gives a fresh button, so the absent alert is due to the once-a-run rule and not
    // to a spent press.
    finish();
    share("twitter");
    app().advance(0);
    EXPECT_FALSE(app().find("alerts/alert"));
    EXPECT_FALSE(messageShown());
}

TEST_F(Share, WithTheNetworkDownEveryButtonSaysSoEvenWhenItsShareIsSpent)
{
    start({ .probe = Peers::Probe::Down });
    finish();
    // Twitter comes twice so that a repeated press is covered too. The network is tested ahead of
    // anything a button does, so all get the same message.
    for (const char* button : { "facebook", "twitter", "email", "twitter" }) {
        SCOPED_TRACE(button);
        share(button);
        awaitMessage();
        EXPECT_EQ(message(), ResultSharing::kNetworkDownMessage);
        ASSERT_TRUE(app().tap(kOk));
        EXPECT_FALSE(messageShown());
    }
    EXPECT_TRUE(app().urls.opened.empty());
    EXPECT_EQ(served("/oauth/request_token"), 0);
}

TEST_F(Share, WhileTheNetworkIsTestedTheScreenTakesNoTouchAndNoKeyUntilTheTimeOut)
{
    start({ .probe = Peers::Probe::Silent });
    finish();
    // Tapped directly, because share would wait for the connectivity test to end, and this test
    // looks at the time before that.
    ASSERT_TRUE(app().tap("quizResult/shareRow/email"));
    // Stops one step short of the timeout; the advance(1) further down crosses it, so both sides
    // of the limit are checked.
    app().advance(HttpRequest::kConnectivityTimeout - 1);
    EXPECT_FALSE(app().tap("quizResult/takeAgain"));
    EXPECT_FALSE(app().tap("quizResult/shareRow/facebook"));
    session->key("Escape");
    app().advance(0);
    EXPECT_EQ(app().scene(), "quizResult");
    EXPECT_FALSE(messageShown());
    EXPECT_TRUE(app().urls.opened.empty());

    app().advance(1);
    EXPECT_EQ(message(), ResultSharing::kNetworkDownMessage);
    EXPECT_FALSE(app().find("quizResult/connectivityTest"));
    // Enter is the popup's OK.
    session->key("Return");
    app().advance(0);
    EXPECT_FALSE(messageShown());
}

// A test that takes a while says so from 300 ms on, and the sign goes with
// the test; a quicker one shows nothing.
TEST_F(Share, ASlowConnectivityTestShowsThatItChecksFrom300MsUntilItsAnswer)
{
    const std::string sign = "quizResult/connectivityTest/checking";
    start();
    finish();
    // Held before the tap, so that the probe's answer cannot come in early and end the test before
    // the sign is due.
    app().holdReplies(true);
    ASSERT_TRUE(app().tap("quizResult/shareRow/email"));
    // At 299 ms there is no sign yet; one more millisecond brings it.
    app().advance(ResultSharing::kWaitingSignDelay - 1);
    EXPECT_FALSE(app().find(sign));
    EXPECT_FALSE(app().lastFrame().showsText(kCheckingText));

    app().advance(1);
    EXPECT_TRUE(app().isShown(sign));
    ASSERT_TRUE(app().findByText(kCheckingText));
    EXPECT_TRUE(app().lastFrame().showsText(kCheckingText));

    // The answer ends the test and the sign with it; the mail goes on.
    app().holdReplies(false);
    // Releasing the replies does not deliver them at once, so the end of the test is awaited.
    app().awaitUntil([this] { return !app().find("quizResult/connectivityTest"); });
    EXPECT_FALSE(app().find(sign));
    EXPECT_FALSE(app().lastFrame().showsText(kCheckingText));
    ASSERT_EQ(app().urls.opened.size(), 1u);
    EXPECT_TRUE(app().urls.opened[0].starts_with("mailto:"));
}

TEST_F(Share, AQuickConnectivityTestShowsNoSign)
{
    start();
    finish();
    ASSERT_TRUE(app().tap("quizResult/shareRow/email"));
    app().awaitUntil([this] { return !app().find("quizResult/connectivityTest"); });
    // Goes past both the sign's delay and the timeout. A timer left over from the finished test
    // would show its sign, or open something a second time, within this span.
    app().advance(ResultSharing::kWaitingSignDelay + HttpRequest::kConnectivityTimeout);
    EXPECT_FALSE(app().lastFrame().showsText(kCheckingText));
    EXPECT_EQ(app().urls.opened.size(), 1u);
}

// The sign's wait belongs to the screen's content: dropped with it, nothing
// of it comes up on the next screen.
TEST_F(Share, TheSignsWaitEndsWithTheScreensContent)
{
    start({ .probe = Peers::Probe::Silent });
    finish();
    ASSERT_TRUE(app().tap("quizResult/shareRow/twitter"));
    // Leaves the sign 100 ms short of being due, so its wait is still pending when the screen
    // goes.
    app().advance(ResultSharing::kWaitingSignDelay - 100);
    // The app moves to the other scene first, so the result scene is no longer the current one
    // when it is removed.
    app().engine().scenes().gotoScene("hebrewHomeScene");
    app().engine().scenes().removeScene("quizResult");
    // Long enough for both the sign and the network-down message to come up, had either wait
    // outlived the screen.
    app().advance(ResultSharing::kWaitingSignDelay + HttpRequest::kConnectivityTimeout);
    EXPECT_EQ(app().scene(), "hebrewHomeScene");
    EXPECT_FALSE(app().lastFrame().showsText(kCheckingText));
    EXPECT_FALSE(messageShown());
}

TEST_F(Share, TheMailCarriesTheExactSubjectAndText)
{
    struct Case {
        const char* kind;
        double percent;
        long long seconds;
        const char* text;
    };
    // The rows cover rounding (66.6 to 67), under a minute (59 to 0:59) and two-digit minutes (600
    // to 10:00).
    const Case cases[] = {
        { "CHARACTER QUIZ", 66.6, 65, "Learning Hebrew with Quillora! I Scored 67% on the character quiz in 1:05, Give it a try! https://quillora.app/" },
        { "NAME QUIZ", 85, 75, "Learning Hebrew with Quillora! I Scored 85% on the name quiz in 1:15, Give it a try! https://quillora.app/" },
        { "PRONUNCIATION QUIZ", 100, 59, "Learning Hebrew with Quillora! I Scored 100% on the pronunciation quiz in 0:59, Give it a try! https://quillora.app/" },
        { "NAME QUIZ", 40, 600, "Learning Hebrew with Quillora! I Scored 40% on the name quiz in 10:00, Give it a try! https://quillora.app/" },
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One session serves all rows, so the list is emptied to make the count of two hold for
        // each.
        app().urls.opened.clear();
        finish(c.kind, c.percent, c.seconds);
        share("email");
        // No flag on this path: every press opens the composer.
        share("email");
        ASSERT_EQ(app().urls.opened.size(), 2u);
        // The whole text is encoded as one value, link included, so that its spaces, slashes and
        // percent sign cannot break up the mailto URL.
        EXPECT_EQ(app().urls.opened[0], "mailto:?subject=Quillora&body=" + percentEncode(c.text));
        EXPECT_FALSE(messageShown());
        session->leave();
    }
}

TEST_F(Share, AMailProgramThatCannotOpenIsToldAndOkOrEscapeClosesTheMessage)
{
    start();
    finish();
    // Makes opening a URL fail from here on, for both rounds of the loop.
    app().urls.opens = false;
    for (const char* close : { "ok", "Escape" }) {
        SCOPED_TRACE(close);
        share("email");
        EXPECT_EQ(message(), ResultSharing::kMailMessage);
        if (std::string(close) == "ok")
            ASSERT_TRUE(app().tap(kOk));
        else
            session->key("Escape");
        app().advance(0);
        EXPECT_FALSE(messageShown());
    }
}

TEST_F(Share, FacebookOpensTheSharePageOnceUntilOkOnAMessageOrTheNextVisit)
{
    start();
    finish();
    const std::string page = BrowserFacebook::sharePageFor(kCredits);
    // Spelled out rather than computed, to pin the encoding: the colon becomes %3A and each slash
    // %2F.
    EXPECT_EQ(page, "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fquillora.app%2Fcredits");
    // Counts this exact page only, so the mail attempt below does not disturb the numbers.
    auto opened = [&] { return std::count(app().urls.opened.begin(), app().urls.opened.end(), page); };

    share("facebook");
    app().awaitUntil([&] { return opened() == 1; });
    EXPECT_FALSE(messageShown());
    share("facebook");
    app().advance(0);
    EXPECT_EQ(opened(), 1);

    // OK on any message popup of the screen makes it ready again.
    app().urls.opens = false;
    // The failed mail is just a way to get a message popup whose OK can be pressed.
    share("email");
    ASSERT_TRUE(app().tap(kOk));
    app().urls.opens = true;
    share("facebook");
    app().awaitUntil([&] { return opened() == 2; });

    // So does the next visit.
    session->leave();
    finish();
    share("facebook");
    app().awaitUntil([&] { return opened() == 3; });
}

// A caller of the client other than the result screen.
struct HeardTwitter final : TwitterListener {
    // Each callback becomes one string in order of arrival, so comparing the whole list also
    // catches a call too many.
    void twitterSuccess(const std::string& name, const std::string& screenName, const nlohmann::json& reply) override
    {
        // A reply object without "text" gives an empty string here rather than an exception.
        heard.push_back("success " + name + " " + screenName + " " + reply.value("text", std::string()));
    }
    void twitterCancel() override { heard.emplace_back("cancel"); }
    void twitterFailed() override { heard.emplace_back("failed"); }
    std::vector<std::string> heard;
};

TEST_F(Share, ASecondTweetDuringASignInStartsItsOwnAndOnlyTheLatestRequestIsSent)
{
    start();
    auto first = std::make_shared<HeardTwitter>();
    auto second = std::make_shared<HeardTwitter>();
    Twitter& twitter = app().context().twitter;
    // Called on the client directly, with no quiz result on screen: the waiting popup belongs to
    // the overlay and comes up all the same.
    twitter.tweet(first, { .name = "first", .path = "statuses/update.json", .method = "POST", .parameters = { { "status", "first" } } });
    app().awaitUntil([this] { return signInPages().size() == 1 && app().find(kWaiting); });
    twitter.tweet(second, { .name = "second", .path = "statuses/update.json", .method = "POST", .parameters = { { "status", "second" } } });
    // Waits for the second page, as the popup alone could still be the first sign-in's.
    app().awaitUntil([this] { return signInPages().size() == 2 && app().find(kWaiting); });
    EXPECT_NE(signInPages()[0], signInPages()[1]);

    // The first sign-in is over: its page sends the browser back with a token nobody waits for any more.
    EXPECT_EQ(Browser().visit(signInPages()[0]).status, 400);
    EXPECT_EQ(Browser().visit(signInPages()[1]).status, 200);
    app().awaitUntil([&] { return !second->heard.empty(); });
    EXPECT_EQ(second->heard, std::vector<std::string> { "success second quillora_learner second" });
    // The replaced caller hears nothing at all, not even a cancel.
    EXPECT_TRUE(first->heard.empty());
    EXPECT_EQ(peer->posted(), std::vector<std::string> { "second" });
}

TEST_F(Share, AValueOfSelfGoesOutAsTheSignedInScreenName)
{
    start();
    auto listener = std::make_shared<HeardTwitter>();
    app().context().twitter.tweet(listener, { .name = "self", .path = "statuses/update.json", .method = "POST", .parameters = { { "status", "SELF" } } });
    signIn();
    app().awaitUntil([&] { return !listener->heard.empty(); });
    // The name given to the request, the screen name and the posted text, in that order: only the
    // status value "SELF" was replaced, not the request's name.
    EXPECT_EQ(listener->heard, std::vector<std::string> { "success self quillora_learner quillora_learner" });
    EXPECT_EQ(peer->posted(), std::vector<std::string> { "quillora_learner" });
}

TEST_F(Share, ALearnerSignsInWithARealBrowser)
{
    // A missing browser fails the test instead of skipping it.
    ASSERT_TRUE(std::filesystem::exists(HeadlessChromium::kPath)) << "scripts/install-deps.sh installs chromium";
    start();
    finish();
    share("twitter");
    app().awaitUntil([this] { return !signInPages().empty(); });
    HeadlessChromium browser(signInPages().back());
    ASSERT_TRUE(browser.started());
    // A real browser needs time to start and load the page, hence a limit of its own.
    app().awaitUntil([this] { return messageShown(); }, std::chrono::seconds(60));
    EXPECT_EQ(message(), ResultSharing::kPostedMessage);
    EXPECT_EQ(peer->posted().size(), 1u);
}

TEST(Twitter, ResponseToTableTakesPairsAsTheyStand)
{
    using Table = std::map<std::string, std::string>;
    // The rules row by row: values stay percent-encoded (%2B is not turned into a plus), text
    // without an equals sign gives no entry, the later of two equal keys wins, only the first
    // equals sign splits, and an empty value is kept.
    const std::pair<const char*, Table> cases[] = {
        { "oauth_token=abc&oauth_verifier=xyz", { { "oauth_token", "abc" }, { "oauth_verifier", "xyz" } } },
        { "oauth_token=a%2Bb&oauth_token_secret=s&oauth_callback_confirmed=true",
            { { "oauth_token", "a%2Bb" }, { "oauth_token_secret", "s" }, { "oauth_callback_confirmed", "true" } } },
        { "no pairs here", {} },
        { "", {} },
        { "a=1&a=2", { { "a", "2" } } },
        { "a=x=y&b=", { { "a", "x=y" }, { "b", "" } } },
    };
    for (const auto& [text, table] : cases)
        EXPECT_EQ(Twitter::responseToTable(text), table) << text;
}

}
}
