#include "scenes/hebrewHomeScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"

namespace quillora {

void HebrewHomeScene::onCreate(const SceneParams&)
{
    Size area = engine().contentSize();
    view().add<Rectangle>("background", area, Color { 214, 234, 248, 255 });
    TextStyle style { "AdobeCaslonPro-Bold.ttf", 24, area.width - 40, TextAlign::Center, Color { 20, 50, 90, 255 } };
    auto& note = view().add<Text>("placeholder", "Home screen: not built yet", style);
    note.setAnchor(0.5f, 0.5f);
    note.setPosition(area.width / 2, area.height / 2);
}

}
