#pragma once

#include "platform/core/Dialogs.h"

namespace quillora::sdl {

// Opens addresses in the system's browser or mail program.
class SdlUrlOpener final : public UrlOpener {
public:
    bool openUrl(const std::string& url) override;
};

}
