#pragma once

#include <functional>
#include <string_view>

namespace quillora {

// What stands over every screen while something waits outside the app (a
// sign-in in the browser): a message and one way to give up. A service shows
// it and closes it; the interface layer draws it.
class WaitingNotice {
public:
    virtual ~WaitingNotice() = default;

    // Puts the notice up in front of everything, replacing one that is up.
    // `onCancel` runs when the learner gives up on it; the notice stays up until closed.
    virtual void show(std::string_view message, std::function<void()> onCancel) = 0;
    // Takes it down; nothing when it is not up.
    virtual void close() = 0;
    virtual bool isShown() const = 0;
};

}
