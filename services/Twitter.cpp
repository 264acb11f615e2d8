/*
 * Carries one share from the caller's request through sign-in to Twitter's answer, as a chain of
 * jobs that call back into the client. tweet() stores the listener and request, then either sends
 * at once or starts a sign-in, where the request token, the browser's return and the access token
 * follow one another before sendPending() runs. The state of a sign-in lives in m_signIn, and a
 * null pointer there means that none is waiting. Whatever ends the wait goes through endSignIn(),
 * which cancels the unfinished jobs and the timer and closes the notice. Listener calls come after
 * that clean-up, so a listener may call tweet() again from inside its callback.
 */
#include "services/Twitter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/WebAddress.h"
#include "platform/net/LoopbackCallback.h"
#include "services/TwitterReply.h"
#include "services/WaitingNotice.h"

namespace quillora {

namespace {

constexpr std::string_view kSource = "twitter";

// The text after `key` up to the next "&", or to the end; nothing when `key` is not there.
std::optional<std::string> valueAfter(std::string_view text, std::string_view key)
{
    // The key carries its own "=", which keeps similar names apart: in
    // "oauth_token=ab&oauth_token_secret=cd" the key "oauth_token=" gives "ab" and cannot match
    // the secret.
    std::size_t at = text.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(at + key.size());
    return std::string(rest.substr(0, rest.find('&')));
}

// Matches exactly and by case, so "get" gives nothing, and sendPending() turns that into a
// failure.
std::optional<HttpRequest::Method> methodNamed(std::string_view name)
{
    if (name == "GET")
        return HttpRequest::Method::Get;
    if (name == "POST")
        return HttpRequest::Method::Post;
    return std::nullopt;
}

std::string failureOf(const HttpReply& reply)
{
    switch (reply.failure) {
    case HttpReply::Failure::None:
        // A reply can arrive and still be of no use, so the status is the reason here, for example
        // "HTTP 401".
        return "HTTP " + std::to_string(reply.status);
    case HttpReply::Failure::NoConnection:
        return "no connection";
    case HttpReply::Failure::TimedOut:
        return "no answer in time";
    case HttpReply::Failure::Cancelled:
        return "cancelled";
    case HttpReply::Failure::Other:
        return "the transfer failed";
    }
    // The switch has no default; this line answers for a value outside the enumerators.
    return "no answer";
}

}

// One sign-in under way: the listener waiting for the browser, what the
// request-token step gave, and the time-out of the waiting notice.
struct Twitter::SignIn {
    std::unique_ptr<net::LoopbackCallback> callback;
    // The address the listener reports, not the configured one, whose port may be 0.
    std::string callbackUrl;
    std::string requestTokenSecret;
    // This and the two ids below are set only while their job or timer is outstanding. Each
    // callback resets its own, so endSignIn() cancels only what has not run yet.
    std::optional<JobId> requestToken;
    std::optional<JobId> arrival;
    std::optional<TimerId> timeout;
};

Twitter::Twitter(Engine& engine, Settings settings, WaitingNotice& waiting)
    : m_engine(engine)
    , m_settings(std::move(settings))
    , m_waiting(waiting)
    , m_signer(engine.http())
    , m_work(engine.pendingWork())
    , m_timers(engine.scheduler())
{
}

// Clearing the flag stops a late answer to the missing-keys alert from using this object. Ending
// the sign-in also takes down the notice, whose cancel callback holds a pointer to this client.
Twitter::~Twitter()
{
    *m_alive = false;
    endSignIn();
}

std::map<std::string, std::string> Twitter::responseToTable(std::string_view text)
{
    std::map<std::string, std::string> table;
    // Each round splits at the first "=", so "a=b=c" gives the key "a" and the value "b=c". For
    // "a=1&b=2&a=3" the table ends as a=3, b=2. A tail with no "=" ends the loop and is dropped.
    while (text.find('=') != std::string_view::npos) {
        std::size_t equals = text.find('=');
        std::string_view key = text.substr(0, equals);
        std::string_view rest = text.substr(equals + 1);
        std::size_t amp = rest.find('&');
        table[std::string(key)] = std::string(rest.substr(0, amp));
        if (amp == std::string_view::npos)
            break;
        text = rest.substr(amp + 1);
    }
    return table;
}

void Twitter::tweet(std::weak_ptr<TwitterListener> listener, TwitterRequest request)
{
    m_listener = std::move(listener);
    m_pending = std::move(request);
    if (!m_loaded) {
        // Set whether or not the keys are there, so later calls without keys fail through
        // failLater() and raise no second alert.
        m_loaded = true;
        if (!hasKeys())
            raiseMissingKeysAlert();
    }
    if (isSignedIn()) {
        sendPending();
        return;
    }
    if (!hasKeys()) {
        failLater("no consumer key and secret were configured for this build");
        return;
    }
    startSignIn();
}

void Twitter::raiseMissingKeysAlert()
{
    Alert alert { std::string(kMissingKeysTitle), std::string(kMissingKeysMessage), { "Learn More", "Cancel" } };
    std::weak_ptr<bool> alive = m_alive;
    m_engine.dialogs().showAlert(std::move(alert), [this, alive](AlertAnswer answer) {
        auto stillHere = alive.lock();
        if (!stillHere || !*stillHere)
            return;
        // Index 0 is "Learn More", the first label given above; any other answer leaves the alert
        // without effect.
        if (answer == AlertAnswer::pressed(0) && !m_engine.urls().openUrl(m_settings.developerUrl))
            log::debug(kSource, "the developer page could not be opened");
    });
}

void Twitter::startSignIn()
{
    // A sign-in already under way gives way to this one; the request is the
    // latest either way, and only one listener can wait at the callback.
    if (m_signIn)
        log::debug(kSource, "a new sign-in replaces the one under way");
    endSignIn();
    auto signIn = std::make_unique<SignIn>();
    signIn->callback = net::LoopbackCallback::listen(m_settings.callbackUrl);
    // m_signIn is still empty here, so a listener that cannot be set up leaves no half-started
    // sign-in behind.
    if (!signIn->callback) {
        failLater("there is nowhere for the sign-in to come back to");
        return;
    }
    signIn->callbackUrl = signIn->callback->callbackUrl();
    m_signIn = std::move(signIn);
    auto job = m_work.start<HttpReply>([this](HttpReply reply) { requestTokenCame(reply); });
    // The id is stored before the request goes out, so that endSignIn() can cancel the job from
    // then on.
    m_signIn->requestToken = job.id();
    log::debug(kSource, "asking for a request token");
    m_signer.getRequestToken(m_settings.consumerKey, m_signIn->callbackUrl, m_settings.apiBaseUrl + "oauth/request_token",
        m_settings.consumerSecret, job);
}

void Twitter::requestTokenCame(const HttpReply& reply)
{
    if (!m_signIn)
        return;
    m_signIn->requestToken.reset();
    std::optional<std::string> token = valueAfter(reply.body, "oauth_token=");
    std::optional<std::string> secret = valueAfter(reply.body, "oauth_token_secret=");
    // An absent or empty token ends the sign-in, while an absent secret is let through as empty
    // text.
    if (!reply.responded() || !token || token->empty()) {
        // Ended before the listener is told: if its callback starts a new sign-in, ending
        // afterwards would tear that one down.
        endSignIn();
        failed("no request token came (" + failureOf(reply) + ")");
        return;
    }
    m_signIn->requestTokenSecret = secret.value_or("");
    std::string page = m_settings.apiBaseUrl + "oauth/authenticate?oauth_token=" + *token;
    auto arrival = m_work.start<std::string>([this](std::string address) { judgeAddress(address); });
    m_signIn->arrival = arrival.id();
    // The wait is in place before the browser opens, so even an immediate return finds someone
    // waiting.
    m_signIn->callback->await(*token, arrival);
    if (!m_engine.urls().openUrl(page)) {
        endSignIn();
        failed("the sign-in page could not be opened in a browser");
        return;
    }
    log::debug(kSource, "the sign-in page is open in the browser; waiting for it to come back");
    showWaitingNotice();
    // Counted from the moment the page is open, 300,000 ms in all. The callback uses m_signIn
    // without a check, which holds because endSignIn() cancels the timer whenever it clears the
    // pointer.
    m_signIn->timeout = m_timers.after(kSignInTimeout, [this] {
        log::debug(kSource, "the sign-in did not come back in time");
        m_signIn->timeout.reset();
        turnedDown();
    });
}

void Twitter::showWaitingNotice()
{
    m_waiting.show(kWaitingMessage, [this] { cancelledByLearner(); });
}

void Twitter::cancelledByLearner()
{
    log::debug(kSource, "the learner cancelled the sign-in");
    turnedDown();
}

// Before the page has opened the notice is down and keys pass through. Once it is up, a repeat is
// swallowed without cancelling, so holding down Enter does not give up the sign-in.
bool Twitter::key(const KeyEvent& event)
{
    if (!m_signIn || !m_waiting.isShown())
        return false;
    if (!event.repeat && (event.isBack() || event.isEnter()))
        cancelledByLearner();
    return true;
}

// Where the browser came back to, judged as a web popup judges each address it
// is about to load: the callback with a token is an approved sign-in, the
// callback without one a sign-in turned down (the listener hands on only a
// callback that names this sign-in as approved or as denied).
void Twitter::judgeAddress(const std::string& address)
{
    if (!m_signIn)
        return;
    m_signIn->arrival.reset();
    const std::string callbackUrl = m_signIn->callbackUrl;
    const bool isCallback = address.find(callbackUrl) != std::string::npos;
    if (isCallback && address.find("oauth_token") != std::string::npos) {
        // The query is what follows the "?": "?oauth_token=T&oauth_verifier=V" yields T and V.
        // Without a "?" the table stays empty.
        std::size_t question = address.find('?');
        auto table = responseToTable(question == std::string::npos ? std::string_view() : std::string_view(address).substr(question + 1));
        std::string requestToken = table["oauth_token"];
        std::string verifier = table["oauth_verifier"];
        // Copied out because endSignIn() destroys the object that holds it, and the access-token
        // request needs it for signing.
        std::string requestTokenSecret = m_signIn->requestTokenSecret;
        // From here on the notice is down and the time-out cancelled, so neither can turn down a
        // sign-in that was already approved.
        endSignIn();
        log::debug(kSource, "the sign-in came back approved; asking for an access token");
        auto job = m_work.start<HttpReply>([this](HttpReply reply) { accessTokenCame(reply); });
        m_signer.getAccessToken(requestToken, verifier, requestTokenSecret, m_settings.consumerKey, m_settings.consumerSecret,
            m_settings.apiBaseUrl + "oauth/access_token", job);
        return;
    }
    if (isCallback) {
        log::debug(kSource, "the learner turned the sign-in down");
        turnedDown();
        return;
    }
    log::debug(kSource, "an arrival that is not the callback was ignored");
}

// The common end for a cancel, a time-out and a denial in the browser; the listener hears
// twitterCancel() for all three.
void Twitter::turnedDown()
{
    endSignIn();
    cancelled();
}

void Twitter::accessTokenCame(const HttpReply& reply)
{
    // A reply that did not arrive is read as empty text, so it takes the same path as one without
    // a token.
    auto table = responseToTable(reply.responded() ? std::string_view(reply.body) : std::string_view());
    auto token = table.find("oauth_token");
    if (token == table.end() || token->second.empty()) {
        // The listener hears nothing; the request waits for the next sign-in.
        log::debug(kSource, "no access token came (" + failureOf(reply) + "); the request is not sent");
        return;
    }
    // Only the token is required; operator[] gives empty text for the other names when they are
    // absent. Inserting into a std::map keeps `token` valid.
    m_access = { token->second, table["oauth_token_secret"], table["user_id"], table["screen_name"] };
    log::debug(kSource, "signed in");
    sendPending();
}

void Twitter::sendPending()
{
    if (!m_pending)
        return;
    // The job captures this copy, so the answer is still matched to its own name if another
    // tweet() replaces m_pending meanwhile.
    TwitterRequest request = *m_pending;
    std::optional<HttpRequest::Method> method = methodNamed(request.method);
    if (!method) {
        failLater("a request with the method \"" + request.method + "\" cannot be sent");
        return;
    }
    net::OAuthSigner::Parameters parameters;
    for (const auto& [key, value] : request.parameters)
        parameters.emplace_back(key, value == "SELF" ? m_access.screenName : value);
    auto job = m_work.start<HttpReply>([this, request](HttpReply reply) { requestAnswered(request, reply); });
    log::debug(kSource, "sending " + request.name);
    m_signer.makeRequest(m_settings.apiBaseUrl + "1.1/" + request.path, parameters, m_settings.consumerKey, m_access.token,
        m_settings.consumerSecret, m_access.tokenSecret, *method, job);
}

// Twitter's answer reaches the listener as a success when it is one, and also
// when Twitter refused the status as a duplicate: the learner's share is there.
// Any other error, and a reply that is not JSON, is a failure.
void Twitter::requestAnswered(const TwitterRequest& request, const HttpReply& reply)
{
    // Checked before the body is read, or a lost connection would be logged as an answer that is
    // not JSON.
    if (!reply.responded()) {
        failed(request.name + " got no answer (" + failureOf(reply) + ")");
        return;
    }
    const TwitterReply answer = TwitterReply::read(reply.status, reply.body);
    switch (answer.outcome()) {
    case TwitterReply::Outcome::NotJson:
        failed("the answer to " + request.name + " is not JSON (" + failureOf(reply) + ")");
        return;
    case TwitterReply::Outcome::Duplicate:
        log::debug(kSource, request.name + ": Twitter already holds this status");
        break;
    case TwitterReply::Outcome::Refused:
        if (reply.status == 401) {
            // The access was withdrawn or has run out: the next request signs in anew.
            m_access = {};
        }
        failed(request.name + " was refused (" + failureOf(reply) + (answer.errors().empty() ? std::string() : ": " + answer.errors()) + ")");
        return;
    case TwitterReply::Outcome::Accepted:
        break;
    }
    auto listener = m_listener.lock();
    if (!listener) {
        log::debug(kSource, "nobody listens any more for the answer to " + request.name);
        return;
    }
    // For a duplicate, the body handed on is Twitter's error answer, not a status.
    listener->twitterSuccess(request.name, m_access.screenName, answer.body());
}

// Does nothing when no sign-in is under way, so callers need not check. The SignIn, with its
// loopback listener, is destroyed on return.
void Twitter::endSignIn()
{
    if (!m_signIn)
        return;
    // Taken out first: closing the notice and cancelling the wait run no code of ours.
    std::unique_ptr<SignIn> signIn = std::move(m_signIn);
    if (signIn->timeout)
        m_timers.cancel(*signIn->timeout);
    if (signIn->requestToken)
        m_work.cancel(*signIn->requestToken);
    if (signIn->arrival)
        m_work.cancel(*signIn->arrival);
    m_waiting.close();
}

void Twitter::failed(std::string_view why)
{
    log::debug(kSource, why);
    if (auto listener = m_listener.lock())
        listener->twitterFailed();
}

void Twitter::cancelled()
{
    if (auto listener = m_listener.lock())
        listener->twitterCancel();
}

// The post captures a copy of the weak listener rather than `this`, so it reaches the listener of
// this call even if a later tweet() replaces m_listener or the client is gone.
void Twitter::failLater(std::string_view why)
{
    log::debug(kSource, why);
    m_engine.replies().post([listener = m_listener] {
        if (auto alive = listener.lock())
            alive->twitterFailed();
    });
}

}
