#include "app/Startup.h"

#include "platform/core/Engine.h"
#include "platform/core/Image.h"

namespace quillora {

Startup::Startup(Engine& engine)
    : m_engine(engine)
{
}

void Startup::run()
{
    Size area = m_engine.contentSize();
    // The splash belongs to no screen: it sits above them until the home screen is in.
    m_splash = &m_engine.overlayLayer().add<Image>("splash", kSplashImage, area);
    m_splash->setAnchor(0.5f, 0.5f);
    m_splash->setPosition(area.width / 2, area.height / 2);
    m_engine.scheduler().after(kSplashTime, [this] { finish(); });
}

void Startup::finish()
{
    if (m_splash) {
        m_splash->removeSelf();
        m_splash = nullptr;
    }
    m_engine.scenes().gotoScene("hebrewHomeScene");
}

}
