#pragma once

#include "platform/core/Scene.h"

namespace quillora {

// A pass-through on the way to the practice settings: its create step goes on
// at once and removes it, so the settings screen finds another screen than the
// flash cards before it and comes up with its default choices.
class Dumyscene final : public Scene {
protected:
    void onCreate(const SceneParams&) override;
};

}
