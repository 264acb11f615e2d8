#pragma once

#include "platform/core/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillora::net {

struct CryptoLibrary;

// OAuth 1.0a requests (RFC 5849) signed with HMAC-SHA1, and the three steps a
// client needs: a request token, an access token, and requests on the
// learner's behalf. The signature goes in the Authorization header; the
// request's own parameters go in the query of a GET or the form body of a
// POST. Nothing here writes a token, a secret or a verifier to the log.
// OpenSSL's libcrypto is loaded by name on the first signature
// (CryptoLibrary); when it cannot be, that is logged once and nothing is signed.
class OAuthSigner {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // A nonce must be unique per time stamp; without a source of its own the
    // signer takes 16 bytes of OpenSSL's random generator in hex. An empty
    // nonce from the source, or a random generator that fails, means there is
    // none: then nothing is signed. Time stamps are seconds of the Unix epoch.
    using NonceSource = std::function<std::string()>;
    using TimeSource = std::function<std::int64_t()>;

    static constexpr const char* kCryptoLibrary = "libcrypto.so.3";

    struct Credentials {
        std::string consumerKey;
        std::string consumerSecret;
        std::string token; // empty while there is none, as for a request token
        std::string tokenSecret;
    };

    explicit OAuthSigner(HttpClient& http, std::string cryptoLibrary = kCryptoLibrary);
    OAuthSigner(HttpClient& http, NonceSource nonce, TimeSource time, std::string cryptoLibrary = kCryptoLibrary);
    ~OAuthSigner();
    OAuthSigner(const OAuthSigner&) = delete;
    OAuthSigner& operator=(const OAuthSigner&) = delete;

    // The text that is signed: the method, the address without its query, and
    // every parameter (the address's query, `parameters`, the oauth_ ones; all
    // unencoded) encoded and sorted.
    static std::string signatureBaseString(std::string_view method, std::string_view url, const Parameters& parameters);
    // Base64 of HMAC-SHA1 of the base string with the encoded secrets as key;
    // nothing when libcrypto cannot be loaded or cannot compute it.
    std::optional<std::string> signature(std::string_view baseString, std::string_view consumerSecret, std::string_view tokenSecret) const;

    // A signed request; nothing when `url` is not an http or https address or
    // when it cannot be signed (no libcrypto, no nonce).
    // `oauthExtras` are further oauth_ parameters (a callback, a verifier).
    std::optional<HttpRequest> sign(HttpRequest::Method method, const std::string& url, const Parameters& parameters,
        const Credentials& credentials, const Parameters& oauthExtras = {}) const;

    // The three operations, built and then sent; the job gets the reply, whose
    // body is the service's answer.
    std::optional<HttpRequest> requestTokenRequest(const std::string& consumerKey, const std::string& callbackUrl,
        const std::string& requestTokenUrl, const std::string& consumerSecret) const;
    std::optional<HttpRequest> accessTokenRequest(const std::string& requestToken, const std::string& verifier,
        const std::string& requestTokenSecret, const std::string& consumerKey, const std::string& consumerSecret,
        const std::string& accessTokenUrl) const;
    std::optional<HttpRequest> signedRequest(const std::string& url, const Parameters& parameters, const std::string& consumerKey,
        const std::string& accessToken, const std::string& consumerSecret, const std::string& accessTokenSecret,
        HttpRequest::Method method) const;

    void getRequestToken(const std::string& consumerKey, const std::string& callbackUrl, const std::string& requestTokenUrl,
        const std::string& consumerSecret, Job<HttpReply> job);
    void getAccessToken(const std::string& requestToken, const std::string& verifier, const std::string& requestTokenSecret,
        const std::string& consumerKey, const std::string& consumerSecret, const std::string& accessTokenUrl, Job<HttpReply> job);
    void makeRequest(const std::string& url, const Parameters& parameters, const std::string& consumerKey,
        const std::string& accessToken, const std::string& consumerSecret, const std::string& accessTokenSecret,
        HttpRequest::Method method, Job<HttpReply> job);

private:
    void send(std::optional<HttpRequest> request, Job<HttpReply>& job);
    // Null when libcrypto cannot be loaded; loaded on the first call.
    const CryptoLibrary* crypto() const;
    // Nothing when none can be made.
    std::optional<std::string> nonce(const CryptoLibrary& crypto) const;

    HttpClient& m_http;
    NonceSource m_nonce;
    TimeSource m_time;
    std::string m_cryptoName;
    mutable std::once_flag m_loadOnce;
    mutable std::unique_ptr<const CryptoLibrary> m_crypto;
};

}
