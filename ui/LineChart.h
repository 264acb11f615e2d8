#pragma once

#include "platform/core/Group.h"

#include <span>
#include <vector>

namespace quillora {

class Rectangle;

// A line chart of scores in percent, drawn in the app: on a paper box
// ("paper") a vertical axis with its marks "100%" and "0%" ("top", "bottom")
// and a baseline, then one point for each score ("point1" the first, oldest,
// at the left; small squares), each joined to the next by a line ("segment1"
// from point 1 to point 2). The points stand evenly across the plot, the first
// at its left edge and the last at its right; a single score stands at the
// left. A score outside 0 to 100 is drawn at the nearer end.
class LineChart final : public Group {
public:
    LineChart(std::string name, Size size, std::span<const double> percents);

    Size size() const override { return m_size; }
    // Where score `index` (from 0) stands, in the chart's own coordinates.
    Point pointAt(std::size_t index) const { return m_points.at(index); }
    std::size_t pointCount() const { return m_points.size(); }

    static constexpr float kPointSide = 4;
    static constexpr float kLineWidth = 1.5f;
    // The room left of the axis for its marks, and the plot's other margins.
    static constexpr float kAxisRoom = 28;
    static constexpr float kMargin = 7;

private:
    Size m_size;
    std::vector<Point> m_points;
};

}
