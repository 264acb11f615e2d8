#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Group.h"

#include <span>
#include <string_view>

namespace quillora {

// One line of a screen's keys: the keys, as the learner reads them on the
// keyboard, and what they do there.
struct KeyHelp {
    std::string_view keys;
    std::string_view does;
};

// The small panel that lists the keys of a screen, centred over it: the title
// "Keys", then a line per entry, the keys right-aligned against what they do.
// It is named "keysHelp"; the screen closes it on the next key.
class KeysHelp final : public Group {
public:
    KeysHelp(Size area, std::span<const KeyHelp> lines);

    static constexpr const char* kTitle = "Keys";
};

}
