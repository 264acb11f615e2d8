#pragma once

#include "platform/core/HttpReply.h"
#include "platform/core/KeyEvent.h"
#include "platform/core/Scheduler.h"
#include "platform/core/WorkGroup.h"
#include "platform/net/OAuthSigner.h"
#include "services/TwitterRequest.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

class Engine;
class WaitingNotice;

namespace net {
class LoopbackCallback;
}

// The app's own small client of Twitter's REST interface. It signs the learner
// in with OAuth 1.0a (a request token, the sign-in page, an access token), keeps
// what the sign-in gave in memory for the rest of the run (never stored: each
// run signs in anew), and sends one signed request for a caller, whose listener
// hears how it ended.
//
// The sign-in page opens in the learner's own browser, which Twitter sends back
// to the callback address on this machine's loopback interface, where a
// listener of ours waits for it (the way native apps sign in). Meanwhile the
// waiting notice over the screen says that the sign-in waits in the browser;
// its Cancel turns the sign-in down, and so does a sign-in that has not come
// back after kSignInTimeout.
class Twitter {
public:
    struct Settings {
        std::string consumerKey;
        std::string consumerSecret;
        // Where Twitter sends the browser back: a loopback http address of this
        // machine, "http://127.0.0.1:PORT/path"; port 0 takes any free port.
        std::string callbackUrl;
        // The API host, ending in a slash.
        std::string apiBaseUrl;
        // Offered when the keys are missing.
        std::string developerUrl;
    };

    // `waiting` is the notice shown while a sign-in waits; it outlives the client.
    Twitter(Engine& engine, Settings settings, WaitingNotice& waiting);
    ~Twitter();
    Twitter(const Twitter&) = delete;
    Twitter& operator=(const Twitter&) = delete;

    // Sends the request for the listener, signing in first when the learner is
    // not signed in yet. It replaces any request still waiting for a sign-in,
    // whose listener then hears nothing. The first call of a run without keys
    // raises the missing-keys alert.
    void tweet(std::weak_ptr<TwitterListener> listener, TwitterRequest request);

    // Key=value pairs separated by "&", taken exactly as they stand (no
    // percent-decoding); a later key replaces an earlier one.
    static std::map<std::string, std::string> responseToTable(std::string_view text);

    bool isSignedIn() const { return !m_access.token.empty(); }
    // While the waiting notice is up it takes every key: Enter and Escape are its
    // Cancel. False when it is not up.
    bool key(const KeyEvent& event);

    static constexpr Millis kSignInTimeout = 5 * 60 * 1000;
    static constexpr std::string_view kMissingKeysTitle = "Error";
    static constexpr std::string_view kMissingKeysMessage =
        "To develop for Twitter, you need to get an API key and application secret. This is available from Twitter's website.";
    static constexpr std::string_view kWaitingMessage = "Sign in to Twitter in your browser, then come back to Quillora.";

private:
    struct Access {
        std::string token;
        std::string tokenSecret;
        std::string userId;
        std::string screenName;
    };
    struct SignIn;

    bool hasKeys() const { return !m_settings.consumerKey.empty() && !m_settings.consumerSecret.empty(); }
    void raiseMissingKeysAlert();
    void startSignIn();
    void requestTokenCame(const HttpReply& reply);
    void judgeAddress(const std::string& address);
    void turnedDown();
    void accessTokenCame(const HttpReply& reply);
    void sendPending();
    void requestAnswered(const TwitterRequest& request, const HttpReply& reply);
    void endSignIn();
    void showWaitingNotice();
    void cancelledByLearner();

    // Listener calls; the listener may be gone by then.
    void failed(std::string_view why);
    void cancelled();
    // Soon, not from inside the caller's own call.
    void failLater(std::string_view why);

    Engine& m_engine;
    Settings m_settings;
    WaitingNotice& m_waiting;
    net::OAuthSigner m_signer;
    WorkGroup m_work;
    TimerGroup m_timers;
    bool m_loaded = false;
    Access m_access;
    std::weak_ptr<TwitterListener> m_listener;
    std::optional<TwitterRequest> m_pending;
    std::unique_ptr<SignIn> m_signIn;
    // Set while the client lives, so that what it posts for later sees whether it is still there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}
