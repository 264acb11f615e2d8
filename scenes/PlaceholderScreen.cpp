#include "scenes/PlaceholderScreen.h"

#include "app/AppContext.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "ui/SideMenu.h"
#include "ui/TopBar.h"

namespace quillora {

PlaceholderScreen::PlaceholderScreen(AppContext& app, std::string title)
    : m_app(app)
    , m_title(std::move(title))
{
}

void PlaceholderScreen::onCreate(const SceneParams& params)
{
    // A pointer left from an earlier create would make addSideMenu call removeSelf on the old
    // menu.
    m_sideMenu = nullptr;
    Size area = engine().contentSize();
    view().add<Image>("background", "Images/Menu/light-blue-background.png", area);
    TextStyle style { "AdobeCaslonPro-Bold.ttf", 18, area.width - 60, TextAlign::Center, Color { 20, 50, 90, 255 } };
    auto& notice = view().add<Text>("notBuilt", m_title + ": not built yet", style);
    notice.setAnchor(0.5f, 0.5f);
    notice.setPosition(area.width / 2, area.height * 0.3f);
    // On an area 320 high the notice is centred at 96, the first note starts at 120 and the next
    // at 136.
    m_noteY = area.height * 0.3f + 24;
    build(params);
}

void PlaceholderScreen::writeCurrentScreen()
{
    if (!m_app.preferences.write(settingsKey::currentScreen, name()))
        log::debug(name(), "could not store currentScreen");
}

TopBar& PlaceholderScreen::addTopBar(const std::string& title, float titleSize, bool withMenuIcon)
{
    auto& bar = view().add<TopBar>(engine(), title, titleSize, withMenuIcon);
    if (ImageButton* icon = bar.menuIcon()) {
        // The menu is looked up at the tap, not captured, so the bar may be added before the menu,
        // and after dropSideMenu the icon does nothing.
        icon->onRelease = [this] {
            if (!m_sideMenu)
                return;
            bool show = !m_sideMenu->isVisible();
            m_sideMenu->setVisible(show);
            if (show)
                m_sideMenu->toFront();
        };
    }
    return bar;
}

SideMenu& PlaceholderScreen::addSideMenu()
{
    // Keeps one menu at a time: a second call replaces the first menu.
    dropSideMenu();
    float top = TopBar::height(engine().contentSize().height);
    m_sideMenu = &view().add<SideMenu>(m_app, "sideMenu", top);
    m_sideMenu->setVisible(false);
    return *m_sideMenu;
}

void PlaceholderScreen::dropSideMenu()
{
    if (m_sideMenu) {
        m_sideMenu->removeSelf();
        m_sideMenu = nullptr;
    }
}

ImageButton& PlaceholderScreen::addControl(const std::string& name, const std::string& image, const std::string& pressed, float x, float y,
    std::function<void()> onRelease)
{
    auto& button = view().add<ImageButton>(name, image, pressed);
    button.setAnchor(0.5f, 0.5f);
    button.setPosition(x, y);
    button.onRelease = std::move(onRelease);
    return button;
}

void PlaceholderScreen::addNote(const std::string& name, const std::string& text)
{
    Size area = engine().contentSize();
    TextStyle style { "AdobeCaslonPro-Regular.ttf", 12, area.width - 60, TextAlign::Center, Color { 20, 50, 90, 255 } };
    auto& note = view().add<Text>(name, text, style);
    note.setAnchor(0.5f, 0);
    note.setPosition(area.width / 2, m_noteY);
    m_noteY += 16;
}

}
