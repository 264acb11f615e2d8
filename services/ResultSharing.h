#pragma once

#include "platform/core/Job.h"
#include "platform/core/Scheduler.h"
#include "platform/core/WorkGroup.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

struct AppContext;
struct FacebookEvent;

// Shares a quiz's result for the screen that shows it, for one visit of that
// screen: the project's page through Facebook, a text with the score and the
// time on Twitter or by e-mail. Every share first tests that the network is
// up: any answer to a fetch of a page that is always up, whatever its status,
// within the connectivity time-out.
//
// The Facebook and the Twitter share each pass once, until the learner closes
// a message; the first tweet of a visit is told as posted, every later one as
// posted already. The screen draws what the learner sees and gives the text.
class ResultSharing {
public:
    // What the screen does for the shares.
    class Screen {
    public:
        virtual ~Screen() = default;
        // The text of a tweet or a mail; none when this result cannot be shared
        // (the screen has logged why).
        virtual std::optional<std::string> textToShare() = 0;
        // Between the two the screen takes no touch and no key.
        virtual void networkTestStarted() = 0;
        virtual void networkTestEnded() = 0;
        // The test has run kWaitingSignDelay: the learner is shown that it is
        // under way, until networkTestEnded().
        virtual void networkTestIsSlow() = 0;
        // One message with an OK; the screen calls messageClosed() on that OK.
        virtual void showMessage(std::string_view message) = 0;
    };

    // The network test waits in `work` and `timers`, the screen's content's, so
    // that it ends with the content. The debug lines go under `logSource`, the
    // screen's name, with the screen's own.
    ResultSharing(AppContext& app, WorkGroup& work, TimerGroup& timers, Screen& screen, std::string_view logSource);
    ~ResultSharing();
    ResultSharing(const ResultSharing&) = delete;
    ResultSharing& operator=(const ResultSharing&) = delete;

    void shareOnFacebook();
    void shareOnTwitter();
    void shareByEmail();
    // OK on a message: the Facebook and the Twitter share are ready again.
    void messageClosed();
    // What Twitter or Facebook tell from now on reaches nobody.
    void stopListening();
    bool isTestingNetwork() const { return m_probe.has_value(); }

    // A test that ends sooner shows nothing, so a quick one does not flicker.
    static constexpr Millis kWaitingSignDelay = 300;

    static constexpr std::string_view kNetworkDownMessage = "Please check your internet connectivity as it seems to be down.";
    static constexpr std::string_view kPostedMessage = "Your message has been posted successfully.";
    static constexpr std::string_view kAlreadyPostedMessage = "You have already posted this result. Take another quiz to post new result.";
    static constexpr std::string_view kCancelledMessage = "You have cancelled the message.";
    static constexpr std::string_view kMailMessage = "Check your email configuration to be sure that it is set up properly.";

private:
    using Path = void (ResultSharing::*)();

    void testConnectivity(Path then);
    void stopTest();
    void probeEnded(bool responded, Path then);
    void facebookPath();
    void twitterPath();
    void emailPath();

    class Listener;
    void twitterSuccess(const std::string& name);
    void twitterCancel();
    void twitterFailed();
    void facebookEvent(const FacebookEvent& event);

    AppContext& m_app;
    WorkGroup& m_work;
    TimerGroup& m_timers;
    Screen& m_screen;
    const std::string m_source;
    bool m_facebookShareReady = true;
    bool m_twitterShareReady = true;
    int m_tweetsPostedCount = 0;
    std::optional<JobId> m_probe;
    std::optional<TimerId> m_probeTimeout;
    std::optional<TimerId> m_waitingSign;
    // Hears Twitter and Facebook, which hold it weakly.
    std::shared_ptr<Listener> m_listener;
};

}
