#pragma once

#include "platform/core/Geometry.h"

namespace quillora {

// The app's colours that several screens share.

// The dark blue of texts set on the light backgrounds and panels.
inline constexpr Color kInk { 23, 48, 95, 255 };

}
