#pragma once

#include "services/AppContext.h"

#include <string_view>

namespace quillora {

// The build settings as the shared services take them.

// The sharing addresses and the Twitter keys the build was given.
ShareSettings shareSettingsFromBuild();

// Everything the services need, for the platform the app runs on, with `sharing`
// in place of the build's own when a test points them elsewhere.
AppSettings appSettingsFromBuild(std::string_view platformName, ShareSettings sharing);

// The analytics key for the platform the app runs on.
std::string_view analyticsKeyFor(std::string_view platformName);

}
