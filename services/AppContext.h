#pragma once

#include "data/AppPreferences.h"
#include "data/ContentDatabase.h"
#include "data/ProgressStore.h"
#include "data/SettingsStore.h"
#include "platform/core/Folder.h"
#include "platform/core/PatientWriter.h"
#include "services/AnalyticsClient.h"
#include "services/AppLinks.h"
#include "services/FlurryHelper.h"
#include "services/ShareSettings.h"
#include "services/Twitter.h"

#include <string>

namespace quillora {

class Engine;
class WaitingNotice;

// What the build fixes for the services every screen shares.
struct AppSettings {
    // The analytics key of the platform the app runs on.
    std::string analyticsApiKey;
    AppLinks links;
    ShareSettings sharing;
};

// What the screens share besides the engine: the two stores, the learner's
// progress, the content database, the analytics client and the reporting helper, the Twitter client
// with what sharing needs, and the pages the app opens. Made once by the app
// and handed to every screen; screens never reach into each other.
struct AppContext {
    // `twitterWait` is what the learner sees while a Twitter sign-in waits in
    // the browser; it outlives the context.
    AppContext(Engine& engine, AppSettings settings, WaitingNotice& twitterWait);

    Engine& engine;
    DiskFolder documents;
    SettingsStore settings;
    AppPreferences preferences;
    // Every answer of every quiz and each card's memory state.
    ProgressStore progress;
    ContentDatabase content;
    AnalyticsClient analytics;
    const std::string analyticsApiKey;
    FlurryHelper flurry;
    const AppLinks links;
    const ShareSettings sharing;
    // Signed in at most once a run, for every result shared on Twitter.
    Twitter twitter;
    // The quizzes' results on their way into the statistics, which may have
    // to wait for another copy of the app. Last, so that it stops first.
    PatientWriter statistics;
};

}
