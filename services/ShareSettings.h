#pragma once

#include "services/Twitter.h"

#include <string>

namespace quillora {

// The addresses and keys that sharing a result uses. The app takes them from
// the build settings; tests point them at peers of their own.
struct ShareSettings {
    // Fetched to test the network before a share.
    std::string connectivityProbeUrl;
    // Put at the end of the shared text.
    std::string shareLinkUrl;
    // The project's page, the link of the Facebook share.
    std::string creditsUrl;
    Twitter::Settings twitter;
};

}
