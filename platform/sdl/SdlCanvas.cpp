#include "platform/sdl/SdlCanvas.h"

#include "platform/core/Log.h"

#include <cmath>
#include <sstream>

namespace quillora::sdl {

namespace {

// Text textures are kept between frames; past this many the cache starts again,
// which bounds memory when texts change every frame.
constexpr std::size_t kMaxCachedTexts = 512;

Uint8 toByte(float value)
{
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
}

}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SdlMedia& media)
    : m_renderer(renderer)
    , m_media(media)
{
}

void SdlCanvas::setViewport(Viewport viewport)
{
    if (viewport.scale != m_viewport.scale) {
        // Another density wants other variants and other glyph sizes.
        m_images.clear();
        m_texts.clear();
    }
    m_viewport = viewport;
}

void SdlCanvas::clear()
{
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

SDL_FRect SdlCanvas::toPixels(const Box& box) const
{
    return { m_viewport.offsetX + box.x * m_viewport.scale, m_viewport.offsetY + box.y * m_viewport.scale,
        box.width * m_viewport.scale, box.height * m_viewport.scale };
}

SdlCanvas::CachedTexture* SdlCanvas::imageTexture(const std::string& path)
{
    if (auto it = m_images.find(path); it != m_images.end())
        return it->second.texture ? &it->second : nullptr;
    CachedTexture cached;
    auto variant = chooseImageVariant(path, m_viewport.scale, [this](const std::string& file) { return m_media.fileExists(file); });
    if (variant) {
        if (auto surface = m_media.decode(variant->file)) {
            cached.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
            cached.width = surface->w;
            cached.height = surface->h;
            if (!cached.texture)
                log::debug("canvas", "cannot make a texture of \"" + variant->file + "\": " + SDL_GetError());
        }
    }
    auto& slot = m_images[path] = std::move(cached);
    return slot.texture ? &slot : nullptr;
}

void SdlCanvas::drawImage(std::string_view path, const Box& box, float alpha)
{
    CachedTexture* cached = imageTexture(std::string(path));
    if (!cached)
        return;
    SDL_SetTextureBlendMode(cached->texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(cached->texture.get(), toByte(alpha));
    SDL_FRect target = toPixels(box);
    SDL_RenderCopyF(m_renderer, cached->texture.get(), nullptr, &target);
}

void SdlCanvas::fillBox(const Box& box, Color color, float alpha)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, toByte(alpha * static_cast<float>(color.a) / 255));
    SDL_FRect target = toPixels(box);
    SDL_RenderFillRectF(m_renderer, &target);
}

void SdlCanvas::drawText(std::string_view text, const TextStyle& style, const Box& box, float scale, float alpha)
{
    if (text.empty())
        return;
    float pixelsPerUnit = scale * m_viewport.scale;
    int pixelSize = static_cast<int>(std::lround(style.size * pixelsPerUnit));
    int wrapPixels = style.width > 0 ? static_cast<int>(std::lround(style.width * pixelsPerUnit)) : 0;
    if (pixelSize <= 0)
        return;

    std::ostringstream key;
    key << style.font << '|' << pixelSize << '|' << wrapPixels << '|' << static_cast<int>(style.align) << '|' << text;
    auto it = m_texts.find(key.str());
    if (it == m_texts.end()) {
        if (m_texts.size() >= kMaxCachedTexts)
            m_texts.clear();
        CachedTexture cached;
        if (auto surface = m_media.renderText(text, style, pixelSize, wrapPixels)) {
            cached.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
            cached.width = surface->w;
            cached.height = surface->h;
        }
        it = m_texts.emplace(key.str(), std::move(cached)).first;
    }
    if (!it->second.texture)
        return;

    SDL_Texture* texture = it->second.texture.get();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, style.color.r, style.color.g, style.color.b);
    SDL_SetTextureAlphaMod(texture, toByte(alpha * static_cast<float>(style.color.a) / 255));
    // Drawn pixel for pixel, placed in its box by its alignment, so glyphs are
    // never resampled.
    SDL_FRect area = toPixels(box);
    auto width = static_cast<float>(it->second.width);
    auto height = static_cast<float>(it->second.height);
    float left = area.x;
    if (style.align == TextAlign::Center)
        left = area.x + (area.w - width) / 2;
    else if (style.align == TextAlign::Right)
        left = area.x + area.w - width;
    SDL_FRect target { std::round(left), std::round(area.y), width, height };
    SDL_RenderCopyF(m_renderer, texture, nullptr, &target);
}

}
