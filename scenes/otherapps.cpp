#include "scenes/otherapps.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "services/AppContext.h"
#include "ui/Navigation.h"
#include "ui/PromotionPanel.h"
#include "ui/SideMenu.h"
#include "ui/TopBar.h"

namespace quillora {

OtherApps::OtherApps(AppContext& app)
    : AppScreen(app, { .sceneName = sceneName::otherapps, .remembered = true, .reportedName = "Other Apps" })
{
}

void OtherApps::onBuild(const SceneParams&)
{
    if (!m_app.settings.save(settingsKey::Alephbet, "Standard"))
        log::debug(sceneName::otherapps, "could not store Alephbet");

    const Size area = engine().contentSize();
    addBackground("Images/Menu/light-blue-background.png");
    auto& bar = view().add<TopBar>(engine(), "Other Apps", 28, true);
    bar.backButton().onRelease = [this] { back(); };
    bar.menuIcon()->onRelease = [this] { sideMenuTapped(); };

    const float top = TopBar::height(area.height);
    view().add<PromotionPanel>(m_app, top, PromotionPanel::Tone::Dark);

    m_sideMenu = &view().add<SideMenu>(m_app, "sideMenu", top);
    m_sideMenu->setVisible(false);
    // Shown, the column covers what lies under it, its gaps included.
    m_sideMenu->onTouch = [](const TouchEvent&) { return true; };
}

void OtherApps::onDestroy()
{
    m_sideMenu = nullptr;
}

void OtherApps::back()
{
    // The screen is kept: a later visit may show it as it was left.
    engine().scenes().gotoScene(sceneName::hebrewHomeScene);
}

void OtherApps::sideMenuTapped()
{
    const bool show = !m_sideMenu->isVisible();
    m_sideMenu->setVisible(show);
    if (show)
        m_sideMenu->toFront();
}

void OtherApps::onScreenKey(const KeyEvent& event)
{
    if (event.repeat || !m_sideMenu)
        return;
    if (!event.isBack())
        return;
    if (m_sideMenu->isVisible())
        sideMenuTapped();
    else
        back();
}

}
