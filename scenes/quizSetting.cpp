#include "scenes/quizSetting.h"

#include "app/AppContext.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Log.h"
#include "ui/Navigation.h"
#include "ui/TopBar.h"

namespace quillora {

QuizSetting::QuizSetting(AppContext& app)
    : PlaceholderScreen(app, "Quiz Settings")
{
}

void QuizSetting::build(const SceneParams&)
{
    m_app.flurry.logScreenName("Quiz Settings");
    // Every build starts from a character quiz over the letters alone.
    if (!m_app.settings.save({ { settingsKey::include_Vowels, 0 }, { settingsKey::include_Sofits, 0 }, { settingsKey::quizType, "CHARACTER QUIZ" } }))
        log::debug(name(), "could not store the quiz defaults");
    writeCurrentScreen();
    auto& bar = addTopBar("Quiz Settings", 30, true);
    // Back removes this screen, content and state.
    bar.backButton().onRelease = [this] {
        engine().scenes().removeScene(sceneName::quizSetting);
        engine().scenes().gotoScene(sceneName::hebrewHomeScene);
    };
    addSideMenu();
    addNote("quizType", "Quiz type: " + m_app.settings.read(settingsKey::quizType).value_or(""));

    Size area = engine().contentSize();
    auto leave = [this](const char* target) {
        return [this, target] { discardAndGo(engine().scenes(), sceneName::quizSetting, target, { .effect = SceneEffect::SlideUp }); };
    };
    addControl("start", "Images/QuizSetting/start-quiz-btn.png", "Images/QuizSetting/start-quiz-btn-select.png", area.width * 0.35f,
        area.height * 0.75f, leave(sceneName::quizWord));
    addControl("statistics", "Images/QuizSetting/viewquizstats-btn.png", "Images/QuizSetting/viewquizstats-btn-select.png", area.width * 0.65f,
        area.height * 0.75f, leave(sceneName::quizStats));
}

}
