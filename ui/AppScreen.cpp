/*
 * Wraps the scene's create, enter and key steps in the work screens share, and calls a screen's
 * own hooks from inside them. Creating sets a flag that the next enter clears, which is how a
 * first showing is told from a return. Keys pass down a chain that ends at the first taker; the
 * layers in it are kept in the order they were offered.
 */
#include "ui/AppScreen.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "services/AppContext.h"

#include <algorithm>
#include <string>
#include <utility>

namespace quillora {

// The identity is copied but its names are views, so their text must outlive the screen.
AppScreen::AppScreen(AppContext& app, Identity identity)
    : m_app(app)
    , m_identity(identity)
{
}

void AppScreen::onCreate(const SceneParams& params)
{
    // Layers of a content that has gone are down; none outlives it.
    m_keyLayers.clear();
    m_justBuilt = true;
    if (m_identity.remembered && !m_app.preferences.write(settingsKey::currentScreen, m_identity.sceneName))
        log::debug(m_identity.sceneName, "could not store currentScreen");
    if (m_identity.report == Report::OnBuild)
        report();
    onBuild(params);
}

void AppScreen::onEnter()
{
    if (m_identity.report == Report::OnShow)
        report();
    // Reads the flag and clears it in one step: the enter after a build skips onShownAgain, and
    // later ones call it until the content is built again.
    if (!std::exchange(m_justBuilt, false))
        onShownAgain();
    onShown();
}

Image& AppScreen::addBackground(const std::string& path)
{
    auto& background = view().add<Image>("background", path, engine().contentSize());
    background.setExtendsToWindow(true);
    return background;
}

void AppScreen::report()
{
    if (!m_identity.reportedName.empty())
        m_app.flurry.logScreenName(m_identity.reportedName);
}

void AppScreen::onKey(const KeyEvent& event)
{
    if (m_app.twitter.key(event))
        return;
    if (keysHelpKey(event))
        return;
    forgetLayersThatAreDown();
    // The layer offered last stands in front; a layer may close itself, or open
    // another, while it takes the key, so the list is read before it runs.
    if (!m_keyLayers.empty()) {
        auto takeKey = m_keyLayers.back().takeKey;
        takeKey(event);
        return;
    }
    onScreenKey(event);
}

bool AppScreen::keysHelpKey(const KeyEvent& event)
{
    if (KeysHelp* shown = m_keysHelp.get()) {
        shown->removeSelf();
        return true;
    }
    if (!event.isHelp() || event.repeat)
        return false;
    std::span<const KeyHelp> lines = keysHelp();
    // A screen without keys still uses up the help key, so neither its layers nor onScreenKey see
    // it.
    if (lines.empty()) {
        log::debug(m_identity.sceneName, "has no keys to show");
        return true;
    }
    // The view owns the panel. The weak reference reads as null once the panel is gone, so nothing
    // has to be reset.
    m_keysHelp = view().add<KeysHelp>(engine().contentSize(), lines).weakAs<KeysHelp>();
    return true;
}

void AppScreen::offerKeysWhileUp(std::function<bool()> isUp, std::function<void(const KeyEvent&)> takeKey)
{
    // Clears out closed layers here too, so the list does not grow while no key is pressed.
    forgetLayersThatAreDown();
    m_keyLayers.push_back({ std::move(isUp), std::move(takeKey) });
}

void AppScreen::forgetLayersThatAreDown()
{
    std::erase_if(m_keyLayers, [](const KeyLayer& layer) { return !layer.isUp(); });
}

}
