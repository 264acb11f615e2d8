#pragma once

#include "platform/core/ContentArea.h"

#include <string>
#include <string_view>

namespace quillora {

class Engine;

// What the window shows, as text, for a program that drives the app from
// outside and must know what a person would see: a line "frame <n>" (the
// frames drawn so far, so that a reader knows a new one), a line "scene <name>", a line
// "viewport <scale> <offsetX> <offsetY>" (content units to the window's pixels),
// a line "settled yes" or "settled no" (whether the engine still has frames to
// draw, as during a slide), a line "heard <n> <path>" when the backend passes
// what was last played (the recordings asked for so far and the last one),
// then one line per object a person could see:
// its path, a tab, its box on the stage "x y width height", a tab, and its
// text or its picture's path (empty for neither). Tabs and line breaks inside
// a text are written as spaces, so that each object keeps one line.
std::string describeShown(Engine& engine, const Viewport& viewport, long frame, std::string_view heard = {});

}
