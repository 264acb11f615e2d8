/*
 * Builds HTTP requests signed with OAuth 1.0 HMAC-SHA1 and hands them to the HttpClient. The
 * public calls differ in the credentials and extra oauth parameters they pass to sign(), which
 * gathers the parameters, has signatureBaseString() and signature() turn them into a signature,
 * and puts the result in the Authorization header. The hash and the random nonce come from an
 * OpenSSL loaded on first use and shared by all later calls. Signing runs on the caller's thread;
 * when a step fails, no request is made, and the get and make calls answer their job with
 * Failure::Other.
 */
#include "platform/net/OAuthSigner.h"

#include "platform/core/Log.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/WebAddress.h"
#include "platform/net/CryptoLibrary.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace quillora::net {
namespace {

// The timestamp is compared with the service's own clock, so it must come from the wall clock; a
// steady clock counts from an arbitrary start.
std::int64_t secondsNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Pairs of a query or form text ("a=1&b=2"), decoded; a pair that does not decode is kept as it stands.
OAuthSigner::Parameters queryParameters(std::string_view query)
{
    // Empty pairs are skipped and a pair without '=' gets an empty value: "a=1&&b" gives (a, 1)
    // and (b, ""). Names that repeat are all kept, in order, since each one counts in the
    // signature.
    OAuthSigner::Parameters pairs;
    while (!query.empty()) {
        auto end = query.find('&');
        std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view {} : query.substr(end + 1);
        if (pair.empty())
            continue;
        auto equals = pair.find('=');
        std::string_view key = pair.substr(0, equals);
        std::string_view value = equals == std::string_view::npos ? std::string_view {} : pair.substr(equals + 1);
        pairs.emplace_back(percentDecode(key).value_or(std::string(key)), percentDecode(value).value_or(std::string(value)));
    }
    return pairs;
}

std::string formEncoded(const OAuthSigner::Parameters& parameters)
{
    std::string text;
    for (const auto& [key, value] : parameters) {
        if (!text.empty())
            text += '&';
        text += percentEncode(key) + "=" + percentEncode(value);
    }
    return text;
}

}

// The null nonce source makes nonce() draw from OpenSSL's random generator.
OAuthSigner::OAuthSigner(HttpClient& http, std::string cryptoLibrary)
    : OAuthSigner(http, nullptr, secondsNow, std::move(cryptoLibrary))
{
}

OAuthSigner::OAuthSigner(HttpClient& http, NonceSource nonce, TimeSource time, std::string cryptoLibrary)
    : m_http(http)
    , m_nonce(std::move(nonce))
    , m_time(std::move(time))
    , m_cryptoName(std::move(cryptoLibrary))
{
}

OAuthSigner::~OAuthSigner() = default;

// Loading is tried once for the signer's life, even when several threads sign at the same time. A
// failure is kept too: m_crypto stays null and later requests are refused without another try.
const CryptoLibrary* OAuthSigner::crypto() const
{
    // The loader logs, once, why it cannot load the library.
    std::call_once(m_loadOnce, [this] { m_crypto = CryptoLibrary::load(m_cryptoName); });
    return m_crypto.get();
}

