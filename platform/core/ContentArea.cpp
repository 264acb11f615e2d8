/*
 * Sizes the drawing area, fits it into a window and builds the file names of image variants.
 */
#include "platform/core/ContentArea.h"

#include <algorithm>

namespace quillora {

namespace {
constexpr float kContentHeight = 320;
}

Size contentSizeFor(int screenWidthPixels, int screenHeightPixels)
{
    float longSide = static_cast<float>(std::max(screenWidthPixels, screenHeightPixels));
    // At least 1, so a screen reported as zero pixels does not divide by zero.
    float shortSide = static_cast<float>(std::max(1, std::min(screenWidthPixels, screenHeightPixels)));
    return { kContentHeight * longSide / shortSide, kContentHeight };
}

Viewport Viewport::fit(Size content, int windowWidthPixels, int windowHeightPixels)
{
    // The smaller ratio lets both sides fit: 640 x 320 in a 1280 x 800 window gives scale 2 and
    // bars of 80 pixels above and below.
    float scale = std::min(static_cast<float>(windowWidthPixels) / content.width, static_cast<float>(windowHeightPixels) / content.height);
    return { scale, (static_cast<float>(windowWidthPixels) - content.width * scale) / 2,
        (static_cast<float>(windowHeightPixels) - content.height * scale) / 2 };
}

std::string variantFileName(const std::string& path, int factor)
{
    if (factor <= 1)
        return path;
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    std::string suffix = "@" + std::to_string(factor) + "x";
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

}
