#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Panel.h"

#include <string_view>

namespace quillora {

// A font as the app's font table names it, and its size in content units. An
// empty name is the engine's fallback face.
struct AlertFace {
    std::string_view font;
    float size = 12;
};

// How the alerts the engine draws itself look. The engine knows no app's
// colours or fonts: it draws in these plain greys and its fallback face until
// the app gives it its own.
struct AlertLook {
    // The panel, with the title and the message on its paper in the ink.
    PanelLook panel;
    Color ink { 0, 0, 0, 255 };
    AlertFace title { {}, 16 };
    AlertFace message { {}, 12 };
    AlertFace label { {}, 12 };
    Color buttonFace { 96, 96, 96, 255 };
    Color buttonPressedFace { 64, 64, 64, 255 };
    Color buttonEdge { 48, 48, 48, 255 };
    Color buttonLabel { 255, 255, 255, 255 };
    Color buttonPressedLabel { 224, 224, 224, 255 };
    float buttonCornerRadius = 0;
    Color buttonLip { 32, 32, 32, 255 };
    float buttonLipHeight = 0;
    float buttonGloss = 0;
};

}
