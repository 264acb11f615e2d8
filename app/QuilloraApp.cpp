#include "app/QuilloraApp.h"

#include "app/Startup.h"
#include "platform/core/Engine.h"
#include "scenes/hebrewHomeScene.h"

namespace quillora {

QuilloraApp::QuilloraApp(Engine& engine)
    : m_engine(engine)
    , m_startup(std::make_unique<Startup>(engine))
{
    registerScenes();
}

QuilloraApp::~QuilloraApp() = default;

void QuilloraApp::registerScenes()
{
    m_engine.scenes().registerScene("hebrewHomeScene", [] { return std::make_unique<HebrewHomeScene>(); });
}

void QuilloraApp::start()
{
    m_startup->run();
}

}
