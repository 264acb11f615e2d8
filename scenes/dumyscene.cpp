/*
 * Sends the visitor straight on to the practice settings, then removes its own scene.
 */
#include "scenes/dumyscene.h"

#include "platform/core/Engine.h"
#include "ui/Navigation.h"

namespace quillora {

void Dumyscene::onCreate(const SceneParams&)
{
    engine().scenes().gotoScene(sceneName::practiceSetting);
    engine().scenes().removeScene(sceneName::dumyscene);
}

}
