#pragma once

#include "app/QuilloraApp.h"
#include "services/AppContext.h"
#include "tests/driver/TestDriver.h"

namespace quillora::testing {

// The real app, booted headless on the test driver: a fresh documents folder,
// the virtual clock at 0, a fixed seed and the recording stand-ins.
class TestApp : public TestDriver {
public:
    explicit TestApp(DriverOptions options = {}, ShareSettings sharing = shareSettingsFromBuild())
        : TestDriver(std::move(options))
        , m_app(engine(), std::move(sharing))
    {
        m_app.start();
        // The window's loop draws its first frame right after the start.
        present();
    }

    // Boots past the splash onto the home screen.
    void skipSplash() { advance(2000); }

    AppContext& context() { return m_app.context(); }
    std::optional<std::string> preference(std::string_view key) { return context().preferences.read(key); }
    std::optional<std::string> setting(std::string_view key) { return context().settings.read(key); }

private:
    QuilloraApp m_app;
};

}
