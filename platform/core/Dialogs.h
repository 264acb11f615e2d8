#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillora {

// The answer to a native alert: the index of the button pressed (0 for the
// first), or nothing when the alert was dismissed without a button.
struct AlertAnswer {
    int button = -1;
    bool dismissed() const { return button < 0; }
};

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons; // at most three
};

// The platform's own dialogs. The answer arrives later on the interface thread.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer) = 0;
};

// Opens a web or mail address outside the app.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(const std::string& url) = 0;
};

}