// Says in the log why there is none.
std::optional<std::string> OAuthSigner::nonce(const CryptoLibrary& crypto) const
{
    if (m_nonce) {
        std::string given = m_nonce();
        if (given.empty()) {
            log::debug("oauth", "the nonce source gave no nonce, so the request is not sent");
            return std::nullopt;
        }
        return given;
    }
    // 16 random bytes become 32 hex digits, high half first: 0xA3 gives "a3". Only a return of 1
    // means the bytes were filled; going on after anything else could send the all-zero array as a
    // nonce.
    std::array<unsigned char, 16> bytes {};
    if (crypto.randomBytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        log::debug("oauth", "OpenSSL's random generator failed: no nonce, so the request is not sent");
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

// Joins method, address and parameters with '&', as the service does on its side to check the
// signature; one byte of difference and the request is refused. The URL's own query is taken off
// the address and counted among the parameters. For a=1 passed in and b=2 in the URL, the last
// part is "a=1&b=2", encoded once more to "a%3D1%26b%3D2".
std::string OAuthSigner::signatureBaseString(std::string_view method, std::string_view url, const Parameters& parameters)
{
    auto address = WebAddress::parse(url);
    std::string base = address ? address->withoutQuery() : std::string(url);
    // A URL that does not parse is used whole, with no query parameters; sign() turns such a URL
    // away before it gets here.
    Parameters all = address ? queryParameters(address->query) : Parameters {};
    all.insert(all.end(), parameters.begin(), parameters.end());
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(all.size());
    for (const auto& [key, value] : all)
        encoded.emplace_back(percentEncode(key), percentEncode(value));
    // By encoded name, then by encoded value, byte by byte.
    std::sort(encoded.begin(), encoded.end());
    std::string normalized;
    for (const auto& [key, value] : encoded) {
        if (!normalized.empty())
            normalized += '&';
        normalized += key + "=" + value;
    }
    std::string upperMethod(method);
    // The cast to unsigned char in the lambda's parameter matters: std::toupper is undefined for
    // negative values.
    std::transform(upperMethod.begin(), upperMethod.end(), upperMethod.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upperMethod + "&" + percentEncode(base) + "&" + percentEncode(normalized);
}

std::optional<std::string> OAuthSigner::signature(std::string_view baseString, std::string_view consumerSecret, std::string_view tokenSecret) const
{
    const CryptoLibrary* openssl = crypto();
    if (!openssl)
        return std::nullopt;
    // Both secrets are encoded, so an '&' inside one cannot pass for the separator. The separator
    // stays when there is no token secret yet: the key is then the consumer secret followed by
    // '&'.
    std::string key = percentEncode(consumerSecret) + "&" + percentEncode(tokenSecret);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    if (!openssl->hmac(openssl->sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(baseString.data()),
            baseString.size(), digest.data(), &length)) {
        log::debug("oauth", "OpenSSL could not compute HMAC-SHA1");
        return std::nullopt;
    }
    // Base64 turns each started group of 3 bytes into 4 characters, and encodeBlock adds a closing
    // zero, hence the + 1. SHA-1's 20 bytes give 28 characters; the returned count leaves the zero
    // out.
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> base64 {};
    int written = openssl->encodeBlock(base64.data(), digest.data(), static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(base64.data()), static_cast<std::size_t>(written));
}

// Three sets of parameters are signed: the oauth ones, those passed in, and the URL's own query,
// which signatureBaseString() adds. Only the oauth ones go in the header; the others travel in the
// body or the URL. Whatever is sent must match what was signed, so a parameter added later would
// break the signature.
std::optional<HttpRequest> OAuthSigner::sign(HttpRequest::Method method, const std::string& url, const Parameters& parameters,
    const Credentials& credentials, const Parameters& oauthExtras) const
{
    auto address = WebAddress::parse(url);
    if (!address) {
        log::debug("oauth", "cannot sign a request to an address that is not http or https");
        return std::nullopt;
    }
    const CryptoLibrary* openssl = crypto();
    if (!openssl)
        return std::nullopt;
    // A request with a nonce that is not its own could be replayed, or is
    // refused as one seen before: it is better not made at all.
    std::optional<std::string> once = nonce(*openssl);
    if (!once)
        return std::nullopt;
    Parameters oauth {
        { "oauth_consumer_key", credentials.consumerKey },
        { "oauth_nonce", std::move(*once) },
        { "oauth_signature_method", "HMAC-SHA1" },
        { "oauth_timestamp", std::to_string(m_time()) },
    };
    // Before a request token has been issued there is no token, and the parameter is left out
    // rather than sent empty.
    if (!credentials.token.empty())
        oauth.emplace_back("oauth_token", credentials.token);
    oauth.insert(oauth.end(), oauthExtras.begin(), oauthExtras.end());

    Parameters signedParameters = oauth;
    signedParameters.insert(signedParameters.end(), parameters.begin(), parameters.end());
    // Must name the method the request is sent with, since it is part of the signed text.
    const char* methodName = method == HttpRequest::Method::Post ? "POST" : "GET";
    auto signatureText = signature(signatureBaseString(methodName, url, signedParameters), credentials.consumerSecret, credentials.tokenSecret);
    if (!signatureText)
        return std::nullopt;
    // Added only now, because the signature cannot cover itself. The order in the header is free,
    // as the signed text was sorted separately.
    oauth.emplace_back("oauth_signature", std::move(*signatureText));
    std::sort(oauth.begin(), oauth.end());

    std::string header = "OAuth ";
    // Values are encoded inside the quotes; a Base64 signature may hold '+', '/' and '=', which go
    // out as %2B, %2F and %3D.
    for (std::size_t i = 0; i < oauth.size(); ++i)
        header += (i ? ", " : "") + percentEncode(oauth[i].first) + "=\"" + percentEncode(oauth[i].second) + "\"";

    HttpRequest request { .method = method, .url = url };
    request.headers.emplace_back("Authorization", std::move(header));
    std::string form = formEncoded(parameters);
    if (method == HttpRequest::Method::Post) {
        // OAuth counts body parameters in the signature only when the body is declared as a form,
        // so this header belongs with the signed parameters.
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = std::move(form);
    } else if (!form.empty()) {
        // Text added after a '#' would belong to the fragment, which is not sent to the server,
        // and the signed parameters would be missing there. With a=1 to add, a URL that already
        // has the query x=1 ends in "?x=1&a=1".
        auto fragment = request.url.find('#');
        if (fragment != std::string::npos)
            request.url.erase(fragment);
        request.url += (address->query.empty() ? "?" : "&") + form;
    }
    return request;
}

// No token exists at this step, so the key is made from the consumer secret alone. The callback
// goes as an oauth extra: signed, and sent in the header rather than the body.
std::optional<HttpRequest> OAuthSigner::requestTokenRequest(const std::string& consumerKey, const std::string& callbackUrl,
    const std::string& requestTokenUrl, const std::string& consumerSecret) const
{
    return sign(HttpRequest::Method::Post, requestTokenUrl, {}, { .consumerKey = consumerKey, .consumerSecret = consumerSecret },
        { { "oauth_callback", callbackUrl } });
}

// The request token and its secret stand in the places of the access token and its secret, so the
// exchange is signed with both secrets.
std::optional<HttpRequest> OAuthSigner::accessTokenRequest(const std::string& requestToken, const std::string& verifier,
    const std::string& requestTokenSecret, const std::string& consumerKey, const std::string& consumerSecret,
    const std::string& accessTokenUrl) const
{
    return sign(HttpRequest::Method::Post, accessTokenUrl, {},
        { .consumerKey = consumerKey, .consumerSecret = consumerSecret, .token = requestToken, .tokenSecret = requestTokenSecret },
        { { "oauth_verifier", verifier } });
}

std::optional<HttpRequest> OAuthSigner::signedRequest(const std::string& url, const Parameters& parameters,
    const std::string& consumerKey, const std::string& accessToken, const std::string& consumerSecret,
    const std::string& accessTokenSecret, HttpRequest::Method method) const
{
    return sign(method, url, parameters,
        { .consumerKey = consumerKey, .consumerSecret = consumerSecret, .token = accessToken, .tokenSecret = accessTokenSecret });
}

void OAuthSigner::getRequestToken(const std::string& consumerKey, const std::string& callbackUrl,
    const std::string& requestTokenUrl, const std::string& consumerSecret, Job<HttpReply> job)
{
    send(requestTokenRequest(consumerKey, callbackUrl, requestTokenUrl, consumerSecret), job);
}

void OAuthSigner::getAccessToken(const std::string& requestToken, const std::string& verifier, const std::string& requestTokenSecret,
    const std::string& consumerKey, const std::string& consumerSecret, const std::string& accessTokenUrl, Job<HttpReply> job)
{
    send(accessTokenRequest(requestToken, verifier, requestTokenSecret, consumerKey, consumerSecret, accessTokenUrl), job);
}

void OAuthSigner::makeRequest(const std::string& url, const Parameters& parameters, const std::string& consumerKey,
    const std::string& accessToken, const std::string& consumerSecret, const std::string& accessTokenSecret,
    HttpRequest::Method method, Job<HttpReply> job)
{
    send(signedRequest(url, parameters, consumerKey, accessToken, consumerSecret, accessTokenSecret, method), job);
}

// Takes over the job on either path, so the caller must not use it afterwards. When signing
// failed, the reply is given at once, from within the caller's own call.
void OAuthSigner::send(std::optional<HttpRequest> request, Job<HttpReply>& job)
{
    if (request)
        m_http.send(std::move(*request), std::move(job));
    else
        job.reply(HttpReply { .failure = HttpReply::Failure::Other, .message = "the request could not be signed" });
}

}
