/*
 * Runs OAuthSigner against TwitterPeer, a service process that checks each signature, so the
 * signing is judged by code other than its own. The fixture's helpers make one signed call each,
 * and signIn() chains them: the request token goes into the sign-in page's address, the redirect
 * to the callback listener brings back a verifier, and the two are traded for an access token that
 * signs status updates. Each reply is kept as a step, so a test can tell where a sign-in stopped.
 * The tests then compare these replies with the service's own log of what it served.
 */
#include "platform/core/PercentEncoding.h"
#include "platform/net/OAuthSigner.h"
#include "tests/net/NetworkTest.h"
#include "tests/peers/Browser.h"
#include "tests/peers/LocalPeer.h"
#include "tests/peers/TwitterPeer.h"

#include <nlohmann/json.hpp>

#include <map>

namespace quillora::testing {
namespace {

using net::OAuthSigner;

// Twitter's forms: 25 and 50 letters and digits.
const std::string kConsumerKey = "Qu1lloraTestConsumerKey25";
const std::string kConsumerSecret = "s3cretOfTheQuilloraTestConsumerWhichHasFiftyChars0";
// Differs from kConsumerSecret in the last character alone, so a refusal can come from nothing but
// the signature.
const std::string kWrongSecret = "s3cretOfTheQuilloraTestConsumerWhichHasFiftyChars1";
// Hebrew and every character that the form encoding and the signature base string must escape.
const std::string kStatus = "לומדים 'עברית' (*) : 100% & a+b=c? #Quillora ~/!";

// The pairs of a form-encoded body or a query, decoded.
std::map<std::string, std::string> pairs(std::string_view text)
{
    // "a=1&b&c=2" gives {a: 1, c: 2}: a piece without '=' is dropped. Keys are kept as they come,
    // values are decoded, and the last of a repeated key wins.
    std::map<std::string, std::string> decoded;
    while (!text.empty()) {
        auto end = text.find('&');
        std::string_view pair = text.substr(0, end);
        // Without a further '&' the rest becomes empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        auto equals = pair.find('=');
        if (equals != std::string_view::npos)
            decoded[std::string(pair.substr(0, equals))] = percentDecode(pair.substr(equals + 1)).value_or("(not decodable)");
    }
    return decoded;
}

// A served request as one readable line, so a whole log compares at once.
std::vector<std::string> lines(const std::vector<TwitterPeer::Served>& log)
{
    std::vector<std::string> result;
    for (const auto& served : log)
        result.push_back(served.endpoint + (served.valid ? " valid " : " refused ") + std::to_string(served.status));
    return result;
}

// The ASSERTs leave this helper and not the calling test, which goes on after a failure here.
void expectTwitterError(const std::optional<HttpReply>& reply, long status, int code)
{
    ASSERT_TRUE(reply && reply->responded());
    EXPECT_EQ(reply->status, status);
    // With exceptions off, a body that is not JSON gives a discarded value; contains() is then
    // false and the body is printed.
    auto body = nlohmann::json::parse(reply->body, nullptr, false);
    ASSERT_TRUE(body.contains("errors")) << reply->body;
    EXPECT_EQ(body["errors"][0].value("code", 0), code) << reply->body;
}

class TwitterPeerTest : public NetworkTest {
protected:
    struct Step {
        std::string name;
        // 0 when no reply came.
        long status;
        std::string text; // the body; for the sign-in page, where it led after the callback address
    };
    // The sign-in as the app makes it, up to the first step that does not give what the next needs.
    struct SignIn {
        std::vector<Step> steps;
        // Each stays empty when its step was not reached or its reply did not carry it; callers
        // test for that instead of a separate success flag.
        std::string requestToken, accessToken, accessTokenSecret;
    };

    std::string callbackUrl() const { return callback.url("/callback"); }

