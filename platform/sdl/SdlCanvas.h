#pragma once

#include "platform/core/Canvas.h"
#include "platform/core/ContentArea.h"
#include "platform/sdl/SdlMedia.h"

#include <map>
#include <string>

namespace quillora::sdl {

// Draws the display tree with an SDL renderer: the window's in the app, a
// software renderer over a surface for screenshots and tests. Image variants
// and text sizes follow the viewport's pixels per unit, so both stay sharp.
class SdlCanvas final : public Canvas {
public:
    SdlCanvas(SDL_Renderer* renderer, SdlMedia& media);

    void setViewport(Viewport viewport);
    const Viewport& viewport() const { return m_viewport; }

    // Clears the whole target to black: the letterbox bars.
    void clear();

    void drawImage(std::string_view path, const Box& box, float alpha) override;
    void fillBox(const Box& box, Color color, float alpha) override;
    void drawText(std::string_view text, const TextStyle& style, const Box& box, float scale, float alpha) override;

private:
    struct CachedTexture {
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };

    SDL_FRect toPixels(const Box& box) const;
    CachedTexture* imageTexture(const std::string& path);

    SDL_Renderer* m_renderer;
    SdlMedia& m_media;
    Viewport m_viewport;
    // Keyed by the path asked for; the variant behind it depends on the viewport.
    std::map<std::string, CachedTexture, std::less<>> m_images;
    std::map<std::string, CachedTexture> m_texts;
};

}
