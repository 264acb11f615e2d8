/*
 * Paints shapes, glyph masks and other pictures into a grid of pixels, and moves that grid to and
 * from PNG files. Shapes go through paintShape(), which turns a pixel's distance from the edge
 * into a colour and an amount; these and a mask's ink end in blend(), which premultiplies the
 * colour and clips to the picture. A picture painted over another skips blend(), since its pixels
 * are premultiplied already. Files hold straight colour, so savePng() divides by alpha and
 * loadPng() multiplies by it.
 */
#include "tools/cards/Raster.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace quillora::cards {

namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0 + 0.5); }

}

// A side below 1 becomes 1, so there is at least one pixel. m_pixels is sized from the two
// members, not the arguments, and so must stay declared after them.
Raster::Raster(int width, int height)
    : m_width(std::max(width, 1))
    , m_height(std::max(height, 1))
    , m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height))
{
}

void Raster::blend(int x, int y, Colour colour, double coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // Half coverage of opaque red on an empty pixel gives r 0.5 and a 0.5; on opaque white it
    // gives r 1, g 0.5, b 0.5, a 1.
    double a = clamp01(colour.a * coverage);
    if (a <= 0)
        return;
    Pixel& p = pixel(x, y);
    p.r = colour.r * a + p.r * (1 - a);
    p.g = colour.g * a + p.g * (1 - a);
    p.b = colour.b * a + p.b * (1 - a);
    p.a = a + p.a * (1 - a);
}

// Visits the pixels near a shape; `coverage` gives, from a pixel's distance to
// the edge and its row, the colour and how much of it to lay down.
template <typename Coverage>
void Raster::paintShape(const RoundedRect& shape, double margin, Coverage coverage)
{
    // The margin must reach as far as the coverage does, or the soft edge is cut off at the box.
    int x0 = std::max(0, static_cast<int>(std::floor(shape.x - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(shape.y - margin)));
    int x1 = std::min(m_width, static_cast<int>(std::ceil(shape.x + shape.width + margin)));
    int y1 = std::min(m_height, static_cast<int>(std::ceil(shape.y + shape.height + margin)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double d = shape.distance(x + 0.5, y + 0.5);
            auto [colour, amount] = coverage(d, y + 0.5);
            blend(x, y, colour, amount);
        }
    }
}

void Raster::fill(const RoundedRect& shape, Colour top, Colour bottom)
{
    paintShape(shape, 1, [&](double d, double py) {
        double t = shape.height > 0 ? clamp01((py - shape.y) / shape.height) : 0;
        Colour c { top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
            top.a + (bottom.a - top.a) * t };
        // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside; a
        // pixel centred on the edge gets 0.5.
        return std::make_pair(c, clamp01(0.5 - d));
    });
}

void Raster::stroke(const RoundedRect& shape, double width, Colour colour)
{
    paintShape(shape, 1, [&](double d, double) {
        // Folds the distance around the line's middle. For width 4 the line runs from d = -4 to 0:
        // at -2 the ring is -2, full ink, and at either end it is 0, half ink.
        double ring = std::abs(d + width / 2) - width / 2;
        return std::make_pair(colour, clamp01(0.5 - ring));
    });
}

void Raster::shadow(const RoundedRect& shape, double blur, Colour colour)
{
    paintShape(shape, blur + 1, [&](double d, double) {
        // Fades smoothly from full at half a blur inside the edge to nothing at a full blur
        // outside. With blur 10, d = 0 gives t = 1/3 and a fade of about 0.74. The blur must be
        // above zero, as it divides here.
        double t = clamp01((d + blur / 2) / (blur * 1.5));
        double fade = 1 - t * t * (3 - 2 * t);
        return std::make_pair(colour, fade);
    });
}

void Raster::paint(const GlyphMask& mask, int x, int y, Colour colour)
{
    for (int my = 0; my < mask.height(); ++my) {
        for (int mx = 0; mx < mask.width(); ++mx) {
            double coverage = mask.at(mx, my);
            if (coverage > 0)
                blend(x + mx, y + my, colour, coverage);
        }
    }
}

void Raster::paint(const Raster& picture, int x, int y)
{
    for (int py = 0; py < picture.m_height; ++py) {
        for (int px = 0; px < picture.m_width; ++px) {
            int tx = x + px;
            int ty = y + py;
            if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height)
                continue;
            const Pixel& s = picture.pixel(px, py);
            Pixel& d = pixel(tx, ty);
            d.r = s.r + d.r * (1 - s.a);
            d.g = s.g + d.g * (1 - s.a);
            d.b = s.b + d.b * (1 - s.a);
            d.a = s.a + d.a * (1 - s.a);
        }
    }
}

Raster Raster::shrunk(int factor) const
{
    factor = std::max(factor, 1);
    // Leftover columns and rows on the right and bottom are dropped: 10 pixels at factor 4 give 2,
    // read from the first 8. The factor must not exceed either side.
    Raster out(m_width / factor, m_height / factor);
    double n = static_cast<double>(factor) * factor;
    for (int y = 0; y < out.m_height; ++y) {
        for (int x = 0; x < out.m_width; ++x) {
            Pixel sum;
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const Pixel& s = pixel(x * factor + sx, y * factor + sy);
                    sum.r += s.r;
                    sum.g += s.g;
                    sum.b += s.b;
                    sum.a += s.a;
                }
            }
            // The mean of premultiplied values keeps clear pixels from tinting the result: one
            // opaque red and three clear ones give r 0.25 and a 0.25, still pure red at a quarter
            // opacity.
            out.pixel(x, y) = { sum.r / n, sum.g / n, sum.b / n, sum.a / n };
        }
    }
    return out;
}

Status Raster::savePng(const std::filesystem::path& file) const
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return Status::failure(file.string() + ": SDL_CreateRGBSurfaceWithFormat: " + SDL_GetError());
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Pixel& p = pixel(x, y);
            std::uint8_t* out = bytes + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) + static_cast<size_t>(x) * 4;
            // PNG keeps straight colour: undo the premultiplication.
            double a = p.a;
            out[0] = toByte(a > 0 ? p.r / a : 0);
            out[1] = toByte(a > 0 ? p.g / a : 0);
            out[2] = toByte(a > 0 ? p.b / a : 0);
            out[3] = toByte(a);
        }
    }
    // A folder that can't be made is not reported here; the save that follows then fails and
    // reports it.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0)
        return Status::failure(file.string() + ": IMG_SavePNG: " + IMG_GetError());
    return Status::success();
}

Outcome<Raster> Raster::loadPng(const std::filesystem::path& file)
{
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded)
        return Outcome<Raster>::failure(file.string() + ": " + IMG_GetError());
    // The loaded surface may have another pixel layout, so it is converted first to let the loop
    // read four bytes per pixel as R, G, B, A.
    SurfacePtr surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface)
        return Outcome<Raster>::failure(file.string() + ": " + SDL_GetError());
    Raster raster(surface->w, surface->h);
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < raster.m_height; ++y) {
        for (int x = 0; x < raster.m_width; ++x) {
            const std::uint8_t* in = bytes + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) + static_cast<size_t>(x) * 4;
            double a = in[3] / 255.0;
            raster.pixel(x, y) = { in[0] / 255.0 * a, in[1] / 255.0 * a, in[2] / 255.0 * a, a };
        }
    }
    return Outcome<Raster>::success(std::move(raster));
}

}
