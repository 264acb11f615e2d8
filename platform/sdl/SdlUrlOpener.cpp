#include "platform/sdl/SdlUrlOpener.h"

#include "platform/core/Log.h"
#include "platform/core/WebAddress.h"

#include <SDL.h>

namespace quillora::sdl {

bool SdlUrlOpener::openUrl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    // A query may hold a token, a mail's body may hold anything: the log names
    // the address only up to its query.
    auto address = WebAddress::parse(url);
    std::string shown = address ? address->withoutQuery() : url.substr(0, url.find_first_of(":?"));
    log::debug("urls", "cannot open \"" + shown + "\": " + SDL_GetError());
    return false;
}

}
