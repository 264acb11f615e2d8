#pragma once

#include "platform/core/Geometry.h"

namespace quillora {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One step of one finger, in content units. `start` is where the finger came down.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    Point position;
    Point start;
};

// A touch that ended close to where it began.
struct TapEvent {
    Point position;
};

}
