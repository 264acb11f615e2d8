#pragma once

#include "platform/core/Dialogs.h"
#include "platform/core/FacebookClient.h"
#include "platform/core/ReplyQueue.h"

#include <memory>
#include <string>

namespace quillora {

// Facebook on a desktop: no account or SDK in the app. The log-in succeeds at
// once, and the "link" dialog is Facebook's share page for the link, opened in
// the learner's browser, where the learner is logged in or not.
class BrowserFacebook final : public FacebookClient {
public:
    BrowserFacebook(UrlOpener& urls, std::weak_ptr<ReplyQueue> replies);

    // Facebook's share page for a link.
    static std::string sharePageFor(const std::string& link);

    void logIn(std::weak_ptr<FacebookListener> listener) override;
    void showDialog(const std::string& kind, const std::map<std::string, std::string>& fields) override;

private:
    void report(FacebookEvent event);

    UrlOpener& m_urls;
    std::weak_ptr<ReplyQueue> m_replies;
    std::weak_ptr<FacebookListener> m_listener;
};

}