    std::optional<HttpReply> requestToken(TwitterPeer& twitter, const std::string& consumerSecret = kConsumerSecret)
    {
        return receive([&](Job<HttpReply> job) {
            signer.getRequestToken(kConsumerKey, callbackUrl(), twitter.baseUrl() + "oauth/request_token", consumerSecret, std::move(job));
        });
    }
    std::optional<HttpReply> accessToken(TwitterPeer& twitter, const std::string& token, const std::string& verifier, const std::string& tokenSecret)
    {
        return receive([&](Job<HttpReply> job) {
            signer.getAccessToken(token, verifier, tokenSecret, kConsumerKey, kConsumerSecret, twitter.baseUrl() + "oauth/access_token", std::move(job));
        });
    }
    // The token secret is passed apart from signIn, so a test can sign with a wrong one while the
    // token itself stays right.
    std::optional<HttpReply> update(TwitterPeer& twitter, const SignIn& signIn, const std::string& status, const std::string& tokenSecret)
    {
        return receive([&](Job<HttpReply> job) {
            signer.makeRequest(twitter.baseUrl() + "1.1/statuses/update.json", { { "status", status } }, kConsumerKey,
                signIn.accessToken, kConsumerSecret, tokenSecret, HttpRequest::Method::Post, std::move(job));
        });
    }
    std::optional<HttpReply> update(TwitterPeer& twitter, const SignIn& signIn, const std::string& status)
    {
        return update(twitter, signIn, status, signIn.accessTokenSecret);
    }

    // The learner opens the sign-in page; the browser follows its redirect to the callback listener.
    BrowserVisit openSignInPage(TwitterPeer& twitter, const std::string& token)
    {
        return Browser().visit(twitter.baseUrl() + "oauth/authenticate?oauth_token=" + token);
    }

    SignIn signIn(TwitterPeer& twitter)
    {
        SignIn result;
        // Keeps the step whether or not a reply came, and gives its decoded pairs; no reply gives
        // an empty map, so the lookups below find empty strings.
        auto record = [&](std::string name, const std::optional<HttpReply>& reply) {
            result.steps.push_back({ std::move(name), reply ? reply->status : 0, reply ? reply->body : "(no reply)" });
            return reply ? pairs(reply->body) : std::map<std::string, std::string> {};
        };
        auto token = record("request token", requestToken(twitter));
        // operator[] gives an empty string for a missing key, so a 200 reply without a token stops
        // the sign-in here just as no reply does.
        result.requestToken = token["oauth_token"];
        if (result.requestToken.empty())
            return result;

        BrowserVisit page = openSignInPage(twitter, result.requestToken);
        // Cutting off the callback address removes its changing port and leaves
        // "?oauth_token=...&oauth_verifier=...". A page that did not lead to the callback keeps
        // its whole address, which then shows in the failure message.
        std::string led = page.finalUrl.starts_with(callbackUrl()) ? page.finalUrl.substr(callbackUrl().size()) : page.finalUrl;
        result.steps.push_back({ "sign-in", page.status, led });
        // Without a '?' find() gives npos, and npos + 1 wraps to 0, so the whole text is searched
        // and no verifier turns up.
        auto query = pairs(led.substr(led.find('?') + 1));
        // A learner who declines comes back with "?denied=..." and no verifier, so "sign-in" stays
        // the last step.
        if (query["oauth_verifier"].empty())
            return result;

        // The token and verifier come from the callback, but the secret from the first reply: it
        // never passes through the browser.
        auto access = record("access token", accessToken(twitter, query["oauth_token"], query["oauth_verifier"], token["oauth_token_secret"]));
        result.accessToken = access["oauth_token"];
        result.accessTokenSecret = access["oauth_token_secret"];
        return result;
    }

