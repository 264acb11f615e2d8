/*
 * Turns the tree below the stage into plain text, one snapshot per call with nothing kept between
 * calls. The frame, scene, viewport and settled lines come first, then the stage's children are
 * walked depth first, so a group's line precedes those of the objects it holds. Text from the tree
 * is flattened to a single line before it is written, which keeps the output readable line by
 * line.
 */
#include "platform/core/StageReport.h"

#include "platform/core/Engine.h"
#include "platform/core/Group.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Text.h"
#include "platform/core/TextButton.h"

#include <cstdio>

namespace quillora {
namespace {

// A TextButton is also an ImageButton, so it must be tested first; in the other order its picture
// path would be reported instead of its label.
std::string whatItShows(const DisplayObject& object)
{
    if (auto* button = dynamic_cast<const TextButton*>(&object))
        return button->label();
    if (auto* button = dynamic_cast<const ImageButton*>(&object))
        return button->shownImagePath();
    if (auto* image = dynamic_cast<const Image*>(&object))
        return image->imagePath();
    if (auto* label = dynamic_cast<const Text*>(&object))
        return label->text();
    return {};
}

// Replaces characters one for one, so "\r\n" becomes two spaces and the length stays the same.
std::string oneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

void describe(const DisplayObject& object, std::string& out)
{
    // A hidden group hides everything in it, so the walk stops there.
    if (!object.isShown())
        return;
    Box box = object.worldBox();
    // The tabs at both ends separate the three fields: a box at 10, 20 of 100 by 50 gives "\t10.0
    // 20.0 100.0 50.0\t".
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "\t%.1f %.1f %.1f %.1f\t", static_cast<double>(box.x), static_cast<double>(box.y),
        static_cast<double>(box.width), static_cast<double>(box.height));
    out += oneLine(object.path());
    out += numbers;
    out += oneLine(whatItShows(object));
    out += '\n';
    if (auto* group = dynamic_cast<const Group*>(&object)) {
        for (const auto& child : group->children())
            describe(*child, out);
    }
}

}

std::string describeShown(Engine& engine, const Viewport& viewport, long frame, std::string_view heard)
{
    char head[128];
    std::snprintf(head, sizeof head, "viewport %.4f %.1f %.1f\nsettled %s\n", static_cast<double>(viewport.scale),
        static_cast<double>(viewport.offsetX), static_cast<double>(viewport.offsetY), engine.needsFrame() ? "no" : "yes");
    std::string out = "frame " + std::to_string(frame) + "\nscene " + oneLine(engine.scenes().shownSceneName()) + "\n" + head;
    if (!heard.empty())
        out += "heard " + oneLine(std::string(heard)) + "\n";
    for (const auto& child : engine.stage().children())
        describe(*child, out);
    return out;
}

}
