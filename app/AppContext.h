#pragma once

#include "data/AppPreferences.h"
#include "data/ContentDatabase.h"
#include "data/SettingsStore.h"
#include "platform/core/Folder.h"
#include "services/AnalyticsClient.h"
#include "services/FlurryHelper.h"

#include <string_view>

namespace quillora {

class Engine;

// What the screens share besides the engine: the two stores, the content
// database, the analytics client and the reporting helper. Made once by the app
// and handed to every screen; screens never reach into each other.
struct AppContext {
    explicit AppContext(Engine& engine);

    // The analytics key for the platform the app runs on.
    static std::string_view analyticsKeyFor(std::string_view platformName);

    Engine& engine;
    DiskFolder documents;
    SettingsStore settings;
    AppPreferences preferences;
    ContentDatabase content;
    AnalyticsClient analytics;
    FlurryHelper flurry;
};

}
