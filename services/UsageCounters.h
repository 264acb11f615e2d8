#pragma once

#include <cstdint>

namespace quillora {

class AppPreferences;

// The counters behind the cross-promotion overlay, kept in AppPreferences:
// `session_count` counts practice and quiz starts since the overlay last
// showed, `other_apps_seen_count` how often it has shown, and `showOverlay` 1
// means the learner asked not to see it again. A write that fails is logged
// here; the app carries on with the counter as it was.

// Both counters stop here.
inline constexpr std::int64_t kStartsBeforeOverlay = 4;
inline constexpr std::int64_t kShowingsBeforeCheckBox = 4;

// On each entry to the flash cards or the quiz: absent becomes 0, below 4 goes
// up by one, 4 stays.
void countPracticeOrQuizStart(AppPreferences& preferences);

// Whether a settings screen entered now shows the overlay: not switched off and
// four starts counted.
bool isOverlayDue(const AppPreferences& preferences);

void setSessionCount(AppPreferences& preferences, std::int64_t count);

// Steps `other_apps_seen_count` (absent becomes 0, below 4 goes up by one, 4
// stays) and gives the new value.
std::int64_t setOtherAppsSeenCount(AppPreferences& preferences);

void setShowOverlay(AppPreferences& preferences, bool switchedOff);

}
