#pragma once

#include "platform/core/Geometry.h"

namespace quillora {

// The colours of the alerts the engine draws itself. The engine knows no app's
// colours: it draws in these plain greys until the app gives it its own.
struct AlertLook {
    // The message, and the panel's frame.
    Color ink { 0, 0, 0, 255 };
    Color paper { 255, 255, 255, 255 };
    // The title's band, and the title on it.
    Color band { 64, 64, 64, 255 };
    Color bandText { 255, 255, 255, 255 };
    Color buttonFace { 96, 96, 96, 255 };
    Color buttonPressedFace { 64, 64, 64, 255 };
    Color buttonEdge { 48, 48, 48, 255 };
    Color buttonLabel { 255, 255, 255, 255 };
    Color buttonPressedLabel { 224, 224, 224, 255 };
};

}
