#pragma once

#include "services/WaitingNotice.h"
#include "ui/ModalPopup.h"

#include <optional>

namespace quillora {

class Engine;

// The waiting notice as a modal popup on the engine's overlay layer, above
// every screen: the message and a Cancel button.
class WaitingPopup final : public WaitingNotice {
public:
    // `name` names the popup's objects ("twitterSignIn/cancel").
    WaitingPopup(Engine& engine, std::string name);

    void show(std::string_view message, std::function<void()> onCancel) override;
    void close() override;
    bool isShown() const override { return m_popup && m_popup->isOpen(); }

private:
    Engine& m_engine;
    std::string m_name;
    std::optional<ModalPopup> m_popup;
};

}
