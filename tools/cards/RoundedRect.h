#pragma once

#include <algorithm>
#include <cmath>

namespace quillora::cards {

// A rectangle with rounded corners, in pixels. Shapes are drawn from their
// signed distance, which gives smooth edges at every scale without a
// separate anti-aliasing pass.
struct RoundedRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double radius = 0;

    // Negative inside, positive outside, in pixels from the edge.
    double distance(double px, double py) const
    {
        double r = std::min({ radius, width / 2, height / 2 });
        double qx = std::abs(px - (x + width / 2)) - (width / 2 - r);
        double qy = std::abs(py - (y + height / 2)) - (height / 2 - r);
        double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - r;
    }

    RoundedRect inset(double by) const
    {
        return { x + by, y + by, width - 2 * by, height - 2 * by, std::max(radius - by, 0.0) };
    }
    RoundedRect moved(double dx, double dy) const { return { x + dx, y + dy, width, height, radius }; }
};

}
