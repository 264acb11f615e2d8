#include "app/BuildSettings.h"
#include "app/QuilloraApp.h"
#include "app/Startup.h"
#include "platform/sdl/SdlApplication.h"

#include <SDL_main.h>

#include <csignal>

int main(int, char**)
{
    // Under a file-size limit a write past it would end the app at once, with no
    // line in the log and a temporary file left behind; ignored, the write fails
    // with EFBIG, which the code that wrote says in the log before going on.
    std::signal(SIGXFSZ, SIG_IGN);
    auto settings = quillora::sdl::windowSettingsFromEnvironment();
    settings.firstPictures = { quillora::Startup::kSplashImage };
    settings.windowClass = std::string(quillora::buildSettings::appId);
    return quillora::sdl::runApplication(settings, [](quillora::Engine& engine) {
        auto app = std::make_shared<quillora::QuilloraApp>(engine);
        app->start();
        return std::static_pointer_cast<void>(app);
    });
}
