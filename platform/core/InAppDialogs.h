#pragma once

#include "platform/core/AlertView.h"
#include "platform/core/Dialogs.h"
#include "platform/core/KeyEvent.h"

#include <deque>
#include <functional>

namespace quillora {

class Group;
class Stage;

// Alerts drawn by the app itself, for platforms without native ones: one at a
// time, as an AlertView in a layer above everything else, while the app runs on
// under it. Alerts raised while one is up wait their turn.
class InAppDialogs final : public Dialogs {
public:
    InAppDialogs(Stage& stage, Group& layer);

    void showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer) override;

    bool isShowing() const { return static_cast<bool>(m_shown); }
    // The alerts raised and not yet answered, the one shown included.
    std::size_t alertCount() const { return m_alerts.size(); }

    // The colours of the alerts raised from now on.
    void setLook(const AlertLook& look) { m_look = look; }

    // Gives the key to the alert that is up; false, and nothing done, when none is.
    bool key(const KeyEvent& event);

    // Runs whenever an alert comes up or goes, so the engine can let go of the
    // fingers that are down.
    std::function<void()> onChange;

private:
    struct Raised {
        Alert alert;
        std::function<void(AlertAnswer)> onAnswer;
    };

    void showFront();
    void answered(AlertAnswer answer);

    Stage& m_stage;
    Group& m_layer;
    // The front one is shown.
    std::deque<Raised> m_alerts;
    WeakRef<AlertView> m_shown;
    AlertLook m_look;
};

}
