/*
 * Checks percent encoding, web address parsing and OAuth request signing without a network. What
 * the signer sends lands in RecordingHttp, where the tests read the address, headers and body. The
 * fixture fixes the nonce and the time, so a signature is the same on each run and can be compared
 * with a known one, while the nonce tests build signers of their own. Several tests also search
 * the log for secrets, which must not appear there.
 */
#include "platform/core/Log.h"
#include "platform/core/PendingWork.h"
#include "platform/core/ReplyQueue.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/WebAddress.h"
#include "platform/net/OAuthSigner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillora::testing {
namespace {

using net::OAuthSigner;

// Keeps what it is asked to send; the signer's tests need no network.
class RecordingHttp final : public HttpClient {
public:
    // The job is dropped unanswered, so no reply comes and a test reads `sent` straight after the
    // call.
    void send(HttpRequest request, Job<HttpReply>) override { sent.push_back(std::move(request)); }
    std::vector<HttpRequest> sent;
};

// Gives the first header with exactly this name, upper and lower case told apart. A missing header
// gives an empty string, the same as a header without a value.
std::string header(const HttpRequest& request, const std::string& name)
{
    for (const auto& [key, value] : request.headers)
        if (key == name)
            return value;
    return {};
}

// Each row is checked in both directions. Encoding works on bytes, not characters: ש is D7 A9 in
// UTF-8 and becomes %D7%A9. A space must become %20 and not +, and the hex digits must be
// uppercase, since the signature is taken over the encoded text and another spelling would give
// another signature.
TEST(PercentEncoding, KeepsOnlyTheUnreservedCharactersOfUtf8Text)
{
    struct Case {
        std::string text;
        std::string encoded;
    };
    std::vector<Case> cases {
        { "AZaz09-._~", "AZaz09-._~" },
        { " ", "%20" },
        { "+", "%2B" },
        { "*", "%2A" },
        { "~", "~" },
        { "%", "%25" },
        { "!#$&'()*+,/:;=?@[]", "%21%23%24%26%27%28%29%2A%2B%2C%2F%3A%3B%3D%3F%40%5B%5D" },
        { "Ladies + Gentlemen", "Ladies%20%2B%20Gentlemen" },
        { "Dogs, Cats & Mice", "Dogs%2C%20Cats%20%26%20Mice" },
        { "שלום", "%D7%A9%D7%9C%D7%95%D7%9D" },
        { "\xE2\x98\x83", "%E2%98%83" },
        { "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.encoded) << c.text;
        EXPECT_EQ(percentDecode(c.encoded), c.text) << c.encoded;
    }
    // A % needs two hex digits after it: "%4" and "a%2" end too early and "%G0" has a letter that
    // is no digit. Decoding then gives nothing at all, not the part before the mistake.
    for (std::string broken : { "%", "%4", "%G0", "a%2" })
        EXPECT_EQ(percentDecode(broken), std::nullopt) << broken;
}

// Scheme and host come out in lowercase. A port that was written is kept in `port`, but
// withoutQuery() drops it when it is the scheme's default, as 443 is for https. Port 0 is a
// written port and differs from none. An IPv6 host keeps its brackets, so its own colons are not
// taken for the one before the port.
TEST(WebAddress, TakesHostAndPortApartAndJoinsThemBack)
{
    struct Case {
        std::string text;
        std::string host;
        std::optional<int> port;
        std::string withoutQuery;
    };
    std::vector<Case> cases {
        { "HTTP://Example.COM/a?b=c", "example.com", std::nullopt, "http://example.com/a" },
        { "https://api.twitter.com:443/x", "api.twitter.com", 443, "https://api.twitter.com/x" },
        { "http://127.0.0.1:0/cb", "127.0.0.1", 0, "http://127.0.0.1:0/cb" },
        { "http://[::1]:47213/cb?t=1", "[::1]", 47213, "http://[::1]:47213/cb" },
        { "http://[::1]/cb", "[::1]", std::nullopt, "http://[::1]/cb" },
    };
    for (const Case& c : cases) {
        auto address = WebAddress::parse(c.text);
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
        EXPECT_EQ(address->withoutQuery(), c.withoutQuery) << c.text;
    }
    // In order: a bracket never closed, text between the bracket and the path, an empty port, a
    // port one above the highest (65535), a negative port, and a user name before the host.
    for (std::string broken : { "http://[::1/cb", "http://[::1]x/cb", "http://host:/cb", "http://host:65536/", "http://host:-1/", "http://user@host/" })
        EXPECT_EQ(WebAddress::parse(broken), std::nullopt) << broken;
}

// `http` is declared before the signer that is given it, so it is built first and destroyed last.
class OAuthSignerTest : public ::testing::Test {
protected:
    RecordingHttp http;
    // The nonce and time are those of the standard's example, which the expected signature depends
    // on; changing either one breaks the comparison.
    OAuthSigner signer { http, [] { return std::string("chapoH"); }, [] { return std::int64_t { 137131202 }; } };
    const OAuthSigner::Credentials photos { .consumerKey = "dpx95u4j0o4d8s18", .consumerSecret = "kd24iq12o263ja94",
        .token = "nnpp935s01sl7vtp", .tokenSecret = "pfsferu6ol9j7j98" };
};

// The example of RFC 5849, section 1.2.
TEST_F(OAuthSignerTest, SignsTheExampleOfTheStandardAsItDoes)
{
    auto request = signer.sign(HttpRequest::Method::Get, "http://photos.example.net/photos",
        { { "file", "vacation.jpg" }, { "size", "original" } }, photos);
    ASSERT_TRUE(request);
    // For a GET the request's own parameters go into the query. They are signed too, but the
    // Authorization header lists only the oauth_ ones.
    EXPECT_EQ(request->url, "http://photos.example.net/photos?file=vacation.jpg&size=original");
    EXPECT_EQ(request->method, HttpRequest::Method::Get);
    // The signature is Base64, so its / and = are percent-encoded inside the header, as %2F and
    // %3D.
    EXPECT_EQ(header(*request, "Authorization"),
        "OAuth oauth_consumer_key=\"dpx95u4j0o4d8s18\", oauth_nonce=\"chapoH\", "
        "oauth_signature=\"MdpQcU8iPSUjWoN%2FUDMsK2sui9I%3D\", oauth_signature_method=\"HMAC-SHA1\", "
        "oauth_timestamp=\"137131202\", oauth_token=\"nnpp935s01sl7vtp\"");
    // The pairs are given out of order on purpose: the base string sorts them, which puts `file`
    // before the oauth_ names and `size` after them. The signature itself is not among them, as it
    // is computed from this string.
    EXPECT_EQ(OAuthSigner::signatureBaseString("GET", "http://photos.example.net/photos",
                  { { "file", "vacation.jpg" }, { "size", "original" }, { "oauth_consumer_key", "dpx95u4j0o4d8s18" },
                      { "oauth_token", "nnpp935s01sl7vtp" }, { "oauth_signature_method", "HMAC-SHA1" },
                      { "oauth_timestamp", "137131202" }, { "oauth_nonce", "chapoH" } }),
        "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3Ddpx95u4j0o4d8s18"
        "%26oauth_nonce%3DchapoH%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202"
        "%26oauth_token%3Dnnpp935s01sl7vtp%26size%3Doriginal");
}

// The example of RFC 5849, section 3.4.1.1: the address's own query, a
// repeated name, empty values and encoded characters, sorted by encoded name and value.
TEST_F(OAuthSignerTest, TheBaseStringTakesTheQueryAndSortsEncodedPairs)
{
    // The method is put in uppercase, and the host loses its capitals and the default port 80. The
    // query is decoded, then encoded twice, once as a pair and once with the whole list: r%20b is
    // read as "r b" and ends as r%2520b. Sorting comes after the first encoding, so c%40 precedes
    // c2 because % sorts before 2, though a plain @ would sort after it. The two a3 pairs are
    // ordered by value, 2%20q before a.
    EXPECT_EQ(OAuthSigner::signatureBaseString("post", "HTTP://Example.com:80/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b",
                  { { "c2", "" }, { "a3", "2 q" }, { "oauth_consumer_key", "9djdj82h48djs9d2" },
                      { "oauth_token", "kkg2d1bg8f75shh5" }, { "oauth_signature_method", "HMAC-SHA1" },
                      { "oauth_timestamp", "137131201" }, { "oauth_nonce", "7d8f3e4a" } }),
        "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26c%2540%3D"
        "%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26oauth_signature_method%3DHMAC-SHA1"
        "%26oauth_timestamp%3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5");
}

TEST_F(OAuthSignerTest, TheThreeOperationsSendPostsSignedWithTheirOwnSecrets)
{
    log::LogCapture log;
    // This work has no reply queue behind it. Its jobs exist only because each operation must be
    // handed one.
    PendingWork none(std::weak_ptr<ReplyQueue> {});
    auto job = [&] { return Job<HttpReply>(none.start([](JobId, std::shared_ptr<void>) {})); };

    // The three operations take their strings in different orders, and a swapped pair would still
    // compile. Each argument therefore has a text of its own, so that a swap shows in the header
    // or the signature.
    signer.getRequestToken("consumerKey", "http://127.0.0.1:8123/twitter-callback", "https://api.example.com/oauth/request_token", "consumerSecret", job());
    signer.getAccessToken("requestToken", "verifier99", "requestSecret", "consumerKey", "consumerSecret", "https://api.example.com/oauth/access_token", job());
    signer.makeRequest("https://api.example.com/1.1/statuses/update.json", { { "status", "I scored 85% on the name quiz" } },
        "consumerKey", "accessToken", "consumerSecret", "accessSecret", HttpRequest::Method::Post, job());
    ASSERT_EQ(http.sent.size(), 3u);

    // What one sent request must hold. `baseString` is written out in full here, not taken from
    // the signer, and `tokenSecret` is the second half of the signing key, empty while there is no
    // token yet.
    struct Expected {
        std::string url;
        std::vector<std::string> inHeader;
        std::string body;
        std::string baseString;
        std::string tokenSecret;
    };
    // A form value is encoded once in the body and twice in the base string: "85%" is sent as
    // 85%25 and signed as 85%2525.
    std::vector<Expected> expected {
        { "https://api.example.com/oauth/request_token",
            { "oauth_callback=\"http%3A%2F%2F127.0.0.1%3A8123%2Ftwitter-callback\"", "oauth_consumer_key=\"consumerKey\"" }, "",
            "POST&https%3A%2F%2Fapi.example.com%2Foauth%2Frequest_token&oauth_callback%3Dhttp%253A%252F%252F127.0.0.1%253A8123%252Ftwitter-callback"
            "%26oauth_consumer_key%3DconsumerKey%26oauth_nonce%3DchapoH%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202",
            "" },
        { "https://api.example.com/oauth/access_token", { "oauth_token=\"requestToken\"", "oauth_verifier=\"verifier99\"" }, "",
            "POST&https%3A%2F%2Fapi.example.com%2Foauth%2Faccess_token&oauth_consumer_key%3DconsumerKey%26oauth_nonce%3DchapoH"
            "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202%26oauth_token%3DrequestToken%26oauth_verifier%3Dverifier99",
            "requestSecret" },
        { "https://api.example.com/1.1/statuses/update.json", { "oauth_token=\"accessToken\"" },
            "status=I%20scored%2085%25%20on%20the%20name%20quiz",
            "POST&https%3A%2F%2Fapi.example.com%2F1.1%2Fstatuses%2Fupdate.json&oauth_consumer_key%3DconsumerKey%26oauth_nonce%3DchapoH"
            "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202%26oauth_token%3DaccessToken"
            "%26status%3DI%2520scored%252085%2525%2520on%2520the%2520name%2520quiz",
            "accessSecret" },
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const HttpRequest& sent = http.sent[i];
        const Expected& e = expected[i];
        EXPECT_EQ(sent.method, HttpRequest::Method::Post) << e.url;
        EXPECT_EQ(sent.url, e.url);
        EXPECT_EQ(sent.body, e.body) << e.url;
        EXPECT_EQ(header(sent, "Content-Type"), "application/x-www-form-urlencoded") << e.url;
        std::string authorization = header(sent, "Authorization");
        for (const std::string& part : e.inHeader)
            EXPECT_NE(authorization.find(part), std::string::npos) << authorization;
        // Signing the written-out base string with the expected secrets must give the signature
        // that was sent. A parameter left out of the signature, or the wrong token secret, would
        // make the two differ.
        auto signature = signer.signature(e.baseString, "consumerSecret", e.tokenSecret);
        ASSERT_TRUE(signature) << e.url;
        std::string encoded = percentEncode(*signature);
        EXPECT_NE(authorization.find("oauth_signature=\"" + encoded + "\""), std::string::npos) << authorization;
    }
    // Before there is a token, the parameter is left out entirely, not sent with an empty value.
    EXPECT_EQ(http.sent[0].headers.front().second.find("oauth_token="), std::string::npos);
    for (std::string secret : { "consumerSecret", "requestToken", "requestSecret", "verifier99", "accessToken", "accessSecret" })
        EXPECT_FALSE(log.contains(secret)) << secret;
}

// Each request has a nonce of its own: 16 random bytes in hex.
TEST(OAuthSignerNonce, EachRequestTakesANewRandomNonce)
{
    RecordingHttp http;
    // No nonce source is passed, so the signer's own random one is under test.
    OAuthSigner signer(http);
    std::vector<std::string> nonces;
    for (int i = 0; i < 3; ++i) {
        auto request = signer.sign(HttpRequest::Method::Post, "https://api.example.com/1.1/statuses/update.json", {},
            { .consumerKey = "k", .consumerSecret = "s" });
        ASSERT_TRUE(request);
        std::string authorization = header(*request, "Authorization");
        auto at = authorization.find("oauth_nonce=\"");
        ASSERT_NE(at, std::string::npos) << authorization;
        // 13 is the length of `oauth_nonce="`, so the nonce starts at `at + 13` and runs up to the
        // next quote.
        std::string nonce = authorization.substr(at + 13, authorization.find('"', at + 13) - at - 13);
        EXPECT_EQ(nonce.size(), 32u) << nonce;
        EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos) << nonce;
        EXPECT_EQ(std::count(nonces.begin(), nonces.end(), nonce), 0) << nonce;
        nonces.push_back(nonce);
    }
}

// A request without a nonce of its own could be replayed, or refused as one
// seen before: it is not signed, and so never sent.
TEST(OAuthSignerNonce, WithoutANonceNothingIsSignedOrSent)
{
    struct Case {
        std::string what;
        OAuthSigner::NonceSource nonce;
        std::string cryptoLibrary;
        std::string logged;
    };
    // A null source leaves the signer to its own generator, taken from the library named in the
    // row. In the second row the library is the usual one, and the source's empty answer alone
    // must stop the request.
    const std::vector<Case> cases {
        { "OpenSSL's random generator fails", nullptr, QUILLORA_FAILING_RANDOM_CRYPTO,
            "oauth: OpenSSL's random generator failed: no nonce, so the request is not sent" },
        { "the nonce source gives an empty nonce", [] { return std::string(); }, OAuthSigner::kCryptoLibrary,
            "oauth: the nonce source gave no nonce, so the request is not sent" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHttp http;
        OAuthSigner signer(http, c.nonce, [] { return std::int64_t { 137131202 }; }, c.cryptoLibrary);
        log::LogCapture log;
        // Both ways in are tried: sign() called directly gives nothing, and getRequestToken(),
        // which signs on the way, hands nothing to the client.
        EXPECT_EQ(signer.sign(HttpRequest::Method::Post, "https://api.example.com/1.1/statuses/update.json", { { "status", "Shalom" } },
                      { .consumerKey = "consumerKey", .consumerSecret = "consumerSecret", .token = "accessToken", .tokenSecret = "accessSecret" }),
            std::nullopt);
        PendingWork none(std::weak_ptr<ReplyQueue> {});
        signer.getRequestToken("consumerKey", "http://127.0.0.1:8123/twitter-callback", "https://api.example.com/oauth/request_token",
            "consumerSecret", Job<HttpReply>(none.start([](JobId, std::shared_ptr<void>) {})));
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(http.sent.empty()) << header(http.sent.front(), "Authorization");
        // One line for each request refused.
        EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 2) << log.text();
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        for (std::string secret : { "consumerSecret", "accessToken", "accessSecret" })
            EXPECT_FALSE(log.contains(secret)) << secret;
    }
}

TEST_F(OAuthSignerTest, AnAddressThatIsNotWebRepliesAFailureWithoutSendingOrLoggingSecrets)
{
    log::LogCapture log;
    // One address has a scheme other than http or https, the other has none. Both are refused
    // before anything is signed.
    EXPECT_FALSE(signer.sign(HttpRequest::Method::Post, "file:///etc/passwd", {}, photos));
    EXPECT_FALSE(signer.sign(HttpRequest::Method::Post, "not an address", {}, photos));
    EXPECT_TRUE(http.sent.empty());
    EXPECT_TRUE(log.contains("oauth"));
    // The token counts as a secret here, along with the two secrets that make up the signing key.
    for (const std::string& secret : { photos.consumerSecret, photos.token, photos.tokenSecret })
        EXPECT_FALSE(log.contains(secret)) << secret;
}

}
}
