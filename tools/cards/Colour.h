#pragma once

#include <cstdint>

namespace quillora::cards {

// A straight (not premultiplied) colour, each channel from 0 to 1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static constexpr Colour hex(std::uint32_t rgb, double alpha = 1)
    {
        return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha };
    }
};

}
