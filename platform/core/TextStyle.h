#pragma once

#include "platform/core/Geometry.h"

#include <string>

namespace quillora {

enum class TextAlign { Left, Center, Right };

// How a text is set. `font` is what the screen asks for, by file ("AdobeCaslonPro-Bold.ttf")
// or by font name ("Adobe Hebrew"); the font table maps it to a shipped file.
// A width of 0 sets the text on one line per paragraph; a larger width wraps it.
// A balanced wrap breaks each paragraph as narrowly as it can in the number of
// lines the width needs, so its lines come out of about one length and the last
// is not left with a lone word; a text whose breaks a screen was drawn around
// keeps the plain wrap.
struct TextStyle {
    std::string font;
    float size = 12;
    float width = 0;
    TextAlign align = TextAlign::Left;
    Color color { 0, 0, 0, 255 };
    bool balanced = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}
