#include "scenes/practiceSetting.h"

#include "app/AppContext.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "ui/Navigation.h"
#include "ui/TopBar.h"

namespace quillora {

PracticeSetting::PracticeSetting(AppContext& app)
    : PlaceholderScreen(app, "Practice Settings")
{
}

void PracticeSetting::build(const SceneParams&)
{
    writeCurrentScreen();
    auto& bar = addTopBar("Practice Settings", 30, true);
    bar.backButton().onRelease = [this] { engine().scenes().gotoScene(sceneName::hebrewHomeScene); };
    addNote("previous", "Reached from: " + engine().scenes().previousSceneName());

    Size area = engine().contentSize();
    addControl("start", "Images/PracticeSetting/StartPracticeButton.png", "Images/PracticeSetting/StartPracticeButton.png",
        area.width / 2, area.height * 0.75f, [this] {
            if (!m_app.settings.save(settingsKey::Alephbet, "Standard"))
                log::debug(name(), "could not store Alephbet");
            discardAndGo(engine().scenes(), sceneName::practiceSetting, sceneName::practiceWord,
                { .effect = SceneEffect::SlideUp, .params = { { "ctype", "standard" } } });
        });
}

void PracticeSetting::onEnter()
{
    // A new side menu on every entry, dropped again on the way out.
    addSideMenu();
}

void PracticeSetting::onExit()
{
    dropSideMenu();
}

}
