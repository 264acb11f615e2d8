#pragma once

#include "platform/core/KeyEvent.h"
#include "ui/FocusChain.h"
#include "ui/ModalPopup.h"

namespace quillora {

struct AppContext;
class Group;
class SettingsStore;

// The rate-us popup of the result screen, with its count of finished quizzes.
// While the learner has neither rated the app nor declined (`quizResultEnter`
// "open"), every result counts in a cycle of six (`playedQuizCount` 1 to 6),
// and the popup comes on the 5th: on the 5th finished quiz, then on the 11th,
// the 17th, and so on. Rate app and no thanks end it for good ("close");
// remind me only closes it.
//
// It stands over the whole screen and takes every touch that misses its
// buttons. On a keyboard, Tab and the arrows move a focus over its three
// buttons and Return or Space press the focused one; with nothing focused,
// Return is rate app. Escape is remind me: it dismisses, here as everywhere
// else, and turns nothing off for good.
class RateUsPopup {
public:
    // Counts one result and says whether the popup is due now.
    [[nodiscard]] static bool countResult(SettingsStore& settings);

    // Opens the popup on `parent`, in front of what is there.
    RateUsPopup(AppContext& app, Group& parent);

    bool isOpen() const { return m_popup.isOpen(); }
    // The keys while it is open, through the buttons' own handlers.
    // True when the key was the popup's.
    bool key(const KeyEvent& event);

    static constexpr const char* kName = "rateUs";

private:
    void rateApp();
    void remindMe();
    void noThanks();

    AppContext& m_app;
    ModalPopup m_popup;
    ImageButton* m_rateApp = nullptr;
    ImageButton* m_remindMe = nullptr;
    FocusChain m_focus;
};

}
