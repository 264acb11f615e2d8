// The review alert is drawn by the engine in the look the app hands it, so it
// looks like the app's own popups: read here off the pixels of the screen.
#include "data/SettingsKeys.h"
#include "platform/core/Text.h"
#include "platform/core/TextButton.h"
#include "platform/sdl/SdlMedia.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

struct Shape {
    int width;
    int height;
    std::string model;
};

const std::vector<Shape> kShapes {
    { 1136, 640, "Desktop" }, { 1024, 768, "iPad" }, { 800, 600, "Desktop" }, { 1600, 600, "Desktop" }, { 1920, 1080, "Desktop" },
};

int distance(Color a, Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Each line of a text on screen: how many words it has, told apart by the
// blank columns between them (a gap wider than a fifth of the type's size is a
// space), and how wide its ink runs, in pixels.
struct DrawnLine {
    int words = 0;
    int width = 0;
};

std::vector<DrawnLine> drawnLines(const Snapshot& shot, const Box& box, const TextStyle& style, float lineHeight, Color paper)
{
    // Lines stand an advance apart; the last one is as tall as one set alone.
    float advance = style.size * sdl::SdlMedia::kLineHeight;
    auto lines = static_cast<int>(std::lround((box.height - lineHeight) / advance)) + 1;
    float scale = shot.viewport.scale;
    int left = static_cast<int>(shot.viewport.offsetX + box.x * scale);
    int right = static_cast<int>(shot.viewport.offsetX + (box.x + box.width) * scale);
    auto space = static_cast<int>(style.size * scale / 5);
    std::vector<DrawnLine> drawn;
    for (int line = 0; line < lines; ++line) {
        // The middle of the line, clear of the descenders above and the accents below.
        int top = static_cast<int>(shot.viewport.offsetY + (box.y + (static_cast<float>(line) + 0.25f) * advance) * scale);
        int bottom = static_cast<int>(shot.viewport.offsetY + (box.y + (static_cast<float>(line) + 0.85f) * advance) * scale);
        DrawnLine found;
        int first = -1;
        int blank = space;
        for (int x = left; x < right; ++x) {
            bool ink = false;
            for (int y = top; y < bottom && !ink; ++y)
                ink = distance(shot.pixel(x, y), paper) > 120;
            if (ink && blank >= space)
                ++found.words;
            if (ink && first < 0)
                first = x;
            if (ink)
                found.width = x + 1 - first;
            blank = ink ? 0 : blank + 1;
        }
        drawn.push_back(found);
    }
    return drawn;
}

void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.width << "x" << shape.height << " " << shape.model;
}

class ReviewAlertLook : public ::testing::TestWithParam<Shape> {
protected:
    // The app on the home screen's tenth showing, with the review alert up.
    void raiseAlert()
    {
        {
            TestApp before(options());
            ASSERT_TRUE(before.context().preferences.write(settingsKey::session_count_for_review, 9));
        }
        app.emplace(options());
        app->skipSplash();
        ASSERT_TRUE(app->isShown("alert"));
    }
    DriverOptions options() const
    {
        const Shape& shape = GetParam();
        return { .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model, .documents = documents.path() };
    }

    TempFolder documents;
    std::optional<TestApp> app;
};

TEST_P(ReviewAlertLook, HasARoundedPanelInTheAppsColoursAndFaces)
{
    raiseAlert();
    Snapshot shot = app->snapshot();
    ASSERT_GT(shot.width, 0);
    Box panel = app->bounds("alert/panel");
    float pixel = 1 / shot.viewport.scale;

    // The panel's corners are rounded: just inside each corner of its box the
    // dimmed screen behind it shows, as it does with the panel taken away.
    DisplayObject* panelObject = app->find("alert/panel");
    ASSERT_NE(panelObject, nullptr);
    panelObject->setVisible(false);
    Snapshot behind = app->snapshot();
    panelObject->setVisible(true);
    for (Point corner : { Point { panel.x, panel.y }, Point { panel.x + panel.width, panel.y },
             Point { panel.x, panel.y + panel.height }, Point { panel.x + panel.width, panel.y + panel.height } }) {
        Point inside { corner.x + (corner.x == panel.x ? 1.5f : -1.5f) * pixel, corner.y + (corner.y == panel.y ? 1.5f : -1.5f) * pixel };
        EXPECT_EQ(shot.at(inside), behind.at(inside)) << "corner at " << corner.x << ", " << corner.y;
    }

    // In the popups' colours: their edge, their paper, the blue strip across
    // the top with the orange line under it.
    Point centre = panel.centre();
    EXPECT_EQ(shot.at({ panel.x + pixel, centre.y }), kAlertLook.panel.edge);
    EXPECT_EQ(shot.at({ centre.x, panel.y + pixel }), kAlertLook.panel.edge);
    EXPECT_EQ(shot.at({ centre.x, panel.y + kAlertLook.panel.edgeWidth + 1 }), kAlertLook.panel.band);
    EXPECT_EQ(shot.at({ centre.x, panel.y + kAlertLook.panel.edgeWidth + kAlertLook.panel.bandHeight + kAlertLook.panel.accentHeight / 2 }), kAlertLook.panel.accent);
    EXPECT_EQ(shot.at({ centre.x, panel.y + panel.height - 6 }), kAlertPaper);

    // In the popups' faces: the rate-us popup's title face, the popups' message face.
    auto* title = app->find<Text>("alert/title");
    auto* message = app->find<Text>("alert/message");
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->style().font, "Ancient Hebrew");
    EXPECT_EQ(message->style().font, "AdobeHebrew-Regular");

    // Buttons like the popups' blue buttons: rounded, their face in its blue.
    for (int i = 1; i <= 3; ++i) {
        std::string name = "alert/button" + std::to_string(i);
        Box button = app->bounds(name);
        auto* drawn = app->find<TextButton>(name);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->look().face, kButtonFace);
        EXPECT_EQ(shot.at({ button.x + 6, button.y + button.height * 0.7f }), kButtonFace) << name;
        EXPECT_EQ(shot.at({ button.x + 1.5f * pixel, button.y + 1.5f * pixel }), kAlertPaper) << name << "'s corner is rounded";
    }
}

TEST_P(ReviewAlertLook, SetsItsMessageInBalancedLinesWithoutALoneWord)
{
    raiseAlert();
    Snapshot shot = app->snapshot();
    ASSERT_GT(shot.width, 0);
    auto* message = app->find<Text>("alert/message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "If you enjoy using Quillora, would you mind taking a moment to rate it?");
    TextStyle oneLine = message->style();
    oneLine.width = 0;
    float lineHeight = app->engine().stage().assets().measureText("If", oneLine).height;
    std::vector<DrawnLine> lines = drawnLines(shot, app->bounds("alert/message"), message->style(), lineHeight, kAlertPaper);
    ASSERT_FALSE(lines.empty());
    std::string seen;
    int widest = 0;
    for (const DrawnLine& line : lines) {
        seen += (seen.empty() ? "" : ", ") + std::to_string(line.words) + " words in " + std::to_string(line.width) + " px";
        widest = std::max(widest, line.width);
    }
    SCOPED_TRACE("lines: " + seen);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GE(lines[i].words, 2) << "line " << i + 1 << " of " << lines.size();
        // Balanced: no line runs much shorter than the others.
        EXPECT_GE(lines[i].width * 4, widest * 3) << "line " << i + 1 << " of " << lines.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReviewAlertLook, ::testing::ValuesIn(kShapes), [](const ::testing::TestParamInfo<Shape>& shape) {
    return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height) + shape.param.model;
});

}
}
