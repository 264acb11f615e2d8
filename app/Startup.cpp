#include "app/Startup.h"

#include "data/FileUtil.h"
#include "data/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "quiz/PendingResults.h"
#include "quiz/ResultCount.h"
#include "scenes/hebrewHomeScene.h"
#include "services/AppContext.h"

#include <string>

namespace quillora {

Startup::Startup(AppContext& app)
    : m_app(app)
    , m_timers(app.engine.scheduler())
    , m_alive(std::make_shared<int>(0))
{
}

void Startup::run()
{
    Engine& engine = m_app.engine;
    m_app.analytics.start(m_app.analyticsApiKey, AnalyticsClient::kCrashReporting);

    // On a desktop there is no status bar to hide: the window holds nothing but the content.
    Size area = engine.contentSize();
    // The splash belongs to no screen: it sits above them until the home screen is in.
    m_splash = &engine.overlayLayer().add<Image>("splash", kSplashImage, area);
    m_splash->setAnchor(0.5f, 0.5f);
    m_splash->setPosition(area.width / 2, area.height / 2);
    m_splash->setExtendsToWindow(true);

    // The rest waits until the splash is on screen, the launch event included:
    // the first event of a run reads the whole outbox to check it, and a first
    // copy of a large database would otherwise hold a black window for as long
    // as it takes. The order stays splash, launch event, copy.
    std::weak_ptr<void> alive = m_alive;
    engine.afterNextPresent([this, alive] {
        if (alive.lock())
            afterSplashShown();
    });
}

void Startup::afterSplashShown()
{
    Engine& engine = m_app.engine;
    log::debug("startup", "splash shown at " + std::to_string(engine.clock().now()) + " ms");
    // The home screen's pictures decode while the splash waits.
    std::vector<PictureAhead> home = HebrewHomeScene::pictures(engine);
    engine.stage().assets().prefetch(home);
    (void)m_app.analytics.logEvent(kLaunchEvent);
    // The copy runs to its end before the timer starts; its result only goes to the log.
    removeStaleCopies(ContentDatabase::fileName, m_app.documents);
    WorkingCopyResult copy = m_app.content.prepareWorkingCopy();
    log::debug("startup", std::string("content database: ") + std::string(toString(copy)));
    m_shippedDamaged = copy == WorkingCopyResult::ShippedDamaged;
    countWaitingResults();

    // The splash stays its full time after the copy, however long the copy took.
    engine.catchUpWithClock();
    m_timers.after(kSplashTime, [this] { finish(); });
    writeFirstRunDefaults();
}

// Results that waited for a busy working copy when the app last ended are
// counted now, off this thread; each is counted once, by its number, even if
// the last run had counted it and ended before it could say so.
void Startup::countWaitingResults()
{
    const std::filesystem::path workingCopy = m_app.content.workingCopyPath();
    if (workingCopy.empty())
        return;
    for (const PendingResult& result : PendingResults(m_app.documents.path()).all()) {
        log::debug("startup", "counting the result of quiz " + std::to_string(result.number) + ", which waited for the statistics");
        m_app.statistics.post(ResultCount::write(workingCopy, m_app.documents.path(), result, {}));
    }
}

void Startup::writeFirstRunDefaults()
{
    // A learner's stored choices survive every launch: only absent keys are written.
    auto preferenceDefault = [this](std::string_view key, int value) {
        if (!m_app.preferences.read(key) && !m_app.preferences.write(key, value))
            log::debug("startup", "could not write the default of " + std::string(key));
    };
    preferenceDefault(settingsKey::selectedSoundButton, 0);
    preferenceDefault(settingsKey::session_count, 0);
    preferenceDefault(settingsKey::showOverlay, 0);
    if (!m_app.settings.read(settingsKey::isMuted) && !m_app.settings.save(settingsKey::isMuted, 1))
        log::debug("startup", "could not write the default of isMuted");
}

void Startup::finish()
{
    if (m_splash) {
        m_splash->removeSelf();
        m_splash = nullptr;
    }
    m_app.engine.scenes().gotoScene("hebrewHomeScene");
    log::debug("startup", "home screen in at " + std::to_string(m_app.engine.clock().now()) + " ms");
    if (m_shippedDamaged)
        tellOfDamagedFiles();
}

void Startup::tellOfDamagedFiles()
{
    // Once per launch: the alert says all there is to do, and nothing depends on the answer.
    Alert alert{kDamagedFilesTitle, kDamagedFilesMessage, {kDamagedFilesButton}};
    m_app.engine.dialogs().showAlert(std::move(alert), [](AlertAnswer answer) {
        if (answer.outcome == AlertAnswer::Outcome::NotShown)
            log::debug("startup", "the alert about the damaged files could not be shown");
    });
}

}
