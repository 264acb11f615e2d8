/*
 * Ties the app to an engine: it builds the waiting popup, the shared context and the start-up,
 * then registers a factory for each screen under its scene name. Registration happens in the
 * constructor, so the scene that the start-up goes to after the splash is known before start() can
 * be called. On the way down the screens go before the context they refer to.
 */
#include "app/QuilloraApp.h"

#include "app/Startup.h"
#include "platform/core/Engine.h"
#include "scenes/dumyscene.h"
#include "scenes/hebrewHomeScene.h"
#include "scenes/otherapps.h"
#include "scenes/practiceSetting.h"
#include "scenes/practiceWord.h"
#include "scenes/quizResult.h"
#include "scenes/quizLetters.h"
#include "scenes/quizSetting.h"
#include "scenes/quizStats.h"
#include "scenes/quizWord.h"
#include "scenes/theAlephbetScene.h"
#include "ui/Navigation.h"
#include "ui/Palette.h"
#include "ui/WaitingPopup.h"

namespace quillora {

namespace {

// Each screen object is made on its first visit, and again after it was removed.
template<typename Screen>
void registerScreen(SceneManager& scenes, const char* name, AppContext& app)
{
    // The factory keeps a reference, not a copy, so the context must still exist whenever a screen
    // is made.
    scenes.registerScene(name, [&app] { return std::make_unique<Screen>(app); });
}

}

QuilloraApp::QuilloraApp(Engine& engine, ShareSettings sharing)
    : m_engine(engine)
    , m_twitterWait(std::make_unique<WaitingPopup>(engine, "twitterSignIn"))
    , m_context(std::make_unique<AppContext>(engine, appSettingsFromBuild(engine.device().platformName, std::move(sharing)), *m_twitterWait))
    , m_startup(std::make_unique<Startup>(*m_context))
{
    engine.setAlertLook(kAlertLook);
    registerScenes();
}

QuilloraApp::~QuilloraApp()
{
    // Screens hold references into the context; they go first.
    m_engine.scenes().clear();
    // Runs while the context still exists: members are destroyed only after this body ends, in
    // reverse order of declaration, so start-up, context, then popup.
    m_engine.releaseDropped();
}

void QuilloraApp::registerScenes()
{
    auto& scenes = m_engine.scenes();
    registerScreen<HebrewHomeScene>(scenes, sceneName::hebrewHomeScene, *m_context);
    registerScreen<TheAlephbetScene>(scenes, sceneName::theAlephbetScene, *m_context);
    registerScreen<PracticeSetting>(scenes, sceneName::practiceSetting, *m_context);
    registerScreen<PracticeWord>(scenes, sceneName::practiceWord, *m_context);
    registerScreen<QuizSetting>(scenes, sceneName::quizSetting, *m_context);
    registerScreen<QuizWord>(scenes, sceneName::quizWord, *m_context);
    registerScreen<QuizResult>(scenes, sceneName::quizResult, *m_context);
    registerScreen<QuizStats>(scenes, sceneName::quizStats, *m_context);
    registerScreen<QuizLetters>(scenes, sceneName::quizLetters, *m_context);
    registerScreen<OtherApps>(scenes, sceneName::otherapps, *m_context);
    scenes.registerScene(sceneName::dumyscene, [] { return std::make_unique<Dumyscene>(); });
}

void QuilloraApp::start()
{
    // Returns before the home screen is in: the rest waits for the splash's first frame and then
    // for the 2000 ms splash timer.
    m_startup->run();
}

}
