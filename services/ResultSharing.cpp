#include "services/ResultSharing.h"

#include "platform/core/Engine.h"
#include "platform/core/FacebookClient.h"
#include "platform/core/HttpReply.h"
#include "platform/core/HttpRequest.h"
#include "platform/core/Log.h"
#include "platform/core/MailComposer.h"
#include "services/AppContext.h"
#include "services/TwitterRequest.h"

#include <nlohmann/json.hpp>

namespace quillora {

// Hears Twitter and Facebook for one visit; the clients hold it weakly, so
// what comes after it has been dropped reaches nobody.
class ResultSharing::Listener final : public TwitterListener, public FacebookListener {
public:
    explicit Listener(ResultSharing& sharing) : m_sharing(sharing) {}
    void twitterSuccess(const std::string& name, const std::string&, const nlohmann::json&) override { m_sharing.twitterSuccess(name); }
    void twitterCancel() override { m_sharing.twitterCancel(); }
    void twitterFailed() override { m_sharing.twitterFailed(); }
    void facebookEvent(const FacebookEvent& event) override { m_sharing.facebookEvent(event); }

private:
    ResultSharing& m_sharing;
};

ResultSharing::ResultSharing(AppContext& app, WorkGroup& work, TimerGroup& timers, Screen& screen, std::string_view logSource)
    : m_app(app)
    , m_work(work)
    , m_timers(timers)
    , m_screen(screen)
    , m_source(logSource)
    , m_listener(std::make_shared<Listener>(*this))
{
}

// A test still under way would answer into this object.
ResultSharing::~ResultSharing()
{
    stopTest();
}

// The test's fetch, its time-out and the sign's wait end together.
void ResultSharing::stopTest()
{
    if (m_probe)
        m_work.cancel(*m_probe);
    if (m_probeTimeout)
        m_timers.cancel(*m_probeTimeout);
    if (m_waitingSign)
        m_timers.cancel(*m_waitingSign);
    m_probe.reset();
    m_probeTimeout.reset();
    m_waitingSign.reset();
}

void ResultSharing::shareOnFacebook()
{
    testConnectivity(&ResultSharing::facebookPath);
}

void ResultSharing::shareOnTwitter()
{
    testConnectivity(&ResultSharing::twitterPath);
}

void ResultSharing::shareByEmail()
{
    testConnectivity(&ResultSharing::emailPath);
}

void ResultSharing::messageClosed()
{
    m_facebookShareReady = true;
    m_twitterShareReady = true;
}

void ResultSharing::stopListening()
{
    m_listener.reset();
}

// Every share starts by fetching a page that is always up. Any answer, whatever
// its status, means the network is up; none within the connectivity time-out
// means it is down.
void ResultSharing::testConnectivity(Path then)
{
    if (m_probe)
        return;
    m_screen.networkTestStarted();
    auto job = m_work.start<HttpReply>([this, then](HttpReply reply) {
        if (!reply.responded())
            log::debug(m_source, "the connectivity test got no answer: " + reply.message);
        probeEnded(reply.responded(), then);
    });
    m_probe = job.id();
    // The screen's own clock ends the wait too, so it never outlasts the time-out.
    m_waitingSign = m_timers.after(kWaitingSignDelay, [this] {
        m_waitingSign.reset();
        m_screen.networkTestIsSlow();
    });
    m_probeTimeout = m_timers.after(HttpRequest::kConnectivityTimeout, [this, then] {
        m_probeTimeout.reset();
        log::debug(m_source, "the connectivity test got no answer in time");
        probeEnded(false, then);
    });
    HttpRequest probe;
    probe.url = m_app.sharing.connectivityProbeUrl;
    probe.timeout = HttpRequest::kConnectivityTimeout;
    m_app.engine.http().send(std::move(probe), job);
}

void ResultSharing::probeEnded(bool responded, Path then)
{
    stopTest();
    m_screen.networkTestEnded();
    if (!responded) {
        m_screen.showMessage(kNetworkDownMessage);
        return;
    }
    (this->*then)();
}

void ResultSharing::facebookPath()
{
    if (!m_facebookShareReady)
        return;
    m_facebookShareReady = false;
    m_app.engine.facebook().logIn(m_listener);
}

void ResultSharing::facebookEvent(const FacebookEvent& event)
{
    if (event.kind == "session") {
        if (event.phase != "login") {
            log::debug(m_source, "Facebook session event " + event.phase + " is ignored");
            return;
        }
        m_app.engine.facebook().showDialog("link", { { "link", m_app.sharing.creditsUrl }, { "title", "Quillora" } });
        return;
    }
    log::debug(m_source, "Facebook " + event.kind + " " + event.phase + (event.isError ? " (error)" : "") + ": " + event.message);
}

void ResultSharing::twitterPath()
{
    if (!m_twitterShareReady)
        return;
    m_twitterShareReady = false;
    std::optional<std::string> text = m_screen.textToShare();
    if (!text)
        return;
    m_app.twitter.tweet(m_listener, { .name = "tweet", .path = "statuses/update.json", .method = "POST", .parameters = { { "status", *text } } });
}

void ResultSharing::twitterSuccess(const std::string& name)
{
    if (name != "tweet")
        return;
    if (m_tweetsPostedCount == 0) {
        m_tweetsPostedCount = 1;
        m_screen.showMessage(kPostedMessage);
    } else {
        m_screen.showMessage(kAlreadyPostedMessage);
    }
}

void ResultSharing::twitterCancel()
{
    m_screen.showMessage(kCancelledMessage);
}

void ResultSharing::twitterFailed()
{
    // Told to nobody but the log; the Twitter button stays spent until OK on another popup or the next visit.
    log::debug(m_source, "the result was not shared on Twitter");
}

void ResultSharing::emailPath()
{
    std::optional<std::string> text = m_screen.textToShare();
    if (!text)
        return;
    MailComposer composer(m_app.engine.urls());
    if (!composer.compose("Quillora", *text))
        m_screen.showMessage(kMailMessage);
}

}
