#include "platform/sdl/FrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillora::sdl {

namespace {

// Each pass walks the whole tree, the renderer throwing away what falls
// outside; two rectangles are drawn apart only while the pixels between them
// would cost more than such a walk, and never in more passes than this.
constexpr std::int64_t kPassPixels = 40'000;
constexpr std::size_t kMaxPasses = 3;
// Past this many rectangles the pairs are not weighed, each weighing costing
// a pass over every pair: one rectangle holds them all.
constexpr std::size_t kMaxWeighed = 16;

SDL_Rect roundedOut(const Box& box, const Viewport& viewport, int margin)
{
    int left = static_cast<int>(std::floor(viewport.offsetX + box.x * viewport.scale)) - margin;
    int top = static_cast<int>(std::floor(viewport.offsetY + box.y * viewport.scale)) - margin;
    int right = static_cast<int>(std::ceil(viewport.offsetX + (box.x + box.width) * viewport.scale)) + margin;
    int bottom = static_cast<int>(std::ceil(viewport.offsetY + (box.y + box.height) * viewport.scale)) + margin;
    return { left, top, right - left, bottom - top };
}

// Walks the tree as a frame would and keeps the pixels of every picture the
// canvas would scale as it copies it (see SdlCanvas::scaledParts); texts,
// fills and pictures copied pixel for pixel are cut by a clip as they are.
class ScaledCopies final : public Canvas {
public:
    ScaledCopies(const SdlCanvas& canvas, std::vector<SDL_Rect>& found)
        : m_canvas(canvas)
        , m_found(found)
    {
        m_found.clear();
    }

    void drawImage(std::string_view path, const Box& box, float) override { m_canvas.scaledParts(path, box, false, m_found); }
    void drawBackdrop(std::string_view path, const Box& box, float) override { m_canvas.scaledParts(path, box, true, m_found); }
    void fillBox(const Box&, Color, float) override {}
    void fillRoundedRows(const Box&, float, float, float, Color, float) override {}
    void drawText(std::string_view, const TextStyle&, const Box&, float, float) override {}

private:
    const SdlCanvas& m_canvas;
    std::vector<SDL_Rect>& m_found;
};

bool cuts(const SDL_Rect& clip, const SDL_Rect& copy)
{
    SDL_Rect shared;
    return SDL_IntersectRect(&clip, &copy, &shared) && !(shared.w == copy.w && shared.h == copy.h);
}

std::int64_t area(const SDL_Rect& r)
{
    return static_cast<std::int64_t>(r.w) * r.h;
}

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// What merging the two costs: the pixels the union draws beyond the two, less
// those they share.
std::int64_t mergeCost(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect shared;
    std::int64_t overlap = SDL_IntersectRect(&a, &b, &shared) ? area(shared) : 0;
    return area(united(a, b)) - area(a) - area(b) + overlap;
}

}

FrameDrawer::FrameDrawer(SdlCanvas& canvas, SDL_Renderer* renderer)
    : m_canvas(canvas)
    , m_renderer(renderer)
{
}

void FrameDrawer::pixelsOf(std::span<const Box> boxes, const Viewport& viewport, int width, int height, std::vector<SDL_Rect>& rects)
{
    rects.clear();
    const SDL_Rect target { 0, 0, width, height };
    for (const Box& box : boxes) {
        SDL_Rect wanted = roundedOut(box, viewport, kMargin);
        SDL_Rect kept;
        if (box.width >= 0 && box.height >= 0 && SDL_IntersectRect(&wanted, &target, &kept))
            rects.push_back(kept);
    }
    merge(rects);
}

void FrameDrawer::merge(std::vector<SDL_Rect>& rects)
{
    if (rects.size() > kMaxWeighed) {
        SDL_Rect all = rects.front();
        for (const SDL_Rect& rect : rects)
            all = united(all, rect);
        rects.assign(1, all);
        return;
    }
    // The cheapest pair merges first, while merging is cheaper than a pass or
    // there are more rectangles than passes.
    while (rects.size() > 1) {
        std::size_t first = 0;
        std::size_t second = 1;
        std::int64_t cheapest = INT64_MAX;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                std::int64_t cost = mergeCost(rects[i], rects[j]);
                if (cost < cheapest) {
                    cheapest = cost;
                    first = i;
                    second = j;
                }
            }
        }
        if (cheapest > kPassPixels && rects.size() <= kMaxPasses)
            break;
        rects[first] = united(rects[first], rects[second]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(second));
    }
}

void FrameDrawer::holdWhole(std::span<const SDL_Rect> copies, const SDL_Rect& target, std::vector<SDL_Rect>& rects)
{
    // Widening one may make it cut another copy, or meet another rectangle.
    for (bool widened = true; widened;) {
        widened = false;
        for (SDL_Rect& rect : rects) {
            for (const SDL_Rect& copy : copies) {
                SDL_Rect onTarget;
                if (SDL_IntersectRect(&copy, &target, &onTarget) && cuts(rect, onTarget)) {
                    rect = united(rect, onTarget);
                    widened = true;
                }
            }
        }
        if (widened)
            merge(rects);
    }
}

FrameDrawer::Drawn FrameDrawer::draw(Engine& engine, bool whole)
{
    engine.stage().takeChangedArea(m_changed);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_renderer, &width, &height);
    m_rects.clear();
    if (!whole && !m_changed.whole) {
        pixelsOf(m_changed.boxes, m_canvas.viewport(), width, height, m_rects);
        if (!m_rects.empty()) {
            ScaledCopies probe(m_canvas, m_scaled);
            engine.draw(probe);
            holdWhole(m_scaled, SDL_Rect { 0, 0, width, height }, m_rects);
        }
    }
    if (whole || m_changed.whole) {
        m_rects.push_back(SDL_Rect { 0, 0, width, height });
        m_canvas.beginFrame();
        engine.draw(m_canvas);
        m_canvas.endFrame();
        return { true, m_rects };
    }
    if (m_rects.empty())
        return { false, m_rects };
    m_canvas.beginFrame(&m_rects.front());
    engine.draw(m_canvas);
    for (std::size_t i = 1; i < m_rects.size(); ++i) {
        m_canvas.drawAlso(m_rects[i]);
        engine.draw(m_canvas);
    }
    m_canvas.endFrame();
    return { false, m_rects };
}

}
