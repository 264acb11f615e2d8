#pragma once

#include "app/SettingsFromBuild.h"

#include <memory>

namespace quillora {

class Engine;
class Startup;
class WaitingPopup;

// The app on an engine: the shared stores and services, every screen
// registered under its scene name, and the start-up. Lives as long as the
// engine runs it.
class QuilloraApp {
public:
    // `sharing`: the build's own unless a test points them elsewhere.
    explicit QuilloraApp(Engine& engine, ShareSettings sharing = shareSettingsFromBuild());
    ~QuilloraApp();
    QuilloraApp(const QuilloraApp&) = delete;
    QuilloraApp& operator=(const QuilloraApp&) = delete;

    void start();
    AppContext& context() { return *m_context; }

private:
    void registerScenes();

    Engine& m_engine;
    // Made before the context, whose Twitter client shows it, and gone after it.
    std::unique_ptr<WaitingPopup> m_twitterWait;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<Startup> m_startup;
};

}
