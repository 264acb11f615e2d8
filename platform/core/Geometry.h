#pragma once

#include <cstdint>

namespace quillora {

// Positions and sizes are in content units: the drawing area is 320 units high
// and as wide as the screen's aspect ratio makes it.
struct Point {
    float x = 0;
    float y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    float width = 0;
    float height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Point centre() const { return { x + width / 2, y + height / 2 }; }
    friend bool operator==(const Box&, const Box&) = default;
};

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

// A transform made only of a scale and a translation, which is all the display
// tree needs: objects are positioned and scaled, never rotated.
struct Transform {
    float scaleX = 1;
    float scaleY = 1;
    float offsetX = 0;
    float offsetY = 0;

    Point apply(Point p) const { return { offsetX + scaleX * p.x, offsetY + scaleY * p.y }; }
    Point invert(Point p) const { return { (p.x - offsetX) / scaleX, (p.y - offsetY) / scaleY }; }

    // The transform that first applies `inner`, then this one.
    Transform then(const Transform& inner) const
    {
        return { scaleX * inner.scaleX, scaleY * inner.scaleY, offsetX + scaleX * inner.offsetX,
            offsetY + scaleY * inner.offsetY };
    }
};

}
