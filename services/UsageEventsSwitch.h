#pragma once

namespace quillora {

class AnalyticsClient;
class AppPreferences;

// The learner's switch for the keeping of usage events, stored in
// AppPreferences as `keepUsageEvents`: 0 is off; 1, or nothing stored yet, is
// on. The analytics client asks it before each event, so the choice holds from
// the next event on, the launch event of later runs included.

bool usageEventsKept(const AppPreferences& preferences);

// Stores the choice. Turning the keeping off also removes what was kept, so
// that off means nothing of the learner's use is left on disk. A write that
// fails is logged here; the switch then stays as it was.
void setUsageEventsKept(AppPreferences& preferences, AnalyticsClient& analytics, bool keep);

}
