#pragma once

#include "platform/core/Clock.h"

#include <algorithm>
#include <optional>

namespace quillora::sdl {

// What the window's loop knows when it is about to wait.
struct PacingState {
    Millis now = 0;
    // Something must be drawn: a change on the stage, an animation, a reply.
    bool frameNeeded = false;
    Millis lastFrameAt = 0;
    // The shortest time between two frames; 0 where presenting waits for the display.
    Millis frameInterval = 0;
    // The loop came to rest after the last frame, with nothing to draw: the
    // next frame answers a key, a touch or a timer, and the interval, which
    // paces frames drawn back to back, does not hold it back.
    bool restedSinceFrame = false;
    std::optional<Millis> nextTimerDue;
    // A developer's aid that must run at a set time (the screenshot).
    std::optional<Millis> deadline;
};

// How long the loop may sleep, waiting for an event, before its next turn;
// nothing means until an event comes. With nothing to draw and no timer the
// app sleeps, and costs no CPU.
inline std::optional<Millis> sleepBeforeNextTurn(const PacingState& state)
{
    std::optional<Millis> wakeAt;
    auto atLatest = [&](Millis at) { wakeAt = wakeAt ? std::min(*wakeAt, at) : at; };
    if (state.frameNeeded)
        atLatest(state.restedSinceFrame ? state.now : state.lastFrameAt + state.frameInterval);
    if (state.nextTimerDue)
        atLatest(*state.nextTimerDue);
    if (state.deadline)
        atLatest(*state.deadline);
    if (!wakeAt)
        return std::nullopt;
    return std::max<Millis>(*wakeAt - state.now, 0);
}

// Whether the frame that is needed is to be drawn on this turn.
inline bool frameDue(const PacingState& state)
{
    return state.frameNeeded && (state.restedSinceFrame || state.now >= state.lastFrameAt + state.frameInterval);
}

}
