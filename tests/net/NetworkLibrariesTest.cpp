#include "platform/core/Log.h"
#include "platform/net/OAuthSigner.h"
#include "tests/net/NetworkTest.h"
#include "tests/peers/LocalPeer.h"

#include <sstream>

namespace quillora::testing {
namespace {

using NetworkLibrariesTest = NetworkTest;

// A library every system that runs the app has (libpng needs it) and that has
// none of the functions of libcurl or libcrypto.
constexpr const char* kUnrelatedLibrary = "libz.so.1";
constexpr const char* kAbsentLibrary = "libquillora-absent.so.0";

std::size_t linesNaming(const std::string& text, const std::string& name)
{
    std::istringstream lines(text);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.find(name) != std::string::npos ? 1 : 0;
    return count;
}

// libcurl and libcrypto are loaded by name when the first request is sent and
// signed; a library that cannot be loaded, or lacks a function, fails every
// request with one line in the log, and nothing reaches the service.
TEST_F(NetworkLibrariesTest, ASignedRequestIsSentOnlyWhenBothLibrariesLoad)
{
    struct Case {
        std::string what;
        std::string curlLibrary;
        std::string cryptoLibrary;
        std::string failing; // the library the log names; empty when both load
    };
    std::vector<Case> cases {
        { "both libraries", net::CurlHttpClient::kLibrary, net::OAuthSigner::kCryptoLibrary, "" },
        { "no libcurl", kAbsentLibrary, net::OAuthSigner::kCryptoLibrary, kAbsentLibrary },
        { "a libcurl without its functions", kUnrelatedLibrary, net::OAuthSigner::kCryptoLibrary, kUnrelatedLibrary },
        { "no libcrypto", net::CurlHttpClient::kLibrary, kAbsentLibrary, kAbsentLibrary },
        { "a libcrypto without its functions", net::CurlHttpClient::kLibrary, kUnrelatedLibrary, kUnrelatedLibrary },
    };
    for (const Case& c : cases) {
        LocalPeer service([](const LocalPeer::Request&) { return std::optional(LocalPeer::Response { 200, "OK", "{\"id\":1}" }); });
        log::LogCapture log;
        client = std::make_unique<net::CurlHttpClient>(c.curlLibrary);
        net::OAuthSigner signer(*client, c.cryptoLibrary);
        // Two requests: the second finds the library already tried and says nothing new.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto reply = receive([&](Job<HttpReply> job) {
                signer.makeRequest(service.url("/1.1/statuses/update.json"), { { "status", "Learning Hebrew" } }, "consumerKey",
                    "accessToken", "consumerSecret", "accessSecret", HttpRequest::Method::Post, std::move(job));
            });
            ASSERT_TRUE(reply) << c.what << ": no reply";
            if (c.failing.empty()) {
                EXPECT_TRUE(reply->responded()) << c.what << ": " << reply->message;
                EXPECT_EQ(reply->body, "{\"id\":1}") << c.what;
            } else {
                EXPECT_FALSE(reply->responded()) << c.what;
                EXPECT_EQ(reply->failure, HttpReply::Failure::Other) << c.what;
                EXPECT_FALSE(reply->message.empty()) << c.what;
            }
        }
        EXPECT_EQ(service.requests().size(), c.failing.empty() ? 2u : 0u) << c.what;
        for (const std::string& name : { c.curlLibrary, c.cryptoLibrary })
            EXPECT_EQ(linesNaming(log.text(), name), name == c.failing ? 1u : 0u) << c.what << ", " << name << ":\n" << log.text();
        for (std::string secret : { "consumerSecret", "accessToken", "accessSecret" })
            EXPECT_FALSE(log.contains(secret)) << c.what << ": " << secret;
    }
}

TEST(NetworkLibraries, SigningWithoutLibcryptoGivesNothing)
{
    struct Unsent final : public HttpClient {
        void send(HttpRequest, Job<HttpReply>) override { ADD_FAILURE() << "an unsigned request was sent"; }
    } http;
    for (const char* name : { kAbsentLibrary, kUnrelatedLibrary }) {
        log::LogCapture log;
        net::OAuthSigner signer(http, name);
        EXPECT_EQ(signer.signature("GET&http%3A%2F%2Fexample.com%2F&", "consumerSecret", ""), std::nullopt) << name;
        EXPECT_EQ(signer.sign(HttpRequest::Method::Get, "https://api.example.com/1.1/account", {}, { .consumerKey = "k", .consumerSecret = "s" }),
            std::nullopt)
            << name;
        EXPECT_EQ(linesNaming(log.text(), name), 1u) << name << ":\n" << log.text();
    }
}

}
}
