/*
 * Offers log-in and link sharing through the browser. Neither call returns its outcome: report()
 * posts it as an event to the reply queue, and the listener last given to logIn() receives it on
 * delivery. A dialog shown before any log-in therefore has no listener, and its outcome is only
 * logged.
 */
#include "platform/core/BrowserFacebook.h"

#include "platform/core/Log.h"
#include "platform/core/PercentEncoding.h"

namespace quillora {

namespace {

constexpr std::string_view kSource = "facebook";

}

BrowserFacebook::BrowserFacebook(UrlOpener& urls, std::weak_ptr<ReplyQueue> replies)
    : m_urls(urls)
    , m_replies(std::move(replies))
{
}

std::string BrowserFacebook::sharePageFor(const std::string& link)
{
    // Encoding keeps a '?' or '&' inside the link from being read as part of the share page's own
    // query.
    return "https://www.facebook.com/sharer/sharer.php?u=" + percentEncode(link);
}

void BrowserFacebook::logIn(std::weak_ptr<FacebookListener> listener)
{
    m_listener = std::move(listener);
    report({ .kind = "session", .phase = "login", .message = "logged in (no account is needed on this platform)" });
}

void BrowserFacebook::showDialog(const std::string& kind, const std::map<std::string, std::string>& fields)
{
    auto link = fields.find("link");
    if (kind != "link" || link == fields.end() || link->second.empty()) {
        report({ .kind = "dialog", .phase = "failed", .isError = true, .message = "no dialog of kind \"" + kind + "\" with a link" });
        return;
    }
    // The share page takes the link alone: the page it links to gives the post its title.
    if (!m_urls.openUrl(sharePageFor(link->second))) {
        report({ .kind = "dialog", .phase = "failed", .isError = true, .message = "the share page could not be opened" });
        return;
    }
    // "opened" means only that the address was taken; whether the learner posts anything is not
    // known here.
    report({ .kind = "dialog", .phase = "opened", .message = "the share page opened in the browser" });
}

void BrowserFacebook::report(FacebookEvent event)
{
    auto replies = m_replies.lock();
    if (!replies) {
        log::debug(kSource, "an event came after the engine was gone: " + event.kind + " " + event.phase);
        return;
    }
    // The listener is copied weakly when the event is posted, so a later logIn() does not redirect
    // events already queued.
    replies->post([listener = m_listener, event = std::move(event)] {
        if (auto alive = listener.lock())
            alive->facebookEvent(event);
        else
            log::debug(kSource, "nobody listens any more for " + event.kind + " " + event.phase);
    });
}

}
