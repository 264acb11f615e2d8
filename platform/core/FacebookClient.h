#pragma once

#include <map>
#include <memory>
#include <string>

namespace quillora {

// What the Facebook client reports: kind "session" (phase "login" once the
// learner is logged in) or kind "dialog" (the share dialog opened, was shared,
// cancelled or failed).
struct FacebookEvent {
    std::string kind;
    std::string phase;
    bool isError = false;
    // Words for the debug log.
    std::string message;
};

// Hears the client's events on the interface thread, as long as it lives.
class FacebookListener {
public:
    virtual ~FacebookListener() = default;
    virtual void facebookEvent(const FacebookEvent& event) = 0;
};

// Facebook's log-in and share dialog. Events come later, never from inside the
// call, and only to a listener that is still there.
class FacebookClient {
public:
    virtual ~FacebookClient() = default;
    // Logs in without asking for further permissions; the listener hears the
    // session event, and then the events of the dialogs shown after it.
    virtual void logIn(std::weak_ptr<FacebookListener> listener) = 0;
    // A dialog of `kind` ("link": fields "link" and "title").
    virtual void showDialog(const std::string& kind, const std::map<std::string, std::string>& fields) = 0;
};

}
