#pragma once

#include "platform/core/SceneManager.h"
#include "ui/SceneNames.h"

#include <functional>
#include <string>

namespace quillora {

struct AppContext;

// The way the menus move between screens: the screen named by `currentScreen`
// (the one whose create step ran last) is discarded, so that its next visit
// builds it afresh, and the target comes in without a transition. `beforeGo`
// runs between the two.
void goFromMenu(AppContext& app, const std::string& target, const std::function<void()>& beforeGo = {});

// The way most screens leave: the screen drops its own content first, so its
// next visit builds it afresh, then the target comes in.
void discardAndGo(SceneManager& scenes, const std::string& screen, const std::string& target, SceneOptions options = {});

}
