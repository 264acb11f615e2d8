/*
 * Moves objects from the values they had when animate() was called to their targets. Each update()
 * works out positions afresh from the time passed since the start, so uneven steps add up no
 * error. Completions run in a second pass over collected ids, because they may change the map that
 * the first pass walks.
 */
#include "platform/core/Animator.h"

#include "platform/core/Group.h"

#include <algorithm>
#include <vector>

namespace quillora {

namespace {

// Both halves of InOutQuad meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float ease(Easing easing, float t)
{
    switch (easing) {
    case Easing::Linear:
        return t;
    case Easing::OutQuad:
        return t * (2 - t);
    case Easing::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

float mix(float from, float to, float t) { return from + (to - from) * t; }

// Reads a `from` value only where `to` has one; animate() fills in all five, so none of those
// reads meets an empty optional.
void apply(DisplayObject& object, const AnimationTarget& from, const AnimationTarget& to, float t)
{
    if (to.x)
        object.setX(mix(*from.x, *to.x, t));
    if (to.y)
        object.setY(mix(*from.y, *to.y, t));
    if (to.xScale)
        object.setXScale(mix(*from.xScale, *to.xScale, t));
    if (to.yScale)
        object.setYScale(mix(*from.yScale, *to.yScale, t));
    if (to.alpha)
        object.setAlpha(mix(*from.alpha, *to.alpha, t));
}

}

AnimationId Animator::animate(DisplayObject& object, AnimationTarget target, Millis duration,
    std::function<void()> onComplete, Easing easing)
{
    AnimationTarget from { object.x(), object.y(), object.xScale(), object.yScale(), object.alpha() };
    AnimationId id = m_nextId++;
    // A negative duration becomes 0 and ends at the next update(). Earlier animations of the same
    // object keep running; where two set the same value, the higher id is applied last and wins.
    m_running.emplace(id, Animation { object.weak(), from, target, m_clock.now(), std::max<Millis>(duration, 0), easing, std::move(onComplete) });
    return id;
}

void Animator::cancel(AnimationId id)
{
    m_running.erase(id);
}

void Animator::cancelWithin(const DisplayObject& group)
{
    // The walk starts at the animated object itself, so the group's own animations go too. An
    // entry whose object is gone matches nothing and stays until update() drops it.
    std::erase_if(m_running, [&](const auto& entry) {
        for (const DisplayObject* object = entry.second.object.get(); object; object = object->parent()) {
            if (object == &group)
                return true;
        }
        return false;
    });
}

std::optional<Millis> Animator::nextEnd() const
{
    std::optional<Millis> next;
    for (const auto& [id, animation] : m_running) {
        Millis end = animation.start + animation.duration;
        if (!next || end < *next)
            next = end;
    }
    return next;
}

void Animator::update(Millis now, const std::function<void()>& afterEachCompletion)
{
    std::vector<AnimationId> ended;
    for (auto& [id, animation] : m_running) {
        DisplayObject* object = animation.object.get();
        if (!object) {
            ended.push_back(id);
            continue;
        }
        Millis elapsed = now - animation.start;
        // Zero duration skips the division. Otherwise 50 ms of 200 gives t = 0.25, which OutQuad
        // turns into 0.4375.
        float t = animation.duration == 0 ? 1.f : std::clamp(static_cast<float>(elapsed) / static_cast<float>(animation.duration), 0.f, 1.f);
        apply(*object, animation.from, animation.to, t >= 1 ? 1.f : ease(animation.easing, t));
        if (t >= 1)
            ended.push_back(id);
    }
    // Completions run after every animation has moved, in the order they were
    // started; a completion may start or cancel animations.
    for (AnimationId id : ended) {
        // An earlier completion in this loop may have cancelled this one.
        auto it = m_running.find(id);
        if (it == m_running.end())
            continue;
        bool objectAlive = static_cast<bool>(it->second.object);
        auto onComplete = std::move(it->second.onComplete);
        // Erased before the callback runs, so the callback sees its own id as no longer running
        // and may cancel it without destroying the function being executed.
        m_running.erase(it);
        if (objectAlive && onComplete) {
            onComplete();
            if (afterEachCompletion)
                afterEachCompletion();
        }
    }
}

}
