// Where the stage says the picture changed, for frames that draw only there,
// and how those boxes become the pixel rectangles a frame clears and draws.

#include "platform/sdl/FrameDrawer.h"
#include "tests/driver/TestDriver.h"
#include "tests/platform/ShownScene.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace quillora::testing {
namespace {

bool holds(const Box& outer, const Box& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width && inner.y + inner.height <= outer.y + outer.height;
}

bool meets(const Box& a, const Box& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A frame drawn as the driver draws it, which records where everything went,
// and the area taken as a frame that draws in part takes it.
Stage::ChangedArea drawAndTake(TestDriver& driver)
{
    driver.present();
    Stage::ChangedArea area;
    driver.engine().stage().takeChangedArea(area);
    return area;
}

// What a person sees of an object: a shown object's box, or the box that holds
// what a group shows; none when nothing of it shows.
std::optional<Box> seen(const DisplayObject& object)
{
    if (!object.isShown())
        return std::nullopt;
    if (auto* group = dynamic_cast<const Group*>(&object))
        return group->contentBox();
    return object.worldBox();
}

struct Change {
    const char* what;
    std::function<void(Shown&, TestDriver&)> apply;
    // The object that changed, whose place before and after must be drawn again.
    std::function<DisplayObject&(Shown&)> changed;
};

TEST(ChangedArea, EachChangeGivesTheBoxWhereItWasDrawnAndTheBoxWhereItIsNow)
{
    auto picture = [](Shown& s) -> DisplayObject& { return *s.picture; };
    auto label = [](Shown& s) -> DisplayObject& { return *s.label; };
    auto group = [](Shown& s) -> DisplayObject& { return *s.box; };
    const Change changes[] = {
        { "a move", [](Shown& s, TestDriver&) { s.picture->setX(5); }, picture },
        { "a move of a group", [](Shown& s, TestDriver&) { s.box->setPosition(103, 204); }, group },
        { "a group scaled", [](Shown& s, TestDriver&) { s.box->setScale(0.5f); }, group },
        { "a fade", [](Shown& s, TestDriver&) { s.label->setAlpha(0.5f); }, label },
        { "a group hidden", [](Shown& s, TestDriver&) { s.box->setVisible(false); }, group },
        { "another picture", [](Shown& s, TestDriver&) { s.picture->setImagePath("Images/main-bg.png"); }, picture },
        { "a stretch", [](Shown& s, TestDriver&) { s.picture->stretchTo(Size { 10, 10 }); }, picture },
        { "another text", [](Shown& s, TestDriver&) { s.label->setText("Aleph Bet Gimel Dalet"); }, label },
        { "a removed object", [](Shown& s, TestDriver&) { s.label->removeSelf(); }, label },
        { "brought to the front", [](Shown& s, TestDriver&) { s.picture->toFront(); }, picture },
        { "a finger down on a button", [](Shown&, TestDriver& d) { d.press("button"); }, [](Shown& s) -> DisplayObject& { return *s.button; } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        TestDriver driver;
        Shown scene = build(driver);
        Stage::ChangedArea first = drawAndTake(driver);
        EXPECT_TRUE(first.whole) << "the first frame is drawn whole";
        DisplayObject& object = change.changed(scene);
        std::optional<Box> before = seen(object);
        change.apply(scene, driver);
        std::optional<Box> after = seen(object);
        Stage::ChangedArea area = drawAndTake(driver);
        ASSERT_FALSE(area.whole);
        ASSERT_TRUE(before);
        for (const std::optional<Box>& wanted : { before, after }) {
            if (!wanted)
                continue;
            bool held = false;
            for (const Box& box : area.boxes)
                held = held || holds(box, *wanted);
            EXPECT_TRUE(held) << "no box holds " << wanted->x << "," << wanted->y << " " << wanted->width << "x" << wanted->height;
        }
        // What did not change is not drawn again.
        for (const Box& box : area.boxes)
            EXPECT_FALSE(meets(box, scene.fill->worldBox())) << "the fill was drawn again";
        EXPECT_TRUE(drawAndTake(driver).boxes.empty()) << "nothing is left once taken";
    }
}

TEST(ChangedArea, WhatBoxesCannotTellIsTheWholeFrame)
{
    const std::pair<const char*, std::function<void(Shown&, TestDriver&)>> changes[] = {
        { "a picture that comes to reach over the bars", [](Shown& s, TestDriver&) { s.picture->setExtendsToWindow(true); } },
        { "a dimmer over the bars added", [](Shown&, TestDriver& d) { d.engine().overlayLayer().add<Rectangle>("dim", Size { 10, 10 }, Color {}).setExtendsToWindow(true); } },
        { "the backend asking", [](Shown&, TestDriver& d) { d.engine().stage().markWholeFrame(); } },
        { "more changes than the list keeps", [](Shown&, TestDriver& d) {
             for (int i = 0; i < 200; ++i)
                 d.engine().overlayLayer().add<Rectangle>("many", Size { 1, 1 }, Color {}).setPosition(static_cast<float>(i), 300);
         } },
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        TestDriver driver;
        Shown scene = build(driver);
        drawAndTake(driver);
        change(scene, driver);
        EXPECT_TRUE(drawAndTake(driver).whole);
        // The next change is told by its boxes again, unless it touches what reaches over the bars.
        scene.button->setX(10);
        EXPECT_FALSE(drawAndTake(driver).whole);
    }
}

TEST(ChangedArea, FramesDrawnWholeMeanwhileTakeNothingFromIt)
{
    TestDriver driver;
    Shown scene = build(driver);
    drawAndTake(driver);
    scene.picture->setX(300);
    // Drawn and presented (a screenshot, a test's frame): the stage rests, and
    // the area still holds the move for the frame that draws in part.
    driver.present();
    driver.present();
    EXPECT_FALSE(driver.engine().stage().hasChanges());
    Stage::ChangedArea area;
    driver.engine().stage().takeChangedArea(area);
    ASSERT_EQ(area.boxes.size(), 2u);
    EXPECT_EQ(area.boxes[0], (Box { 100, 100, 100, 60 }));
    EXPECT_EQ(area.boxes[1], (Box { 400, 100, 100, 60 }));
}

struct PixelCase {
    const char* what;
    std::vector<Box> boxes;
    std::vector<SDL_Rect> rects;
};

// x, y, width, height: comparable and printable.
std::vector<std::array<int, 4>> listed(const std::vector<SDL_Rect>& rects)
{
    std::vector<std::array<int, 4>> list;
    for (const SDL_Rect& r : rects)
        list.push_back({ r.x, r.y, r.w, r.h });
    return list;
}

// Seventeen small boxes down a diagonal, each too far from the next to share
// a pass with it.
std::vector<Box> manyApart()
{
    std::vector<Box> boxes;
    for (int i = 0; i < 17; ++i)
        boxes.push_back({ static_cast<float>(i) * 34, static_cast<float>(i) * 25, 5, 5 });
    return boxes;
}

TEST(ChangedPixels, BoxesBecomeWholePixelsWithAMarginMergedDownToAFewPasses)
{
    // Two pixels per unit, the area 20 pixels down in a 1200 x 900 target.
    const Viewport viewport { 2, 0, 20 };
    const PixelCase cases[] = {
        { "a box with fractions, rounded out and widened", { { 10.25f, 5.5f, 3, 2 } }, { { 18, 29, 11, 8 } } },
        { "two that overlap", { { 10, 10, 20, 20 }, { 20, 20, 20, 20 } }, { { 18, 38, 64, 64 } } },
        { "two far apart", { { 0, 0, 5, 5 }, { 180, 120, 5, 5 } }, { { 0, 18, 12, 14 }, { 358, 258, 14, 14 } } },
        { "two near enough that one pass costs less", { { 0, 0, 5, 5 }, { 20, 0, 5, 5 } }, { { 0, 18, 52, 14 } } },
        { "more far apart than passes: the nearest two merge", { { 0, 0, 5, 5 }, { 200, 150, 5, 5 }, { 400, 300, 5, 5 }, { 590, 430, 5, 5 } },
            { { 0, 18, 12, 14 }, { 398, 318, 14, 14 }, { 798, 618, 394, 274 } } },
        { "kept inside the target", { { -10, -20, 30, 30 } }, { { 0, 0, 42, 42 } } },
        { "too many to weigh: one holds them all", manyApart(), { { 0, 18, 1100, 814 } } },
        { "wholly outside", { { 700, 10, 5, 5 } }, {} },
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Rect> rects;
        sdl::FrameDrawer::pixelsOf(c.boxes, viewport, 1200, 900, rects);
        EXPECT_EQ(listed(rects), listed(c.rects));
    }
}

TEST(ChangedPixels, ARectangleThatCutsAScaledPictureHoldsItWhole)
{
    const SDL_Rect target { 0, 0, 400, 300 };
    struct Case {
        const char* what;
        std::vector<SDL_Rect> copies;
        std::vector<SDL_Rect> rects;
        std::vector<SDL_Rect> widened;
    };
    const Case cases[] = {
        { "cut", { { 50, 50, 100, 20 } }, { { 40, 40, 20, 20 } }, { { 40, 40, 110, 30 } } },
        { "held whole already", { { 50, 50, 10, 10 } }, { { 40, 40, 30, 30 } }, { { 40, 40, 30, 30 } } },
        { "apart", { { 200, 200, 10, 10 } }, { { 40, 40, 30, 30 } }, { { 40, 40, 30, 30 } } },
        { "one widening meets the next", { { 50, 50, 100, 10 }, { 140, 55, 10, 100 } }, { { 40, 40, 20, 20 } }, { { 40, 40, 110, 115 } } },
        { "kept inside the target", { { 390, 10, 50, 10 } }, { { 380, 0, 15, 15 } }, { { 380, 0, 20, 20 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Rect> rects = c.rects;
        sdl::FrameDrawer::holdWhole(c.copies, target, rects);
        EXPECT_EQ(listed(rects), listed(c.widened));
    }
}

}
}
