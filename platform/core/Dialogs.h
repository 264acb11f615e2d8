#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillora {

// The answer to an alert: a button pressed (its index, 0 for the first), a
// dismissal without a button (Escape, the back key), or an alert that could not
// be shown at all, which a platform's native alert may report and which the
// learner never saw.
struct AlertAnswer {
    enum class Outcome { Pressed, Dismissed, NotShown };

    Outcome outcome = Outcome::Dismissed;
    int button = -1;

    static AlertAnswer pressed(int index) { return { Outcome::Pressed, index }; }
    static AlertAnswer dismissed() { return { Outcome::Dismissed, -1 }; }
    static AlertAnswer notShown() { return { Outcome::NotShown, -1 }; }
    friend bool operator==(const AlertAnswer&, const AlertAnswer&) = default;
};

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons; // at most three
};

// Alerts with a title, a message and up to three buttons. The answer comes on
// the interface thread, once per alert: later, when the learner answers, or at
// once when the alert cannot be shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer) = 0;
};

// Opens a web or mail address outside the app.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when no program took the address (none is set up for mail, say).
    virtual bool openUrl(const std::string& url) = 0;
};

}
