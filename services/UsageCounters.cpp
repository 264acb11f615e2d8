/*
 * Keeps small saturating counters in the preferences and decides from them whether the overlay is
 * due. Practice and quiz starts raise one counter through step(), which isOverlayDue() compares
 * with its ceiling. setSessionCount() can set that counter back, and the switch-off flag overrides
 * it.
 */
#include "services/UsageCounters.h"

#include "data/AppPreferences.h"
#include "data/SettingsKeys.h"
#include "platform/core/Log.h"

#include <limits>
#include <string>

namespace quillora {

namespace {

constexpr std::string_view logSource = "usageCounters";
constexpr std::int64_t kAnyCount = std::numeric_limits<std::int64_t>::max();

// Absent becomes 0, below `ceiling` goes up by one, the ceiling and above stay.
std::int64_t step(AppPreferences& preferences, std::string_view key, std::int64_t ceiling)
{
    const auto count = preferences.readInteger(key, 0, kAnyCount);
    // At the ceiling nothing is written, so later calls cost no store access beyond the read.
    if (count && *count >= ceiling)
        return *count;
    // From an absent count the calls give 0, 1, 2, 3, 4, so the fifth reaches a ceiling of 4.
    const std::int64_t next = count ? *count + 1 : 0;
    if (!preferences.write(key, next))
        log::debug(logSource, "could not store " + std::string(key));
    return next;
}

}

void countPracticeOrQuizStart(AppPreferences& preferences)
{
    step(preferences, settingsKey::session_count, kStartsBeforeOverlay);
}

bool isOverlayDue(const AppPreferences& preferences)
{
    const auto switchedOff = preferences.readInteger(settingsKey::showOverlay, 0, kAnyCount);
    const auto starts = preferences.readInteger(settingsKey::session_count, 0, kAnyCount);
    // An absent flag also differs from 1, so only a stored 1 switches the overlay off.
    return switchedOff != 1 && starts && *starts >= kStartsBeforeOverlay;
}

void setSessionCount(AppPreferences& preferences, std::int64_t count)
{
    if (!preferences.write(settingsKey::session_count, count))
        log::debug(logSource, "could not store session_count");
}

std::int64_t setOtherAppsSeenCount(AppPreferences& preferences)
{
    return step(preferences, settingsKey::other_apps_seen_count, kShowingsBeforeCheckBox);
}

void setShowOverlay(AppPreferences& preferences, bool switchedOff)
{
    if (!preferences.write(settingsKey::showOverlay, switchedOff ? 1 : 0))
        log::debug(logSource, "could not store showOverlay");
}

}
