#pragma once

#include "platform/core/Scene.h"

namespace quillora {

// The home screen. For now a placeholder that says so; the menu comes next.
class HebrewHomeScene final : public Scene {
protected:
    void onCreate(const SceneParams&) override;
};

}
