// Every screen and popup, at every window shape, against the rules of a clean
// layout: no text leaves the screen, runs off the surface it is set on, or
// crosses another text that nothing opaque separates it from; no control lies
// partly off screen.

#include "platform/core/Group.h"
#include "platform/core/Image.h"
#include "platform/core/Panel.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "tests/driver/Places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

// Edges that meet, or overlap by less than this many units, are not a crossing:
// scaled pictures land on fractions of a unit.
constexpr float kTolerance = 0.5f;

bool inside(const Box& inner, const Box& outer)
{
    return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
        inner.x + inner.width <= outer.x + outer.width + kTolerance && inner.y + inner.height <= outer.y + outer.height + kTolerance;
}

Box intersection(const Box& a, const Box& b)
{
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return { left, top, std::max(0.f, right - left), std::max(0.f, bottom - top) };
}

bool crosses(const Box& a, const Box& b)
{
    const Box both = intersection(a, b);
    return both.width > kTolerance && both.height > kTolerance;
}

std::string describe(const Box& box)
{
    std::ostringstream out;
    out << "(" << box.x << ", " << box.y << ", " << box.width << " x " << box.height << ")";
    return out.str();
}

// What a frame draws, in drawing order: the texts, and the opaque surfaces that
// hide what was drawn before them.
struct Drawn {
    const DisplayObject* object;
    Box box;
    bool isText;
};

float shownAlpha(const DisplayObject& object)
{
    float alpha = 1;
    for (const DisplayObject* at = &object; at; at = at->parent())
        alpha *= at->alpha();
    return alpha;
}

bool isOpaqueSurface(const DisplayObject& object)
{
    if (shownAlpha(object) < 0.9f)
        return false;
    if (auto* rectangle = dynamic_cast<const Rectangle*>(&object))
        return rectangle->fill().a >= 230;
    return dynamic_cast<const Image*>(&object) || dynamic_cast<const Panel*>(&object);
}

void collect(const DisplayObject& object, std::vector<Drawn>& drawn)
{
    if (!object.isVisible() || object.alpha() <= 0)
        return;
    if (dynamic_cast<const Text*>(&object))
        drawn.push_back({ &object, object.worldBox(), true });
    else if (isOpaqueSurface(object))
        drawn.push_back({ &object, object.worldBox(), false });
    if (auto* group = dynamic_cast<const Group*>(&object)) {
        for (const auto& child : group->children())
            collect(*child, drawn);
    }
}

// Whether a surface drawn between the two (in drawing order) hides where they meet.
bool separated(const std::vector<Drawn>& drawn, std::size_t earlier, std::size_t later)
{
    const Box both = intersection(drawn[earlier].box, drawn[later].box);
    for (std::size_t between = earlier + 1; between < later; ++between) {
        if (!drawn[between].isText && inside(both, drawn[between].box))
            return true;
    }
    return false;
}

std::vector<std::string> faultsOf(TestApp& app, const Box& screen)
{
    std::vector<std::string> faults;
    std::vector<Drawn> drawn;
    collect(app.engine().stage(), drawn);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].isText)
            continue;
        const auto& text = drawn[i];
        if (!crosses(text.box, screen))
            continue; // slid out of sight
        if (!inside(text.box, screen))
            faults.push_back(text.object->path() + " " + describe(text.box) + " leaves the screen");
        // The surface it is set on: the last one drawn before it that it touches.
        for (std::size_t under = i; under-- > 0;) {
            if (drawn[under].isText || !crosses(drawn[under].box, text.box))
                continue;
            if (!inside(text.box, drawn[under].box))
                faults.push_back(text.object->path() + " " + describe(text.box) + " runs off " + drawn[under].object->path() + " " +
                    describe(drawn[under].box));
            break;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (drawn[j].isText && crosses(drawn[j].box, text.box) && !separated(drawn, j, i))
                faults.push_back(text.object->path() + " " + describe(text.box) + " crosses " + drawn[j].object->path() + " " +
                    describe(drawn[j].box));
        }
    }
    // Controls: what takes a touch is wholly on screen or wholly off it.
    std::vector<const DisplayObject*> stack { &app.engine().stage() };
    while (!stack.empty()) {
        const DisplayObject* object = stack.back();
        stack.pop_back();
        if (!object->isVisible() || object->alpha() <= 0)
            continue;
        if (auto* group = dynamic_cast<const Group*>(object)) {
            for (const auto& child : group->children())
                stack.push_back(child.get());
            continue;
        }
        const Box box = object->worldBox();
        if (object->takesTouches() && crosses(box, screen) && !inside(box, screen) && !inside(screen, box))
            faults.push_back(object->path() + " " + describe(box) + " lies partly off the screen");
    }
    return faults;
}

}

// Failures name the shape by its tag.
void PrintTo(const WindowShape& shape, std::ostream* out)
{
    *out << shape.tag;
}

namespace {

class Layout : public ::testing::TestWithParam<WindowShape> { };

TEST_P(Layout, EveryPlaceKeepsItsTextsApartAndItsControlsOnScreen)
{
    const WindowShape& shape = GetParam();
    for (const Place& place : everyPlace()) {
        TestApp app(shape.options());
        ASSERT_TRUE(place.reach(app)) << place.name;
        const Size content = app.engine().contentSize();
        for (const std::string& fault : faultsOf(app, { 0, 0, content.width, content.height }))
            ADD_FAILURE() << place.name << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Layout, ::testing::ValuesIn(everyShape()),
    [](const ::testing::TestParamInfo<WindowShape>& shape) {
        std::string name = shape.param.tag;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}
}
