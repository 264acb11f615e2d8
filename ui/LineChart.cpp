/*
 * Turns a list of percentages into a finished chart when it is constructed. The plot is the area
 * left after the margins; the axis, its marks and the points are all placed from it. The points
 * are worked out before anything is drawn from them, as each line needs both its ends, and they
 * are kept so that pointAt can answer later.
 */
#include "ui/LineChart.h"

#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "ui/ChartSegment.h"
#include "ui/Palette.h"

#include <algorithm>
#include <string>

namespace quillora {

namespace {

constexpr float kMarkSize = 8;
constexpr float kAxisWidth = 1;
constexpr float kMarkGap = 3; // between a mark's right end and the axis

}

LineChart::LineChart(std::string name, Size size, std::span<const double> percents)
    : Group(std::move(name))
    , m_size(size)
{
    add<Rectangle>("paper", size, kChartPaper);
    // A size smaller than the margins gives an empty plot, not a negative one. A width of 200
    // leaves 200 - 28 - 7 = 165.
    const Box plot { kAxisRoom, kMargin, std::max(0.f, size.width - kAxisRoom - kMargin),
        std::max(0.f, size.height - 2 * kMargin) };

    auto& axis = add<Rectangle>("axis", Size { kAxisWidth, plot.height }, kChartAxis);
    axis.setPosition(plot.x - kAxisWidth, plot.y);
    // One axis width longer than the plot, so that it also closes the corner under the vertical
    // axis.
    auto& baseline = add<Rectangle>("baseline", Size { plot.width + kAxisWidth, kAxisWidth }, kChartAxis);
    baseline.setPosition(plot.x - kAxisWidth, plot.y + plot.height);
    const TextStyle markStyle { "AdobeHebrew-Bold", kMarkSize, 0, TextAlign::Right, kInk };
    auto& top = add<Text>("top", "100%", markStyle);
    top.setAnchor(1, 0.5f);
    top.setPosition(plot.x - kMarkGap, plot.y);
    auto& bottom = add<Text>("bottom", "0%", markStyle);
    bottom.setAnchor(1, 0.5f);
    bottom.setPosition(plot.x - kMarkGap, plot.y + plot.height);

    const std::size_t count = percents.size();
    // There is one gap fewer than there are points: four scores over 165 stand 55 apart. The test
    // also avoids dividing by zero for a single score.
    const float pitch = count > 1 ? plot.width / static_cast<float>(count - 1) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float share = static_cast<float>(std::clamp(percents[i], 0.0, 100.0) / 100.0);
        // y grows downwards, so the share is turned round: in a plot 100 high a score of 80 stands
        // 20 below the top.
        m_points.push_back({ plot.x + pitch * static_cast<float>(i), plot.y + plot.height * (1 - share) });
    }
    // The lines first, so the points stand over their ends.
    for (std::size_t i = 1; i < count; ++i)
        add<ChartSegment>("segment" + std::to_string(i), m_points[i - 1], m_points[i], kLineWidth, kChartLine);
    for (std::size_t i = 0; i < count; ++i) {
        auto& point = add<Rectangle>("point" + std::to_string(i + 1), Size { kPointSide, kPointSide }, kChartPoint);
        point.setAnchor(0.5f, 0.5f);
        point.setPosition(m_points[i].x, m_points[i].y);
    }
}

}
