#include "platform/core/Engine.h"

#include <algorithm>

namespace quillora {

Engine::Engine(const PlatformServices& services, Size contentSize)
    : m_services(services)
    , m_scheduler(m_time)
    , m_animator(m_time)
    , m_stage(std::make_unique<Stage>(contentSize, services.assets))
{
    m_time.set(services.clock.now());
    m_scenesLayer = &m_stage->add<Group>("scenes");
    m_overlayLayer = &m_stage->add<Group>("overlay");
    m_scenes = std::make_unique<SceneManager>(*this, *m_scenesLayer);
}

Engine::~Engine()
{
    m_scenes.reset();
    m_stage.reset();
}

void Engine::touch(TouchPhase phase, int id, Point position)
{
    m_stage->setInputBlocked(m_scenes->isTransitioning());
    m_stage->touch(phase, id, position);
    releaseDropped();
}

void Engine::key(const KeyEvent& event)
{
    if (!m_scenes->isTransitioning())
        m_scenes->key(event);
    releaseDropped();
}

void Engine::update()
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

void Engine::draw(Canvas& canvas) const
{
    m_stage->draw(canvas, Transform {}, 1);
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
    m_scenes->releaseDropped();
    m_stage->flushDeleted();
}

}
