#include "services/ReviewAlert.h"

#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AppContext.h"

#include <cstdint>
#include <limits>
#include <string>

namespace quillora {

namespace {

constexpr std::int64_t kEntriesBeforeAlert = 10;
// The count runs from 1 up; the top leaves room for the next increment.
constexpr std::int64_t kLeastCount = 1;
constexpr std::int64_t kMostCount = std::numeric_limits<std::int64_t>::max() - 1;
constexpr const char* kRemindLater = "Remind me later";
constexpr const char* kRateNow = "Rate Now";
constexpr const char* kNoThanks = "No Thanks!";

void store(AppPreferences& preferences, std::string_view key, const StoreValue& value)
{
    if (!preferences.write(key, value))
        log::debug("reviewAlert", "could not store " + std::string(key));
}

// The answer may come after the home screen has gone; it touches only the
// preferences and the browser, which outlive every screen.
void answerReview(AppContext& app, AlertAnswer answer)
{
    switch (answer.outcome) {
    case AlertAnswer::Outcome::Pressed:
        break;
    case AlertAnswer::Outcome::Dismissed:
        // Dismissed without a button: nothing is stored.
        return;
    case AlertAnswer::Outcome::NotShown:
        // The learner never saw it, so this visit does not count: the next entry
        // makes the count 10 again and raises it once more.
        log::debug("reviewAlert", "the alert could not be shown; the count goes back to 9 so it comes on the next entry");
        store(app.preferences, settingsKey::session_count_for_review, static_cast<long long>(kEntriesBeforeAlert) - 1);
        return;
    }
    switch (answer.button) {
    case 0:
        store(app.preferences, settingsKey::session_count_for_review, 1);
        break;
    case 1:
        app.engine.urls().openUrl(app.links.reviewPage(app.engine.device()));
        store(app.preferences, settingsKey::hasReviewed, "yes");
        break;
    case 2:
        store(app.preferences, settingsKey::hasReviewed, "not interested");
        break;
    default:
        log::debug("reviewAlert", "no button " + std::to_string(answer.button) + "; nothing stored");
        break;
    }
}

}

void incrementSessions(AppPreferences& preferences)
{
    if (preferences.read(settingsKey::hasReviewed))
        return;
    // An unreadable count starts again at 1, as an absent one does.
    auto count = preferences.readInteger(settingsKey::session_count_for_review, kLeastCount, kMostCount);
    store(preferences, settingsKey::session_count_for_review, count ? *count + 1 : kLeastCount);
}

void showAppReviewPopup(AppContext& app)
{
    if (app.preferences.read(settingsKey::hasReviewed))
        return;
    if (app.preferences.readInteger(settingsKey::session_count_for_review, kLeastCount, kMostCount) != kEntriesBeforeAlert)
        return;
    Alert alert { "Rate Quillora", "If you enjoy using Quillora, would you mind taking a moment to rate it?", { kRemindLater, kRateNow, kNoThanks } };
    app.engine.dialogs().showAlert(std::move(alert), [&app](AlertAnswer answer) { answerReview(app, answer); });
}

}
