/*
 * Builds a promotion panel under a top bar, with a side menu that starts hidden, and routes keys
 * among them. Keys go to the side menu first and reach the focus chain only when the menu leaves
 * them unused. Taps and keys share the same handlers, so the two ways in cannot drift apart.
 */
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
    auto& bar = view().add<TopBar>(engine(), TopBar::Options { .title = "Other Apps", .titleSize = 28, .menuIcon = true });
    bar.backButton()->onRelease = [this] { back(); };
    bar.menuIcon()->onRelease = [this] { sideMenuTapped(); };

    const float top = TopBar::height(area.height);
    // The panel takes all the height the bar leaves, from the bar's foot to the bottom edge.
    auto& panel = view().add<PromotionPanel>(m_app, Box { 0, top, area.width, area.height - top }, PromotionPanel::Tone::Dark);

    m_sideMenu = &view().add<SideMenu>(m_app, "sideMenu", top);
    m_sideMenu->setVisible(false);
    // Shown, the column covers what lies under it, its gaps included.
    m_sideMenu->onTouch = [](const TouchEvent&) { return true; };

    m_menuIcon = bar.menuIcon();
    m_download = &panel.downloadButton();
    // Tab follows the order of these calls: download, menu icon, back.
    m_focus = FocusChain(view());
    m_focus.add(*m_download);
    m_focus.add(*m_menuIcon);
    m_focus.add(*bar.backButton());
}

void OtherApps::onDestroy()
{
    // The null side menu is also what makes onScreenKey ignore keys until the next build.
    m_sideMenu = nullptr;
    m_menuIcon = nullptr;
    m_download = nullptr;
    m_focus = {};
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
    if (!m_sideMenu)
        return;
    // The icon's own handler is passed in, so closing by key runs the same toggle as a tap. The
    // pointer is tested again after the call because onDestroy sets it to null.
    if (m_sideMenu->keyWhileShown(event, m_menuIcon->onRelease)) {
        // One focus shows at a time: the shown side menu has its own.
        m_focus.showFrame(m_sideMenu && !m_sideMenu->isVisible());
        return;
    }
    // The two handlers are the fallbacks: back for Escape, and the download button's for Return
    // with nothing focused.
    m_focus.screenKey(event, [this] { back(); }, m_download->onRelease);
}

std::span<const KeyHelp> OtherApps::keysHelp() const
{
    static constexpr KeyHelp kKeys[] = {
        { "Return", "download, when nothing is focused" },
        { "Tab, arrows", "move the focus" },
        { "Return, Space", "press the focused button" },
        { "In the side menu", "arrows move, Return opens, Escape closes" },
        { "Escape", "back" },
        { "F1, ?", "these keys" },
    };
    return kKeys;
}

}
