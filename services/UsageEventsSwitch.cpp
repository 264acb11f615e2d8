#include "services/UsageEventsSwitch.h"

#include "data/AppPreferences.h"
#include "data/SettingsKeys.h"
#include "platform/core/Log.h"
#include "services/AnalyticsClient.h"

namespace quillora {

bool usageEventsKept(const AppPreferences& preferences)
{
    // Anything but a stored 0 keeps them: a damaged value must not silence
    // the switch's own state, which the side menu shows.
    return preferences.readInteger(settingsKey::keepUsageEvents, 0, 1) != 0;
}

void setUsageEventsKept(AppPreferences& preferences, AnalyticsClient& analytics, bool keep)
{
    if (!preferences.write(settingsKey::keepUsageEvents, keep ? 1 : 0)) {
        log::debug("usageEvents", "could not store keepUsageEvents");
        return;
    }
    if (!keep)
        (void)analytics.discardKept();
}

}
