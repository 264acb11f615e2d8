#include "scenes/otherapps.h"

#include "app/AppContext.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "ui/Navigation.h"
#include "ui/TopBar.h"

namespace quillora {

OtherApps::OtherApps(AppContext& app)
    : PlaceholderScreen(app, "Other Apps")
{
}

void OtherApps::build(const SceneParams&)
{
    if (!m_app.settings.save(settingsKey::Alephbet, "Standard"))
        log::debug(name(), "could not store Alephbet");
    writeCurrentScreen();
    auto& bar = addTopBar("Other Apps", 28, true);
    // Back keeps this screen.
    bar.backButton().onRelease = [this] { engine().scenes().gotoScene(sceneName::hebrewHomeScene); };
    addSideMenu();
}

}
