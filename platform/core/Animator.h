#pragma once

#include "platform/core/Clock.h"
#include "platform/core/DisplayObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace quillora {

using AnimationId = std::uint64_t;

enum class Easing { Linear, OutQuad, InOutQuad };

// The values an animation moves an object to; those left empty stay as they are.
struct AnimationTarget {
    std::optional<float> x {};
    std::optional<float> y {};
    std::optional<float> xScale {};
    std::optional<float> yScale {};
    std::optional<float> alpha {};
};

// Moves position, scale and opacity of objects over time, on the engine's clock.
// An animation whose object is gone stops without calling its completion.
class Animator {
public:
    explicit Animator(const Clock& clock) : m_clock(clock) {}

    AnimationId animate(DisplayObject& object, AnimationTarget target, Millis duration,
        std::function<void()> onComplete = {}, Easing easing = Easing::OutQuad);
    void cancel(AnimationId id);
    // Cancels every animation of `group` and of what it holds, without completions.
    void cancelWithin(const DisplayObject& group);

    bool isRunning(AnimationId id) const { return m_running.contains(id); }
    std::size_t runningCount() const { return m_running.size(); }
    std::optional<Millis> nextEnd() const;

    // Moves every animation to `now` and completes those that have ended.
    void update(Millis now, const std::function<void()>& afterEachCompletion = {});

private:
    struct Animation {
        WeakRef<DisplayObject> object;
        AnimationTarget from;
        AnimationTarget to;
        Millis start = 0;
        Millis duration = 0;
        Easing easing = Easing::OutQuad;
        std::function<void()> onComplete;
    };

    const Clock& m_clock;
    std::map<AnimationId, Animation> m_running;
    AnimationId m_nextId = 1;
};

}
