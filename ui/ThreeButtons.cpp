/*
 * Lays out a centred row of three buttons, shrunk on narrow screens, and wires each to discard the
 * bar's own screen and go to another. One table gives the pictures, target and effect; its order
 * is also that of the row, of m_buttons and of the focus chain.
 */
#include "ui/ThreeButtons.h"

#include "platform/core/Engine.h"
#include "platform/core/ImageButton.h"
#include "ui/FocusChain.h"
#include "ui/Navigation.h"

#include <algorithm>

namespace quillora {

ThreeButtons::ThreeButtons(Engine& engine, std::string screen)
    : Group("threeButtons")
    , m_screen(std::move(screen))
{
    Size area = engine.contentSize();
    struct Entry {
        const char* name;
        const char* image;
        const char* pressed;
        const char* target;
        SceneEffect effect;
    };
    const Entry entries[] = {
        { "menu", "Images/main-menu.png", "Images/main-menu-select.png", sceneName::hebrewHomeScene, SceneEffect::SlideDown },
        { "practice", "Images/main-practice-button.png", "Images/main-practice-button-select.png", sceneName::practiceSetting, SceneEffect::SlideUp },
        { "quiz", "Images/main-quiz-button.png", "Images/main-quiz-button-select.png", sceneName::quizSetting, SceneEffect::SlideUp },
    };
    // Three 149-unit buttons need 451 units, more than a 4:3 screen's 427: there
    // the row is shrunk, proportions kept, to leave a margin at either edge.
    float rowWidth = 3 * kButtonWidth + 2 * kGap;
    // At 427 wide, 419 units are left between the margins and the scale is 419 / 451, about 0.93;
    // from 459 up it stays 1.
    float scale = std::min(1.f, (area.width - 2 * kEdgeMargin) / rowWidth);
    float width = kButtonWidth * scale;
    float gap = kGap * scale;
    // Buttons are placed by their centres, hence the added half width: at 427 the row starts at 4
    // and the first centre is near 73.
    float x = (area.width - rowWidth * scale) / 2 + width / 2;
    // menu() relies on the menu entry coming first, and m_buttons has room for just these three.
    auto made = m_buttons.begin();
    for (const auto& entry : entries) {
        auto& button = add<ImageButton>(entry.name, entry.image, entry.pressed, Size { width, kButtonHeight * scale });
        button.setAnchor(0.5f, 0.5f);
        button.setPosition(x, area.height * kCentreHeight);
        button.onRelease = [&engine, this, target = std::string(entry.target), effect = entry.effect] {
            discardAndGo(engine.scenes(), m_screen, target, { .effect = effect });
        };
        *made++ = &button;
        x += width + gap;
    }
}

void ThreeButtons::addTo(FocusChain& chain) const
{
    for (ImageButton* button : m_buttons)
        chain.add(*button);
}

}
