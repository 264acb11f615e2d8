/*
 * Changes screens by discarding the old one's content first and then asking the scene manager for
 * the target.
 */
#include "ui/Navigation.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "services/AppContext.h"

namespace quillora {

void discardAndGo(SceneManager& scenes, const std::string& screen, const std::string& target, SceneOptions options)
{
    scenes.discardScene(screen);
    scenes.gotoScene(target, std::move(options));
}

void goFromMenu(AppContext& app, const std::string& target, const std::function<void()>& beforeGo)
{
    auto& scenes = app.engine.scenes();
    // If no name is stored, or it is not a registered screen's, nothing is discarded and the move
    // still goes ahead.
    if (auto current = app.preferences.read(settingsKey::currentScreen); current && scenes.isRegistered(*current))
        scenes.discardScene(*current);
    if (beforeGo)
        beforeGo();
    scenes.gotoScene(target);
}

}
