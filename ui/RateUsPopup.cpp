#include "ui/RateUsPopup.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/TextStyle.h"
#include "services/AppContext.h"
#include "ui/Palette.h"

#include <string>

namespace quillora {

namespace {

constexpr std::string_view kSource = "rateUs";
constexpr std::string_view kOpen = "open";
constexpr std::string_view kClose = "close";
// The cycle runs from 1 to 6; the popup comes when the count reaches 5.
constexpr std::int64_t kCycleLength = 6;
constexpr std::int64_t kPopupAt = 5;

// The panel is 260 x 236; the title and the line sit in its upper part, the
// three buttons (190 x 34) below them, 42 apart.
constexpr float kTitleY = -86;
constexpr float kLineY = -56;
constexpr float kFirstButtonY = -14;
constexpr float kButtonPitch = 42;

void store(SettingsStore& settings, std::string_view key, const StoreValue& value)
{
    if (!settings.save(key, value))
        log::debug(kSource, "could not store " + std::string(key));
}

}

bool RateUsPopup::countResult(SettingsStore& settings)
{
    std::optional<std::string> state = settings.read(settingsKey::quizResultEnter);
    if (!state) {
        store(settings, settingsKey::quizResultEnter, kOpen);
        state = std::string(kOpen);
    }
    if (*state != kOpen) {
        // "close" for good; anything else was never written by the app, and the
        // learner is not asked on the strength of a value nobody chose.
        if (*state != kClose)
            log::debug(kSource, "quizResultEnter is " + quotedForLog(state) + "; nothing counted, no popup");
        return false;
    }
    // A count outside the cycle (damaged, or from elsewhere) starts the cycle
    // again, as an absent one does; readInteger has logged it.
    std::optional<std::int64_t> count = settings.readInteger(settingsKey::playedQuizCount, 1, kCycleLength);
    std::int64_t next = count && *count < kCycleLength ? *count + 1 : 1;
    store(settings, settingsKey::playedQuizCount, next);
    return next == kPopupAt;
}

RateUsPopup::RateUsPopup(AppContext& app, Group& parent)
    : m_app(app)
    , m_popup(app.engine, parent, kName, "Images/PracticeSetting/Popup/popup-bg -quizResult.png")
{
    m_popup.addText("title", "Rate Us", TextStyle { "Ancient Hebrew", 24, 0, TextAlign::Center, kInk }, kTitleY);
    m_popup.addText("message", "Please rate us on app store.", TextStyle { "AdobeHebrew-Regular", 14, 0, TextAlign::Center, kInk }, kLineY);
    m_rateApp = &m_popup.addButton("rateApp", "Images/PracticeSetting/Popup/rateapp-btn.png",
        "Images/PracticeSetting/Popup/rateapp-btn-selected.png", 0, kFirstButtonY);
    m_rateApp->onRelease = [this] { rateApp(); };
    m_remindMe = &m_popup.addButton("remindMe", "Images/PracticeSetting/Popup/remindme-btn.png",
        "Images/PracticeSetting/Popup/remindme-btn-selected.png", 0, kFirstButtonY + kButtonPitch);
    m_remindMe->onRelease = [this] { remindMe(); };
    auto& declined = m_popup.addButton("noThanks", "Images/PracticeSetting/Popup/nothanks-btn.png",
        "Images/PracticeSetting/Popup/nothanks-btn-selected.png", 0, kFirstButtonY + 2 * kButtonPitch);
    declined.onRelease = [this] { noThanks(); };
    m_focus = FocusChain(m_popup.content());
    m_focus.add(*m_rateApp);
    m_focus.add(*m_remindMe);
    m_focus.add(declined);
}

bool RateUsPopup::key(const KeyEvent& event)
{
    if (!isOpen())
        return false;
    if (m_focus.key(event) || event.repeat)
        return true;
    if (event.isEnter())
        m_rateApp->onRelease();
    else if (event.isBack())
        m_remindMe->onRelease();
    // Every other key is the popup's too: nothing under it acts while it is up.
    return true;
}

void RateUsPopup::rateApp()
{
    store(m_app.settings, settingsKey::quizResultEnter, kClose);
    // Whether it opens is the platform's affair.
    m_app.engine.urls().openUrl(m_app.links.storePage(m_app.engine.device()));
    m_popup.close();
}

void RateUsPopup::remindMe()
{
    m_popup.close();
}

void RateUsPopup::noThanks()
{
    store(m_app.settings, settingsKey::quizResultEnter, kClose);
    m_popup.close();
}

}
