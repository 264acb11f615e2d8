#pragma once

#include "platform/core/Animator.h"
#include "platform/core/AudioPlayer.h"
#include "platform/core/Canvas.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceInfo.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FacebookClient.h"
#include "platform/core/HttpClient.h"
#include "platform/core/Folder.h"
#include "platform/core/InAppDialogs.h"
#include "platform/core/KeyEvent.h"
#include "platform/core/PendingWork.h"
#include "platform/core/Random.h"
#include "platform/core/ReplyQueue.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Stage.h"
#include "platform/core/WallClock.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quillora {

// What the engine is given by the platform it runs on: the real SDL backend in
// the app, recording stand-ins in tests.
struct PlatformServices {
    Clock& clock;
    // The date, for what is kept with one; never for timers.
    const WallClock& wallClock;
    Assets& assets;
    AudioPlayer& audio;
    UrlOpener& urls;
    // Requests off the interface thread; the replies come back through jobs.
    HttpClient& http;
    Random& random;
    const Folder& resources;
    std::filesystem::path documents;
    DeviceInfo device;
    // The platform's native alerts; without them the engine draws its own.
    Dialogs* nativeDialogs = nullptr;
    // The platform's Facebook client; without one, Facebook's pages in the browser.
    FacebookClient* facebook = nullptr;
};

// Ties the display tree, the screens, timers and animation to one clock and
// one thread. The backend feeds it input and frames; the app reaches the
// platform's services through it.
class Engine {
public:
    Engine(const PlatformServices& services, Size contentSize);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Stage& stage() { return *m_stage; }
    // Above every screen: the start-up splash and what must outlive a screen change.
    Group& overlayLayer() { return *m_overlayLayer; }
    Scheduler& scheduler() { return m_scheduler; }
    Animator& animator() { return m_animator; }
    SceneManager& scenes() { return *m_scenes; }

    // The engine's own time: the clock's, as far as the engine has stepped.
    const Clock& clock() const { return m_time; }
    // The date and time in UTC, from the platform.
    const WallClock& wallClock() const { return m_services.wallClock; }
    Size contentSize() const { return m_stage->contentSize(); }
    AudioPlayer& audio() { return m_services.audio; }
    // Alerts: the platform's native ones when it has them, else drawn in the
    // app over everything, in the layer "alerts".
    Dialogs& dialogs() { return m_services.nativeDialogs ? *m_services.nativeDialogs : *m_alerts; }
    // The colours of the alerts drawn in the app; a native alert has its own.
    void setAlertLook(const AlertLook& look) { m_alerts->setLook(look); }
    UrlOpener& urls() { return m_services.urls; }
    HttpClient& http() { return m_services.http; }
    FacebookClient& facebook() { return m_services.facebook ? *m_services.facebook : *m_browserFacebook; }
    Random& random() { return m_services.random; }
    const Folder& resources() const { return m_services.resources; }
    const std::filesystem::path& documents() const { return m_services.documents; }
    const DeviceInfo& device() const { return m_services.device; }

    // Work that waits: every job in flight, and the queue that brings replies
    // made on other threads to this one. post() on it is safe from any thread.
    PendingWork& pendingWork() { return m_work; }
    ReplyQueue& replies() { return *m_replies; }
    // Runs on the posting thread after every post, so a backend that sleeps
    // until its next event can be woken.
    void setWakeHandler(std::function<void()> wake) { m_replies->setWakeHandler(std::move(wake)); }

    // Input from the backend, in content units. While an in-app alert is up it
    // takes every touch and every key. Each first brings the engine's time up
    // to the clock's (advanceTime()), so what input starts counts from now.
    void touch(TouchPhase phase, int id, Point position);
    void key(const KeyEvent& event);

    // The backend calls this once, when the app is about to end (the window was
    // closed, or the system asked the app to quit): the shown screen hears of
    // it and keeps what it keeps on its own way out. The backend runs nothing
    // of the app after it but taking it down.
    void appEnding();

    // One turn of the loop: advanceTime(), then deliverReplies().
    void update();
    // Fires every timer and moves every animation up to the clock's time, in
    // steps no longer than one frame, so that a long stall still plays out in order.
    void advanceTime();
    // Runs the replies posted so far, in order, each followed by releaseDropped().
    void deliverReplies();
    void draw(Canvas& canvas) const;

    // Whether the next frame must be drawn: something on the stage changed, an
    // animation runs, or replies wait to be delivered. With none of these the
    // backend draws nothing and sleeps until input or the next timer.
    bool needsFrame() const;
    // When, on the engine's clock, the next timer falls due; nothing when none is pending.
    std::optional<Millis> nextTimerDue() const { return m_scheduler.nextDue(); }

    // Runs `work` once the next frame is on screen, so that slow work (the
    // first copy of a large file) waits until the learner sees something.
    void afterNextPresent(std::function<void()> work);
    // The backend calls this right after it has shown a frame (after
    // SDL_RenderPresent in the window; the headless driver after each step it
    // takes). It forgets the changes just drawn and runs the work that waited
    // for this frame; work queued meanwhile waits for the next one.
    void framePresented();
    // Brings the engine's time up to the clock's after work that held the
    // thread, so a timer started next counts from now. Timers that fell due
    // meanwhile fire at the next update.
    void catchUpWithClock();

    // Releases what handlers dropped; runs after every handler.
    void releaseDropped();

    static constexpr Millis kFrame = 16;

private:
    void trackHeldTouch(TouchPhase phase, int id, Point position);
    void letGoOfTouches();
    // Replies posted to the interface thread that have not been delivered yet;
    // while there are any the next frame is needed.
    bool repliesWaiting() const { return m_replies->size() > 0; }

    PlatformServices m_services;
    VirtualClock m_time;
    Scheduler m_scheduler;
    Animator m_animator;
    // Shared with the workers' jobs, which may post after the engine is gone.
    std::shared_ptr<ReplyQueue> m_replies;
    PendingWork m_work;
    std::unique_ptr<Stage> m_stage;
    Group* m_scenesLayer = nullptr;
    Group* m_overlayLayer = nullptr;
    std::unique_ptr<InAppDialogs> m_alerts;
    std::unique_ptr<FacebookClient> m_browserFacebook;
    std::unique_ptr<SceneManager> m_scenes;
    // Fingers that are down, and those that were down when an alert came or
    // went, which let go of what they held once the handler has returned.
    std::map<int, Point> m_heldTouches;
    std::map<int, Point> m_touchesToLetGo;
    std::vector<std::function<void()>> m_afterPresent;
    bool m_ending = false;
};

}
