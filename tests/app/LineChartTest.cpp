// The line chart of scores: its points and lines where the scores put them.

#include "platform/core/Rectangle.h"
#include "ui/ChartSegment.h"
#include "ui/LineChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillora {
namespace {

constexpr Size kSize { 228, 107 };
// The plot inside the chart's margins.
constexpr float kLeft = LineChart::kAxisRoom;
constexpr float kRight = kSize.width - LineChart::kMargin;
constexpr float kTop = LineChart::kMargin;
constexpr float kBottom = kSize.height - LineChart::kMargin;

// Looks only at the chart's direct children, and the first one with the name decides. The result
// is null both when no child has that name and when the one found is not a T.
template<typename T>
T* child(LineChart& chart, const std::string& name)
{
    for (const auto& object : chart.children()) {
        if (object->name() == name)
            return dynamic_cast<T*>(object.get());
    }
    return nullptr;
}

TEST(LineChart, StandsEachScoreEvenlyAcrossThePlotOldestAtTheLeft)
{
    const std::vector<double> scores { 0, 50, 100, 25, 150, -10 };
    LineChart chart("chart", kSize, scores);
    // A wrong count ends the test here, before the loop asks for a point the chart does not have.
    ASSERT_EQ(chart.pointCount(), scores.size());
    // Six scores leave five gaps, so the last point falls on kRight.
    const float pitch = (kRight - kLeft) / 5;
    // Y grows downward: 25 stands a quarter of the height above kBottom, while 150 and -10 are
    // held at the 100 and 0 edges.
    const float expectedY[] = { kBottom, (kTop + kBottom) / 2, kTop, kBottom - (kBottom - kTop) / 4, kTop, kBottom };
    for (std::size_t i = 0; i < scores.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(chart.pointAt(i).x, kLeft + pitch * static_cast<float>(i));
        EXPECT_FLOAT_EQ(chart.pointAt(i).y, expectedY[i]);
        // Child names count from 1 but pointAt from 0, so point1 is pointAt(0).
        auto* point = child<Rectangle>(chart, "point" + std::to_string(i + 1));
        ASSERT_NE(point, nullptr);
        EXPECT_FLOAT_EQ(point->x(), chart.pointAt(i).x);
        EXPECT_FLOAT_EQ(point->y(), chart.pointAt(i).y);
    }
    EXPECT_EQ(child<Rectangle>(chart, "point7"), nullptr);
}

TEST(LineChart, JoinsEachPointToTheNext)
{
    const std::vector<double> scores { 90, 40, 70 };
    LineChart chart("chart", kSize, scores);
    // Three scores give two segments: segment1 runs from 90 to 40, segment2 from 40 to 70.
    for (std::size_t i = 1; i < scores.size(); ++i) {
        auto* segment = child<ChartSegment>(chart, "segment" + std::to_string(i));
        ASSERT_NE(segment, nullptr) << i;
        EXPECT_EQ(segment->from(), chart.pointAt(i - 1));
        EXPECT_EQ(segment->to(), chart.pointAt(i));
    }
    EXPECT_EQ(child<ChartSegment>(chart, "segment3"), nullptr);
}

TEST(LineChart, ASingleScoreIsAPointAtTheLeftWithNoLine)
{
    const std::vector<double> scores { 75 };
    LineChart chart("chart", kSize, scores);
    ASSERT_EQ(chart.pointCount(), 1u);
    // One score leaves no gap to divide the width by, yet x must still be exactly kLeft.
    EXPECT_FLOAT_EQ(chart.pointAt(0).x, kLeft);
    EXPECT_EQ(child<ChartSegment>(chart, "segment1"), nullptr);
}

}
}
