#include "app/QuilloraApp.h"
#include "app/Startup.h"
#include "platform/sdl/SdlApplication.h"

#include <SDL_main.h>

int main(int, char**)
{
    auto settings = quillora::sdl::windowSettingsFromEnvironment();
    settings.firstPictures = { quillora::Startup::kSplashImage };
    return quillora::sdl::runApplication(settings, [](quillora::Engine& engine) {
        auto app = std::make_shared<quillora::QuilloraApp>(engine);
        app->start();
        return std::static_pointer_cast<void>(app);
    });
}
