#pragma once

#include <memory>

namespace quillora {

class Engine;
class Startup;

// The app on an engine: registers every screen under its scene name and runs
// the start-up. Lives as long as the engine runs it.
class QuilloraApp {
public:
    explicit QuilloraApp(Engine& engine);
    ~QuilloraApp();
    QuilloraApp(const QuilloraApp&) = delete;
    QuilloraApp& operator=(const QuilloraApp&) = delete;

    void start();

private:
    void registerScenes();

    Engine& m_engine;
    std::unique_ptr<Startup> m_startup;
};

}
