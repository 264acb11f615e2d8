#pragma once

#include "platform/core/Geometry.h"

#include <optional>
#include <string>

namespace quillora {

// The drawing area: landscape, 320 content units high and as wide as the
// screen's aspect ratio makes it (a 2:1 phone gives 640 x 320, 4:3 about 427 x 320).
Size contentSizeFor(int screenWidthPixels, int screenHeightPixels);

// How the drawing area sits in a window of some size: scaled uniformly to fit
// and centred, with bars where the window's shape differs from the area's.
struct Viewport {
    float scale = 1; // pixels per content unit
    float offsetX = 0;
    float offsetY = 0;

    static Viewport fit(Size content, int windowWidthPixels, int windowHeightPixels);
    Point toContent(float pixelX, float pixelY) const { return { (pixelX - offsetX) / scale, (pixelY - offsetY) / scale }; }
};

// The image file to load for `path` at a density of `pixelsPerUnit`: "@2x" from 1.5,
// "@3x" from 2, "@4x" from 3, the plain file below; when the wanted variant does not
// ship, the next smaller one that does, and only when none does, the next larger.
// Gives the file and its factor, or nothing when no variant ships.
struct ImageVariant {
    std::string file;
    int factor = 1;
};
std::string variantFileName(const std::string& path, int factor);

template<typename Exists>
std::optional<ImageVariant> chooseImageVariant(const std::string& path, float pixelsPerUnit, Exists&& exists)
{
    int wanted = pixelsPerUnit >= 3 ? 4 : pixelsPerUnit >= 2 ? 3 : pixelsPerUnit >= 1.5f ? 2 : 1;
    for (int factor = wanted; factor >= 1; --factor) {
        std::string file = variantFileName(path, factor);
        if (exists(file))
            return ImageVariant { std::move(file), factor };
    }
    for (int factor = wanted + 1; factor <= 4; ++factor) {
        std::string file = variantFileName(path, factor);
        if (exists(file))
            return ImageVariant { std::move(file), factor };
    }
    return std::nullopt;
}

}
