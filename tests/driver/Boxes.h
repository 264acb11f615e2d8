#pragma once

#include "platform/core/Geometry.h"

#include <string>

namespace quillora::testing {

// Layout checks on boxes in content units, as the driver's bounds() gives them.

// Whether the two boxes share more than an edge.
inline bool overlap(const Box& a, const Box& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether `inner` lies inside `outer`; `slack` forgives the rounding of sums
// of fractions, so a box flush with an edge counts as inside.
inline bool inside(const Box& inner, const Box& outer, float slack = 0.01f)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack
        && inner.y + inner.height <= outer.y + outer.height + slack;
}

// "(x, y) w x h", for failure messages.
inline std::string describe(const Box& box)
{
    return "(" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") " + std::to_string(box.width) + " x "
        + std::to_string(box.height);
}

}
