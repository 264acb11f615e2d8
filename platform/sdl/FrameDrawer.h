#pragma once

#include "platform/core/ContentArea.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlCanvas.h"

#include <span>
#include <vector>

namespace quillora::sdl {

// Draws the engine's frames with a canvas whose target keeps its pixels from
// one frame to the next (the window's surface under the software renderer):
// the whole frame, or only the pixels where the stage changed, each
// rectangle cleared and drawn with the renderer clipped to it.
class FrameDrawer {
public:
    FrameDrawer(SdlCanvas& canvas, SDL_Renderer* renderer);

    struct Drawn {
        bool whole = true;
        // The target's pixels this frame drew; the whole target when whole.
        std::span<const SDL_Rect> rects;
    };
    // Draws the next frame: whole when asked to (a target that kept nothing, a
    // new viewport, a screenshot) or when the stage cannot tell where it
    // changed, else only where it did. The stage's changes are taken either way.
    Drawn draw(Engine& engine, bool whole);

    // Pixels beyond a changed box that are drawn again: anti-aliased edges and
    // fractional positions round out past it.
    static constexpr int kMargin = 2;

    // The pixel rectangles that hold `boxes` (content units) under `viewport`,
    // each rounded out by the margin and kept inside the target; rectangles
    // that overlap, or lie so near that drawing them apart would cost more
    // than the pixels between them, are merged, down to a few passes.
    static void pixelsOf(std::span<const Box> boxes, const Viewport& viewport, int width, int height, std::vector<SDL_Rect>& rects);

    // Widens each rectangle that cuts one of `copies` (pictures drawn scaled)
    // until it holds every one it meets whole.
    static void holdWhole(std::span<const SDL_Rect> copies, const SDL_Rect& target, std::vector<SDL_Rect>& rects);

private:
    static void merge(std::vector<SDL_Rect>& rects);

    SdlCanvas& m_canvas;
    SDL_Renderer* m_renderer;
    Stage::ChangedArea m_changed;
    std::vector<SDL_Rect> m_rects;
    std::vector<SDL_Rect> m_scaled;
};

}