    // The app's callback listener: it answers the browser once the sign-in page sends it back.
    LocalPeer callback { [](const LocalPeer::Request&) { return std::optional(LocalPeer::Response { 200, "OK", "signed in" }); } };
    OAuthSigner signer { *client };
};

TEST_F(TwitterPeerTest, TheSignInAndAStatusUpdateAreSignedAsOAuthlibExpects)
{
    TwitterPeer twitter({ .consumerKey = kConsumerKey, .consumerSecret = kConsumerSecret, .screenName = "yael_learns" });
    SignIn signIn = this->signIn(twitter);
    // Stops the test when a step is lacking, since steps[0] to steps[2] are read below. back() is
    // valid even then, because the first step is recorded before any return.
    ASSERT_EQ(signIn.steps.size(), 3u) << signIn.steps.back().name << ": " << signIn.steps.back().text;
    EXPECT_EQ(pairs(signIn.steps[0].text)["oauth_callback_confirmed"], "true");
    // The listener saw the request token and a verifier in the callback's query.
    EXPECT_EQ(signIn.steps[1].status, 200);
    EXPECT_TRUE(signIn.steps[1].text.starts_with("?oauth_token=" + signIn.requestToken + "&oauth_verifier=")) << signIn.steps[1].text;
    ASSERT_EQ(callback.requests().size(), 1u);
    // The space after the query ends the request target, so nothing may follow the verifier.
    EXPECT_TRUE(callback.requests()[0].head.starts_with("GET /callback" + signIn.steps[1].text + " ")) << callback.requests()[0].head;
    auto access = pairs(signIn.steps[2].text);
    EXPECT_FALSE(signIn.accessToken.empty());
    EXPECT_FALSE(signIn.accessTokenSecret.empty());
    EXPECT_FALSE(access["user_id"].empty());
    EXPECT_EQ(access["screen_name"], "yael_learns");

    auto posted = update(twitter, signIn, kStatus);
    ASSERT_TRUE(posted && posted->responded());
    EXPECT_EQ(posted->status, 200) << posted->body;
    auto tweet = nlohmann::json::parse(posted->body, nullptr, false);
    ASSERT_TRUE(tweet.is_object()) << posted->body;
    // The text has been escaped for the signature and for the form body, so getting it back
    // unchanged shows that both sides read the same bytes.
    EXPECT_EQ(tweet.value("text", ""), kStatus);
    // The defaults cannot match by accident: if both fields are missing, "" is compared with "0".
    EXPECT_EQ(tweet.value("id_str", ""), std::to_string(tweet.value("id", 0LL)));
    EXPECT_EQ(tweet["user"].value("screen_name", ""), "yael_learns");
    EXPECT_EQ(tweet["user"].value("id", 0LL), std::stoll(access["user_id"]));

    // The whole log is compared, so a repeated or additional request fails the test as much as a
    // refused one.
    EXPECT_EQ(lines(twitter.log()), (std::vector<std::string> { "/oauth/request_token valid 200", "/oauth/authenticate valid 302",
                                        "/oauth/access_token valid 200", "/1.1/statuses/update.json valid 200" }));
    EXPECT_EQ(twitter.posted(), std::vector<std::string> { kStatus });
}

TEST_F(TwitterPeerTest, TheSameStatusTwiceIsRefusedAsADuplicate)
{
    TwitterPeer twitter({ .consumerKey = kConsumerKey, .consumerSecret = kConsumerSecret });
    SignIn signIn = this->signIn(twitter);
    ASSERT_FALSE(signIn.accessToken.empty()) << signIn.steps.back().name << ": " << signIn.steps.back().text;

    auto first = update(twitter, signIn, kStatus);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200) << first->body;
    expectTwitterError(update(twitter, signIn, kStatus), 403, 187);
    // A changed text goes through with the same token, so the 403 was due to the text and not to a
    // second update as such.
    auto other = update(twitter, signIn, kStatus + " 2");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200) << other->body;
    // The service can change its answers while it runs.
    twitter.setMode("error");
    // The text is new and the token has just worked, so this refusal comes from the mode alone.
    expectTwitterError(update(twitter, signIn, kStatus + " 3"), 401, 89);
    // Of the four updates sent, the two refused ones leave no text here.
    EXPECT_EQ(twitter.posted(), (std::vector<std::string> { kStatus, kStatus + " 2" }));
}

