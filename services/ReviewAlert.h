#pragma once

namespace quillora {

struct AppContext;
class AppPreferences;

// The store-rating alert of the home screen: every entry to the home screen
// counts, and on the tenth the app asks once for a rating, until the learner
// has rated it or declined.

// Counts one entry to the home screen while the learner has not answered for good.
void incrementSessions(AppPreferences& preferences);

// Raises the alert when the count is exactly 10 and no final answer is stored.
// An alert that the platform could not show leaves the count at 9, so the next
// entry raises it again.
void showAppReviewPopup(AppContext& app);

}
