#pragma once

#include "platform/core/Dialogs.h"

#include <string>

namespace quillora::sdl {

// Opens addresses in the system's browser or mail program.
//
// On a Linux desktop SDL hands the address to xdg-open and reports success as
// soon as xdg-open has started, whether or not anything takes the address; so
// before a mail address is handed over, the desktop is asked whether a mail
// program is set up at all, and without one the address counts as not opened.
class SdlUrlOpener final : public UrlOpener {
public:
    bool openUrl(const std::string& url) override;
};

}
