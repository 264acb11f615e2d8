/*
 * Each show builds a new popup with its message and Cancel button, and close destroys it.
 */
#include "ui/WaitingPopup.h"

#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/TextStyle.h"
#include "ui/Palette.h"

#include <string>

namespace quillora {

namespace {

constexpr float kTextSize = 20;
constexpr float kTextWidth = 280;
constexpr float kTextY = -30; // from the popup's centre
constexpr float kCancelButtonY = 50;

}

WaitingPopup::WaitingPopup(Engine& engine, std::string name)
    : m_engine(engine)
    , m_name(std::move(name))
{
}

void WaitingPopup::show(std::string_view message, std::function<void()> onCancel)
{
    // A popup still up from an earlier show is closed first, without its onCancel being run here;
    // emplace alone would destroy it with no call to its close().
    close();
    auto& popup = m_popup.emplace(m_engine, m_engine.overlayLayer(), m_name, "Images/PracticeSetting/Popup/popup-bg.png");
    popup.addText("message", std::string(message), TextStyle { "AdobeHebrew-Regular", kTextSize, kTextWidth, TextAlign::Center, kInk }, kTextY);
    auto& cancel = popup.addButton("cancel", "Images/PracticeSetting/Popup/cancel-btn.png", "Images/PracticeSetting/Popup/cancel-btn-selected.png",
        0, kCancelButtonY);
    cancel.onRelease = std::move(onCancel);
}

void WaitingPopup::close()
{
    // The optional is empty before the first show, which itself calls this, so it must be checked
    // before use.
    if (m_popup)
        m_popup->close();
    m_popup.reset();
}

}
