#pragma once

#include "platform/core/AlertLook.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Group.h"
#include "platform/core/KeyEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace quillora {

class Assets;
class TextButton;

// An alert drawn in the app's own look, over the whole drawing area: a dimming
// layer that takes every touch, and on it a panel with the title, the message
// in balanced lines, and the buttons side by side when their labels fit, else
// one above the other. The panel fits any drawing area from 4:3 to 2:1; a text
// too long for it is set smaller.
//
//   alert/dim, alert/panel, alert/title, alert/message,
//   alert/button1 .. alert/button3
//
// Enter does what the first button does, through the same handler; the back
// key (Escape, and Android's back key, which arrives under its name) dismisses it. The answer is reported once.
class AlertView final : public Group {
public:
    AlertView(const Alert& alert, Size area, Assets& assets, const AlertLook& look);

    std::function<void(AlertAnswer)> onAnswer;

    // Every key is the alert's while it is up; the others do nothing.
    void key(const KeyEvent& event);

    const std::vector<TextButton*>& buttons() const { return m_buttons; }
    bool buttonsSideBySide() const { return m_sideBySide; }

    static constexpr int kMaxButtons = 3;
    // An alert without buttons gets this one, which dismisses it.
    static constexpr const char* kOnlyButton = "OK";

private:
    struct Layout;

    void addDimmer(Size area);
    void addPanel(const Layout& layout, float centre);
    void addButtons(const Layout& layout, const std::vector<std::string>& labels, bool onlyDismisses);
    void answer(AlertAnswer answer);

    std::vector<TextButton*> m_buttons;
    bool m_sideBySide = true;
    bool m_answered = false;
    AlertLook m_look;
};

}
