#pragma once

#include "platform/core/Canvas.h"
#include "platform/core/ContentArea.h"
#include "platform/sdl/SdlMedia.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace quillora::sdl {

// Draws the display tree with an SDL renderer: the window's in the app, a
// software renderer over a surface for screenshots and tests. A picture is
// decoded from its smallest variant that has the pixels it is drawn with and
// kept scaled to them, so a frame copies it pixel for pixel; one that grows or
// shrinks from frame to frame keeps the variant of the viewport's pixels per
// unit and is scaled as drawn. Texts are set at the size they are drawn at.
//
// Pictures and set texts are kept as textures between frames. What the last
// frame drew always stays; of the rest, the least recently drawn go first once
// they hold more than the cache's bound, so leaving a screen lets go of its
// pictures. A frame that draws what is cached allocates nothing.
class SdlCanvas final : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, SdlMedia& media);

    void setViewport(Viewport viewport);
    const Viewport& viewport() const { return m_viewport; }

    // A frame starts by clearing the whole target to black, which the bars
    // beside the drawing area keep where no backdrop reaches out over them, and
    // ends by letting go of what the cache holds past its bounds. A frame that
    // redraws only some rectangles of a target that kept the last frame's
    // pixels clears the first and draws only in it; each further pass over the
    // tree (drawAlso) does the same with the next.
    void beginFrame(const SDL_Rect* only = nullptr);
    void drawAlso(const SDL_Rect& only);
    void endFrame();
    // Forgets every texture; the renderer lost them, or the density changed.
    void releaseTextures();

    void drawImage(std::string_view path, const Box& box, float alpha) override;
    void fillBox(const Box& box, Color color, float alpha) override;
    void fillRoundedRows(const Box& box, float radius, float top, float bottom, Color color, float alpha) override;
    void drawText(std::string_view text, const TextStyle& style, const Box& box, float scale, float alpha) override;
    void drawBackdrop(std::string_view path, const Box& box, float alpha) override;
    void fillBackdrop(const Box& box, Color color, float alpha) override;

    // The target's pixels where the picture, drawn into `box` now (as a
    // backdrop or not), would be copied scaled: a clip that cuts such a copy
    // shifts its samples, where it cuts a copy pixel for pixel without
    // changing what it keeps. A picture not made yet counts as scaled, and so
    // does every part of a backdrop stretched across a bar.
    void scaledParts(std::string_view path, const Box& box, bool backdrop, std::vector<SDL_Rect>& into) const;

    // Bytes of the textures not drawn in the last frame that each cache keeps.
    static constexpr std::size_t kSparePictureBytes = 4u << 20;
    static constexpr std::size_t kSpareTextBytes = 2u << 20;
    // Texts change every frame in some screens (a clock); past this many the
    // least recently drawn go whatever their size.
    static constexpr std::size_t kMaxTexts = 256;

    // What the caches hold now, for benchmarks and tests.
    std::size_t pictureBytes() const { return m_images.bytes; }
    std::size_t textBytes() const { return m_texts.bytes; }

private:
    struct CachedTexture {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::size_t bytes = 0;
        std::uint64_t lastDrawn = 0;
        // How many frames, up to this one, have drawn it one after the other.
        int framesInARow = 0;
        // No pixel of it lets anything through: drawn without blending.
        bool opaque = false;
        // Drawn at more than one size: the decoded size is kept.
        bool resized = false;
        // A set text's first baseline: where the layout, which measured it at
        // another size, expects it below the box's top (in units of the text's
        // own layout), and where it stands in the texture (in pixels).
        float layoutBaseline = 0;
        int drawnBaseline = 0;
        // A backdrop's outermost rows and columns (top, bottom, left, right),
        // each a texture of its own that is only ever drawn stretched across a
        // bar. Stretched from the picture itself, which is also drawn at its
        // size, the software renderer would remake its blit in every frame.
        std::array<TexturePtr, 4> edges;
        std::size_t edgeBytes = 0;
    };

    // A set text is known by its font, pixel size, wrap width and how it
    // wraps, alignment and characters; the view form finds it without making a string.
    template<typename String>
    struct BasicTextKey {
        String font;
        int pixelSize = 0;
        int wrapPixels = 0;
        int align = 0;
        bool balanced = false;
        String text;
    };
    using TextKey = BasicTextKey<std::string>;
    using TextKeyView = BasicTextKey<std::string_view>;
    struct TextKeyLess {
        using is_transparent = void;
        template<typename A, typename B>
        bool operator()(const A& a, const B& b) const
        {
            return std::tie(a.pixelSize, a.wrapPixels, a.align, a.balanced) < std::tie(b.pixelSize, b.wrapPixels, b.align, b.balanced)
                || (std::tie(a.pixelSize, a.wrapPixels, a.align, a.balanced) == std::tie(b.pixelSize, b.wrapPixels, b.align, b.balanced)
                    && std::pair<std::string_view, std::string_view>(a.font, a.text) < std::pair<std::string_view, std::string_view>(b.font, b.text));
        }
    };

    template<typename Map>
    struct Cache {
        Map entries;
        std::size_t bytes = 0;
        // Bytes of the entries drawn in the current frame.
        std::size_t drawnBytes = 0;
    };

    SDL_FRect toPixels(const Box& box) const;
    void fill(const SDL_FRect& target, Color color, float alpha);
    void fillSpan(int row, int rows, float left, float right, Color color, float alpha);
    // Found by its path, or loaded for drawing it at `width` by `height` pixels.
    CachedTexture* imageTexture(std::string_view path, int width, int height);
    // The picture's texture set up to be drawn into `target` at `alpha`, or
    // null when there is nothing to draw.
    CachedTexture* preparedImage(std::string_view path, const SDL_FRect& target, float alpha);
    // Decodes the variant that serves `width` by `height` pixels and keeps it
    // scaled to them; with no size, the one the density asks for, as decoded.
    CachedTexture load(std::string_view path, int width, int height);
    // A copy of a texture at another size, made by the renderer; null when it cannot.
    TexturePtr scaledTexture(SDL_Texture* decoded, int width, int height);
    // Puts another texture in a cached one's place, its bytes counted.
    void replace(CachedTexture& cached, CachedTexture next);
    // Copies the picture's edges into textures of their own, once; false when
    // the renderer cannot.
    bool makeEdges(CachedTexture& cached);
    template<typename C>
    void touch(C& cache, CachedTexture& entry);
    template<typename C>
    void evict(C& cache, std::size_t spareBytes, std::size_t maxEntries);

    SDL_Renderer* m_renderer;
    SdlMedia& m_media;
    Viewport m_viewport;
    // The target's size in pixels, read as each frame begins: where the bars end.
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    std::uint64_t m_frame = 1;
    // Keyed by the path asked for; the variant behind it depends on the viewport.
    Cache<std::map<std::string, CachedTexture, std::less<>>> m_images;
    Cache<std::map<TextKey, CachedTexture, TextKeyLess>> m_texts;
};

}
