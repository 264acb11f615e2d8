#pragma once

#include "platform/core/ImageButton.h"
#include "platform/core/KeyEvent.h"

#include <span>
#include <string>

namespace quillora {

// The keys of a screen that shows tabs over a grid of cards laid out right to
// left: Left moves the grid's focus to the next card and Right to the one
// before, Up and Down by row; Return opens the focused card, Escape is `back`,
// and 1, 2, 3 ... choose the tabs from left to right. A held arrow keeps
// moving; every other key acts once. Each goes through the handler its tap uses.
template<typename Grid>
void cardGridKey(const KeyEvent& event, Grid& grid, std::span<ImageButton* const> tabs, ImageButton& back)
{
    const std::string& key = event.key;
    if (key == "Left" || key == "Right") {
        grid.moveFocus(key == "Left" ? 1 : -1);
        return;
    }
    if (key == "Up" || key == "Down") {
        grid.moveFocusByRow(key == "Down" ? 1 : -1);
        return;
    }
    if (event.repeat)
        return;
    if (event.isBack()) {
        back.onRelease();
    } else if (event.isEnter()) {
        grid.openFocused();
    } else {
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            if (key == std::to_string(i + 1))
                tabs[i]->onRelease();
        }
    }
}

}
