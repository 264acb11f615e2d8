#include "scenes/theAlephbetScene.h"

#include "app/AppContext.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "ui/Navigation.h"
#include "ui/TopBar.h"

namespace quillora {

TheAlephbetScene::TheAlephbetScene(AppContext& app)
    : PlaceholderScreen(app, "The Hebrew Alephbet")
{
}

void TheAlephbetScene::build(const SceneParams&)
{
    auto& bar = addTopBar("The Hebrew Alephbet", 30, false);
    // Back keeps this screen: opened again, it shows what it showed.
    bar.backButton().onRelease = [this] { engine().scenes().gotoScene(sceneName::hebrewHomeScene); };
    addNote("group", "Group: " + m_app.settings.read(settingsKey::Alephbet).value_or("(none)"));

    Size area = engine().contentSize();
    // Aleph, as a grid's first letter: it opens the flash cards on that card and
    // removes this screen, content and state.
    addControl("letter1", "Words/1.png", "Words/1.png", area.width / 2, area.height * 0.65f, [this] {
        if (!m_app.settings.save(settingsKey::word_id, 1))
            log::debug(name(), "could not store word_id");
        engine().scenes().gotoScene(sceneName::practiceWord, { .effect = SceneEffect::SlideUp, .params = { { "ctype", "standard" } } });
        engine().scenes().removeScene(sceneName::theAlephbetScene);
    });
}

}