// Each signed call is made first with a wrong secret and then with the right one, all else being
// equal. This shows that the service does check signatures, without which the passing tests would
// prove little.
TEST_F(TwitterPeerTest, OAuthlibRefusesASignatureMadeWithAWrongSecretAndTakesTheRightOne)
{
    TwitterPeer twitter({ .consumerKey = kConsumerKey, .consumerSecret = kConsumerSecret });
    expectTwitterError(requestToken(twitter, kWrongSecret), 401, 32);

    auto token = requestToken(twitter);
    ASSERT_TRUE(token);
    auto tokenPairs = pairs(token->body);
    // The + 1 skips the '?' after the callback address.
    auto query = pairs(openSignInPage(twitter, tokenPairs["oauth_token"]).finalUrl.substr(callbackUrl().size() + 1));
    ASSERT_FALSE(query["oauth_verifier"].empty());
    expectTwitterError(accessToken(twitter, tokenPairs["oauth_token"], query["oauth_verifier"], kWrongSecret), 401, 32);
    // The same token and verifier are used again, so this also relies on a refused signature not
    // using them up.
    auto access = accessToken(twitter, tokenPairs["oauth_token"], query["oauth_verifier"], tokenPairs["oauth_token_secret"]);
    ASSERT_TRUE(access);
    auto accessPairs = pairs(access->body);
    // Filled by hand, since update() reads nothing but the access token and its secret.
    SignIn signIn { .accessToken = accessPairs["oauth_token"], .accessTokenSecret = accessPairs["oauth_token_secret"] };

    expectTwitterError(update(twitter, signIn, kStatus, kWrongSecret), 401, 32);
    // The same text as in the refused update: it must not count as a duplicate, because the first
    // was never posted.
    auto posted = update(twitter, signIn, kStatus);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200) << posted->body;

    EXPECT_EQ(lines(twitter.log()),
        (std::vector<std::string> { "/oauth/request_token refused 401", "/oauth/request_token valid 200", "/oauth/authenticate valid 302",
            "/oauth/access_token refused 401", "/oauth/access_token valid 200", "/1.1/statuses/update.json refused 401",
            "/1.1/statuses/update.json valid 200" }));
    EXPECT_EQ(twitter.posted(), std::vector<std::string> { kStatus });
}

// Goes through the sign-in and an update in each mode and checks the last step reached, which
// shows where the flow broke and with what answer.
TEST_F(TwitterPeerTest, EachFailureModeAnswersAsTheAppsFailurePathsExpect)
{
    struct Case {
        std::string mode;
        std::string lastStep;
        long status;
        std::string text; // for "deny", followed by the request token
    };
    // The first three modes break the sign-in itself; the other three let it finish and spoil the
    // answer to the update. Status 200 is no proof of success: four of the six cases end with it.
    std::vector<Case> cases {
        { "no-request-token", "request token", 200, "oauth_callback_confirmed=true" },
        { "deny", "sign-in", 200, "?denied=" },
        { "no-access-token", "access token", 200, "user_id=1&screen_name=quillora_learner" },
        { "error", "update", 401, R"({"errors": [{"code": 89, "message": "Invalid or expired token."}]})" },
        { "not-json", "update", 200, "<html><body>Over capacity</body></html>" },
        { "odd-errors", "update", 403, R"({"errors": [{"code": "187", "message": null}, {"code": null}, 7, "text", [187]]})" },
    };
    for (const Case& c : cases) {
        // A new service for each case, so no tokens or log entries carry over; the callback
        // listener is shared by all of them.
        TwitterPeer twitter({ .consumerKey = kConsumerKey, .consumerSecret = kConsumerSecret, .mode = c.mode });
        SignIn signIn = this->signIn(twitter);
        // Without an access token the sign-in has already stopped, and its own last step is the
        // one to check.
        if (!signIn.accessToken.empty()) {
            auto posted = update(twitter, signIn, kStatus);
            signIn.steps.push_back({ "update", posted ? posted->status : 0, posted ? posted->body : "(no reply)" });
        }
        // Taken after the push_back above, which may move the steps and would leave an earlier
        // reference dangling.
        const Step& last = signIn.steps.back();
        EXPECT_EQ(last.name, c.lastStep) << c.mode;
        EXPECT_EQ(last.status, c.status) << c.mode;
        // The denied token differs from run to run, so it is added from this sign-in instead of
        // standing in the table.
        EXPECT_EQ(last.text, c.text + (c.mode == "deny" ? signIn.requestToken : "")) << c.mode;
        // The requests were signed correctly in every mode, so the failures are the mode's and not
        // the signer's.
        for (const auto& served : twitter.log())
            EXPECT_TRUE(served.valid) << c.mode << ": " << served.endpoint;
        // Holds for "not-json" too, where the update is answered with 200.
        EXPECT_TRUE(twitter.posted().empty()) << c.mode;
    }
}

}
}
