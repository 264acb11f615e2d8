#include "platform/core/Engine.h"

#include "platform/core/BrowserFacebook.h"

#include <algorithm>

namespace quillora {

Engine::Engine(const PlatformServices& services, Size contentSize)
    : m_services(services)
    , m_scheduler(m_time)
    , m_animator(m_time)
    , m_replies(std::make_shared<ReplyQueue>())
    , m_work(m_replies)
    , m_stage(std::make_unique<Stage>(contentSize, services.assets))
{
    m_time.set(services.clock.now());
    m_scenesLayer = &m_stage->add<Group>("scenes");
    m_overlayLayer = &m_stage->add<Group>("overlay");
    m_alerts = std::make_unique<InAppDialogs>(*m_stage, m_stage->add<Group>("alerts"));
    m_alerts->onChange = [this] { m_touchesToLetGo.insert(m_heldTouches.begin(), m_heldTouches.end()); };
    m_scenes = std::make_unique<SceneManager>(*this, *m_scenesLayer);
    if (!services.facebook)
        m_browserFacebook = std::make_unique<BrowserFacebook>(services.urls, m_replies);
}

Engine::~Engine()
{
    // A worker that replies from now on wakes nothing.
    m_replies->setWakeHandler({});
    m_scenes.reset();
    m_alerts.reset();
    m_stage.reset();
}

void Engine::touch(TouchPhase phase, int id, Point position)
{
    // The backend may have slept since the last update: what is due fires
    // first, and what the touch starts counts from now.
    advanceTime();
    // An alert covers the screens, so it answers even while they move.
    m_stage->setInputBlocked(m_scenes->isTransitioning() && !m_alerts->isShowing());
    if (!m_touchesToLetGo.empty())
        letGoOfTouches();
    trackHeldTouch(phase, id, position);
    m_stage->touch(phase, id, position);
    releaseDropped();
}

void Engine::key(const KeyEvent& event)
{
    advanceTime();
    if (m_alerts->key(event)) {
        releaseDropped();
        return;
    }
    if (!m_scenes->isTransitioning())
        m_scenes->key(event);
    releaseDropped();
}

void Engine::appEnding()
{
    // A second close (the system's quit after the window's) finds nothing more to keep.
    if (m_ending)
        return;
    m_ending = true;
    m_scenes->appEnding();
    releaseDropped();
}

void Engine::update()
{
    advanceTime();
    deliverReplies();
}

void Engine::advanceTime()
{
    Millis target = m_services.clock.now();
    auto afterEach = [this] { releaseDropped(); };
    // Each step stops at the next timer or animation end, so a timer started by
    // a callback counts from the moment that callback ran.
    while (m_time.now() < target) {
        Millis now = m_time.now();
        Millis step = std::min(target, now + kFrame);
        if (auto due = m_scheduler.nextDue(); due && *due > now)
            step = std::min(step, *due);
        if (auto end = m_animator.nextEnd(); end && *end > now)
            step = std::min(step, *end);
        m_time.set(step);
        m_scheduler.fireDue(step, afterEach);
        m_animator.update(step, afterEach);
    }
    m_scheduler.fireDue(m_time.now(), afterEach);
    m_animator.update(m_time.now(), afterEach);
    releaseDropped();
}

void Engine::deliverReplies()
{
    m_replies->deliver([this] { releaseDropped(); });
}

void Engine::draw(Canvas& canvas) const
{
    m_stage->draw(canvas, Transform {}, 1);
}

void Engine::trackHeldTouch(TouchPhase phase, int id, Point position)
{
    switch (phase) {
    case TouchPhase::Began:
        m_heldTouches[id] = position;
        break;
    case TouchPhase::Moved:
        if (auto held = m_heldTouches.find(id); held != m_heldTouches.end())
            held->second = position;
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        m_heldTouches.erase(id);
        break;
    }
}

void Engine::letGoOfTouches()
{
    // A finger that was down when an alert came or went lets go of what it held,
    // so nothing acts on a lift that began elsewhere; its later steps are ignored.
    auto letGo = std::move(m_touchesToLetGo);
    m_touchesToLetGo.clear();
    for (const auto& [id, position] : letGo) {
        m_heldTouches.erase(id);
        m_stage->touch(TouchPhase::Cancelled, id, position);
    }
}

bool Engine::needsFrame() const
{
    return m_stage->hasChanges() || m_animator.runningCount() > 0 || repliesWaiting();
}

void Engine::afterNextPresent(std::function<void()> work)
{
    m_afterPresent.push_back(std::move(work));
}

void Engine::framePresented()
{
    m_stage->clearChanges();
    if (m_afterPresent.empty())
        return;
    auto due = std::move(m_afterPresent);
    m_afterPresent.clear();
    for (auto& work : due) {
        work();
        releaseDropped();
    }
}

void Engine::catchUpWithClock()
{
    m_time.set(std::max(m_time.now(), m_services.clock.now()));
}

void Engine::releaseDropped()
{
    if (!m_touchesToLetGo.empty())
        letGoOfTouches();
    m_scenes->releaseDropped();
    m_stage->flushDeleted();
}

}
