#include "app/BuildSettings.h"
#include "app/QuilloraApp.h"
#include "app/Startup.h"
#include "platform/net/SingleInstance.h"
#include "platform/sdl/SdlApplication.h"

#include <SDL_main.h>

#include <csignal>

namespace {

// A second launch of a learner's brings the running window forward and ends,
// rather than opening a second window over the first. A run that takes a
// screenshot and quits (a developer's aid, and the tests') neither defers to
// a running window nor answers later launches.
quillora::net::SingleInstance::Claim claimTheWindow(const quillora::sdl::WindowSettings& settings)
{
    if (!settings.screenshotPath.empty())
        return {};
    std::optional<std::filesystem::path> folder = quillora::net::SingleInstance::runtimeFolder();
    if (!folder)
        return {};
    return quillora::net::SingleInstance::claim(*folder);
}

}

int main(int, char**)
{
    // Under a file-size limit a write past it would end the app at once, with no
    // line in the log and a temporary file left behind; ignored, the write fails
    // with EFBIG, which the code that wrote says in the log before going on.
    std::signal(SIGXFSZ, SIG_IGN);
    auto settings = quillora::sdl::windowSettingsFromEnvironment();
    auto launch = claimTheWindow(settings);
    if (launch.anotherRuns)
        return 0;
    settings.firstPictures = { quillora::Startup::kSplashImage };
    settings.windowClass = std::string(quillora::buildSettings::appId);
    return quillora::sdl::runApplication(settings, [](quillora::Engine& engine) {
        auto app = std::make_shared<quillora::QuilloraApp>(engine);
        app->start();
        return std::static_pointer_cast<void>(app);
    }, std::move(launch.instance));
}
