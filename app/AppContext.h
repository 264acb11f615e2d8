#pragma once

#include "data/AppPreferences.h"
#include "data/ContentDatabase.h"
#include "app/ShareSettings.h"
#include "data/SettingsStore.h"
#include "platform/core/Folder.h"
#include "services/AnalyticsClient.h"
#include "services/FlurryHelper.h"
#include "services/Twitter.h"

#include <string_view>

namespace quillora {

class Engine;

// What the screens share besides the engine: the two stores, the content
// database, the analytics client and the reporting helper, and the Twitter
// client with what sharing needs. Made once by the app
// and handed to every screen; screens never reach into each other.
struct AppContext {
    AppContext(Engine& engine, ShareSettings sharing);

    // The analytics key for the platform the app runs on.
    static std::string_view analyticsKeyFor(std::string_view platformName);

    Engine& engine;
    DiskFolder documents;
    SettingsStore settings;
    AppPreferences preferences;
    ContentDatabase content;
    AnalyticsClient analytics;
    FlurryHelper flurry;
    ShareSettings sharing;
    // Signed in at most once a run, for every result shared on Twitter.
    Twitter twitter;
};

}
