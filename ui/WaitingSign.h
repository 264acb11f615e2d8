#pragma once

#include "platform/core/Group.h"

#include <string>

namespace quillora {

// A small dark panel with one line on it, saying that something is under way
// ("Checking the connection…"). It shows nothing else and takes no touch;
// whoever puts it up takes it down.
class WaitingSign : public Group {
public:
    // Centred on (centreX, centreY) of its parent.
    WaitingSign(std::string name, std::string message, float centreX, float centreY);
};

}
