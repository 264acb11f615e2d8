#include "platform/sdl/SdlCanvas.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillora::sdl {

namespace {

Uint8 toByte(float value)
{
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
}

std::size_t textureBytes(int width, int height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Whether a backdrop's box reaches out to the window's edge before it and
// after it along one axis: it does where its side lies on the drawing area's
// edge or beyond it. Pixels; the area is centred in the window.
struct Reach {
    bool before = false;
    bool after = false;
};

Reach reachOf(float at, float length, float areaStart, int window)
{
    // Along an axis that the area fills there are no bars; the fraction of a
    // pixel that rounding may leave at the window's edge is none.
    if (areaStart < 1)
        return {};
    // Half a pixel of slack for the rounding of the box's place.
    constexpr float kSlack = 0.5f;
    return { at <= areaStart + kSlack, at + length >= static_cast<float>(window) - areaStart - kSlack };
}

// One of the three parts of a backdrop along an axis: the bar before the box,
// the box, the bar after it; where it goes on the target and which pixels of
// the picture fill it.
struct Span {
    int at = 0;
    int length = 0;
    int sourceAt = 0;
    int sourceLength = 0;
};

// The software renderer places a copy on whole pixels, cutting the fractions
// off; the parts are cut the same way, so a backdrop lies where a picture
// drawn in the same box would. A bar stretches the picture's outermost pixel
// across it.
std::array<Span, 3> spansOf(float at, float length, Reach reach, int window, int pictureLength)
{
    int first = static_cast<int>(at);
    int end = first + static_cast<int>(length);
    return { Span { 0, reach.before ? std::max(0, first) : 0, 0, 1 }, Span { first, end - first, 0, pictureLength },
        Span { end, reach.after ? std::max(0, window - end) : 0, pictureLength - 1, 1 } };
}

}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SdlMedia& media)
    : m_renderer(renderer)
    , m_media(media)
{
}

void SdlCanvas::setViewport(Viewport viewport)
{
    // Another density wants other variants and other glyph sizes.
    if (viewport.scale != m_viewport.scale)
        releaseTextures();
    m_viewport = viewport;
    m_media.setPixelsPerUnit(viewport.scale);
}

void SdlCanvas::releaseTextures()
{
    m_images.entries.clear();
    m_images.bytes = m_images.drawnBytes = 0;
    m_texts.entries.clear();
    m_texts.bytes = m_texts.drawnBytes = 0;
}

void SdlCanvas::beginFrame(const SDL_Rect* only)
{
    ++m_frame;
    SDL_GetRendererOutputSize(m_renderer, &m_targetWidth, &m_targetHeight);
    m_images.drawnBytes = 0;
    m_texts.drawnBytes = 0;
    if (only) {
        drawAlso(*only);
        return;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void SdlCanvas::drawAlso(const SDL_Rect& only)
{
    // Clearing ignores the clip; a fill that replaces keeps to the rectangle.
    SDL_RenderSetClipRect(m_renderer, &only);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(m_renderer, &only);
}

void SdlCanvas::endFrame()
{
    SDL_RenderSetClipRect(m_renderer, nullptr);
    evict(m_images, kSparePictureBytes, SIZE_MAX);
    evict(m_texts, kSpareTextBytes, kMaxTexts);
}

template<typename C>
void SdlCanvas::touch(C& cache, CachedTexture& entry)
{
    if (entry.lastDrawn == m_frame)
        return;
    entry.framesInARow = entry.lastDrawn + 1 == m_frame ? entry.framesInARow + 1 : 1;
    entry.lastDrawn = m_frame;
    cache.drawnBytes += entry.bytes;
}

template<typename C>
void SdlCanvas::evict(C& cache, std::size_t spareBytes, std::size_t maxEntries)
{
    // Only what this frame did not draw can go, the least recently drawn
    // first and, of those drawn as long ago, the largest. A frame that drew
    // what it drew before finds nothing to do and allocates nothing.
    while (cache.bytes - cache.drawnBytes > spareBytes || cache.entries.size() > maxEntries) {
        auto oldest = cache.entries.end();
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
            if (it->second.lastDrawn == m_frame)
                continue;
            if (oldest == cache.entries.end() || it->second.lastDrawn < oldest->second.lastDrawn
                || (it->second.lastDrawn == oldest->second.lastDrawn && it->second.bytes > oldest->second.bytes))
                oldest = it;
        }
        if (oldest == cache.entries.end())
            return;
        cache.bytes -= oldest->second.bytes;
        cache.entries.erase(oldest);
    }
}

SDL_FRect SdlCanvas::toPixels(const Box& box) const
{
    return { m_viewport.offsetX + box.x * m_viewport.scale, m_viewport.offsetY + box.y * m_viewport.scale,
        box.width * m_viewport.scale, box.height * m_viewport.scale };
}

SdlCanvas::CachedTexture SdlCanvas::load(std::string_view path, int width, int height)
{
    CachedTexture cached;
    std::string name(path);
    SurfacePtr surface;
    std::optional<ImageVariant> variant;
    // A variant that cannot be decoded is set aside by the media, and the
    // choice falls to another size as for a missing file; each turn sets one
    // aside, so the choice ends.
    while (!surface) {
        variant = m_media.variantToDraw(name, m_viewport.scale);
        if (!variant) {
            // A stretched picture never asks for its size, so the canvas is the
            // one to say that it is missing.
            m_media.reportMissingImage(name);
            return cached;
        }
        surface = m_media.decode(variant->file);
    }
    cached.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    if (!cached.texture) {
        log::debug("canvas", "cannot make a texture of " + log::quoted(variant->file) + ": " + SDL_GetError());
        return cached;
    }
    cached.width = surface->w;
    cached.height = surface->h;
    cached.bytes = textureBytes(surface->w, surface->h);
    cached.opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr;
    if (width <= 0)
        return cached;
    if (surface->w == width && surface->h == height)
        return cached;
    surface.reset();
    if (TexturePtr drawn = scaledTexture(cached.texture.get(), width, height)) {
        cached.texture = std::move(drawn);
        cached.width = width;
        cached.height = height;
        cached.bytes = textureBytes(width, height);
    } else {
        log::debug("canvas", "cannot keep " + log::quoted(path) + " at its drawn size: " + SDL_GetError());
        cached.resized = true;
    }
    return cached;
}

TexturePtr SdlCanvas::scaledTexture(SDL_Texture* decoded, int width, int height)
{
    Uint32 format = 0;
    if (SDL_QueryTexture(decoded, &format, nullptr, nullptr, nullptr) != 0)
        return nullptr;
    TexturePtr drawn(SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!drawn)
        return nullptr;
    // Scaled by the renderer itself, pixel for pixel as a scaled copy onto the
    // screen would be; transparency is copied as it is, to be blended as drawn.
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetTextureBlendMode(decoded, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(decoded, 255);
    bool copied = SDL_SetRenderTarget(m_renderer, drawn.get()) == 0 && SDL_RenderCopy(m_renderer, decoded, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(m_renderer, previous);
    if (!copied)
        return nullptr;
    return drawn;
}

SdlCanvas::CachedTexture* SdlCanvas::imageTexture(std::string_view path, int width, int height)
{
    auto it = m_images.entries.find(path);
    if (it == m_images.entries.end()) {
        it = m_images.entries.emplace(std::string(path), load(path, width, height)).first;
        m_images.bytes += it->second.bytes;
    }
    touch(m_images, it->second);
    return it->second.texture ? &it->second : nullptr;
}

void SdlCanvas::replace(CachedTexture& cached, CachedTexture next)
{
    // The edges of a backdrop are remade from the new texture when next drawn.
    m_images.bytes = m_images.bytes - cached.bytes + next.bytes;
    m_images.drawnBytes = m_images.drawnBytes - cached.bytes + next.bytes;
    next.lastDrawn = cached.lastDrawn;
    next.framesInARow = cached.framesInARow;
    cached = std::move(next);
}

SdlCanvas::CachedTexture* SdlCanvas::preparedImage(std::string_view path, const SDL_FRect& target, float alpha)
{
    // The renderer places a copy on whole pixels, cutting the fractions off.
    int width = static_cast<int>(target.w);
    int height = static_cast<int>(target.h);
    if (width <= 0 || height <= 0)
        return nullptr;
    CachedTexture* cached = imageTexture(path, width, height);
    if (!cached)
        return nullptr;
    if (cached->width != width || cached->height != height) {
        if (cached->framesInARow < 2) {
            // Shown anew at another size (another screen, another place):
            // kept at that size from now on.
            replace(*cached, load(path, width, height));
        } else if (!cached->resized) {
            // Drawn at a second size from one frame to the next (it grows or
            // shrinks): the decoded picture stays and is scaled as it is drawn.
            CachedTexture decoded = load(path, 0, 0);
            decoded.resized = true;
            replace(*cached, std::move(decoded));
        }
    }
    SDL_Texture* texture = cached->texture.get();
    if (!texture)
        return nullptr;
    bool blend = !cached->opaque || alpha < 1;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, toByte(alpha));
    return cached;
}

void SdlCanvas::drawImage(std::string_view path, const Box& box, float alpha)
{
    SDL_FRect target = toPixels(box);
    if (CachedTexture* cached = preparedImage(path, target, alpha))
        SDL_RenderCopyF(m_renderer, cached->texture.get(), nullptr, &target);
}

void SdlCanvas::scaledParts(std::string_view path, const Box& box, bool backdrop, std::vector<SDL_Rect>& into) const
{
    SDL_FRect target = toPixels(box);
    auto it = m_images.entries.find(path);
    const CachedTexture* cached = it == m_images.entries.end() || !it->second.texture ? nullptr : &it->second;
    // Cut to whole pixels as the copy is; a picture not made yet may be scaled.
    if (!cached || cached->width != static_cast<int>(target.w) || cached->height != static_cast<int>(target.h)) {
        into.push_back({ static_cast<int>(std::floor(target.x)) - 1, static_cast<int>(std::floor(target.y)) - 1,
            static_cast<int>(std::ceil(target.w)) + 3, static_cast<int>(std::ceil(target.h)) + 3 });
    }
    if (!backdrop)
        return;
    // Every part over a bar is an edge stretched across it.
    Reach across = reachOf(target.x, target.w, m_viewport.offsetX, m_targetWidth);
    Reach down = reachOf(target.y, target.h, m_viewport.offsetY, m_targetHeight);
    std::array<Span, 3> columns = spansOf(target.x, target.w, across, m_targetWidth, 1);
    std::array<Span, 3> rows = spansOf(target.y, target.h, down, m_targetHeight, 1);
    for (std::size_t column = 0; column < columns.size(); ++column) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const Span& x = columns[column];
            const Span& y = rows[row];
            if ((column != 1 || row != 1) && x.length > 0 && y.length > 0)
                into.push_back({ x.at, y.at, x.length, y.length });
        }
    }
}

bool SdlCanvas::makeEdges(CachedTexture& cached)
{
    if (cached.edges[0])
        return true;
    Uint32 format = 0;
    if (SDL_QueryTexture(cached.texture.get(), &format, nullptr, nullptr, nullptr) != 0)
        return false;
    const int w = cached.width;
    const int h = cached.height;
    const SDL_Rect sources[] = { { 0, 0, w, 1 }, { 0, h - 1, w, 1 }, { 0, 0, 1, h }, { w - 1, 0, 1, h } };
    std::array<TexturePtr, 4> edges;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(cached.texture.get(), 255);
    bool copied = true;
    for (std::size_t i = 0; i < edges.size() && copied; ++i) {
        edges[i].reset(SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, sources[i].w, sources[i].h));
        copied = edges[i] && SDL_SetRenderTarget(m_renderer, edges[i].get()) == 0
            && SDL_RenderCopy(m_renderer, cached.texture.get(), &sources[i], nullptr) == 0;
    }
    SDL_SetRenderTarget(m_renderer, previous);
    if (!copied) {
        log::debug("canvas", std::string("cannot copy a backdrop's edges: ") + SDL_GetError());
        return false;
    }
    cached.edges = std::move(edges);
    cached.edgeBytes = textureBytes(w, 2) + textureBytes(2, h);
    cached.bytes += cached.edgeBytes;
    m_images.bytes += cached.edgeBytes;
    m_images.drawnBytes += cached.edgeBytes;
    return true;
}

void SdlCanvas::drawBackdrop(std::string_view path, const Box& box, float alpha)
{
    SDL_FRect target = toPixels(box);
    CachedTexture* cached = preparedImage(path, target, alpha);
    if (!cached)
        return;
    // The picture and its bars in up to nine parts: the picture in the middle,
    // its edge rows and columns stretched across the bars beside it and its
    // corner pixels into the corners. Every part lies on whole pixels, the
    // picture too, so the parts meet without a gap or an overlap whichever
    // renderer draws them.
    Reach across = reachOf(target.x, target.w, m_viewport.offsetX, m_targetWidth);
    Reach down = reachOf(target.y, target.h, m_viewport.offsetY, m_targetHeight);
    std::array<Span, 3> columns = spansOf(target.x, target.w, across, m_targetWidth, cached->width);
    std::array<Span, 3> rows = spansOf(target.y, target.h, down, m_targetHeight, cached->height);
    SDL_Rect picture { columns[1].at, rows[1].at, columns[1].length, rows[1].length };
    SDL_RenderCopy(m_renderer, cached->texture.get(), nullptr, &picture);

    bool anyBar = columns[0].length > 0 || columns[2].length > 0 || rows[0].length > 0 || rows[2].length > 0;
    if (!anyBar || !makeEdges(*cached))
        return;
    // The edges keep the size the picture was decoded at, which a picture
    // kept at its drawn size no longer has: the bars take their pixels by it.
    int edgeWidth = cached->width;
    int edgeHeight = cached->height;
    SDL_QueryTexture(cached->edges[0].get(), nullptr, nullptr, &edgeWidth, nullptr);
    SDL_QueryTexture(cached->edges[2].get(), nullptr, nullptr, nullptr, &edgeHeight);
    columns = spansOf(target.x, target.w, across, m_targetWidth, edgeWidth);
    rows = spansOf(target.y, target.h, down, m_targetHeight, edgeHeight);
    // The rows above and below come from the top and bottom edges, corners
    // included; the parts beside the picture from the left and right edges.
    bool blend = !cached->opaque || alpha < 1;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const Span& x = columns[column];
            const Span& y = rows[row];
            if ((column == 1 && row == 1) || x.length <= 0 || y.length <= 0)
                continue;
            SDL_Texture* edge = row != 1 ? cached->edges[row == 0 ? 0 : 1].get() : cached->edges[column == 0 ? 2 : 3].get();
            SDL_Rect source = row != 1 ? SDL_Rect { x.sourceAt, 0, x.sourceLength, 1 } : SDL_Rect { 0, y.sourceAt, 1, y.sourceLength };
            SDL_Rect part { x.at, y.at, x.length, y.length };
            SDL_SetTextureBlendMode(edge, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureAlphaMod(edge, toByte(alpha));
            SDL_RenderCopy(m_renderer, edge, &source, &part);
        }
    }
}

void SdlCanvas::fill(const SDL_FRect& target, Color color, float alpha)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, toByte(alpha * static_cast<float>(color.a) / 255));
    SDL_RenderFillRectF(m_renderer, &target);
}

void SdlCanvas::fillBox(const Box& box, Color color, float alpha)
{
    fill(toPixels(box), color, alpha);
}

void SdlCanvas::fillBackdrop(const Box& box, Color color, float alpha)
{
    SDL_FRect target = toPixels(box);
    Reach across = reachOf(target.x, target.w, m_viewport.offsetX, m_targetWidth);
    Reach down = reachOf(target.y, target.h, m_viewport.offsetY, m_targetHeight);
    float left = across.before ? std::min(target.x, 0.f) : target.x;
    float top = down.before ? std::min(target.y, 0.f) : target.y;
    float right = across.after ? std::max(target.x + target.w, static_cast<float>(m_targetWidth)) : target.x + target.w;
    float bottom = down.after ? std::max(target.y + target.h, static_cast<float>(m_targetHeight)) : target.y + target.h;
    fill(SDL_FRect { left, top, right - left, bottom - top }, color, alpha);
}

void SdlCanvas::fillRoundedRows(const Box& box, float radius, float top, float bottom, Color color, float alpha)
{
    if (radius <= 0) {
        float from = std::max(top, box.y);
        fillBox({ box.x, from, box.width, std::min(bottom, box.y + box.height) - from }, color, alpha);
        return;
    }
    SDL_FRect shape = toPixels(box);
    float round = std::clamp(radius * m_viewport.scale, 0.f, std::min(shape.w, shape.h) / 2);
    int first = static_cast<int>(std::lround(std::max(m_viewport.offsetY + top * m_viewport.scale, shape.y)));
    int last = static_cast<int>(std::lround(std::min(m_viewport.offsetY + bottom * m_viewport.scale, shape.y + shape.h)));
    // How far the curve stands in from the box's sides at a height.
    auto inset = [&](float y) {
        float into = std::max(shape.y + round - y, y - (shape.y + shape.h - round));
        if (into <= 0)
            return 0.f;
        into = std::min(into, round);
        return round - std::sqrt(round * round - into * into);
    };
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (int row = first; row < last;) {
        float in = inset(static_cast<float>(row) + 0.5f);
        int rows = 1;
        // The rows clear of the corners go in one piece.
        if (in == 0) {
            while (row + rows < last && inset(static_cast<float>(row + rows) + 0.5f) == 0)
                ++rows;
        }
        fillSpan(row, rows, shape.x + in, shape.x + shape.w - in, color, alpha);
        row += rows;
    }
}

// Whole pixels between `left` and `right` at full strength; the pixel each
// end cuts is blended by how much of it lies inside, so a curve reads smooth.
void SdlCanvas::fillSpan(int row, int rows, float left, float right, Color color, float alpha)
{
    if (right <= left)
        return;
    float strength = alpha * static_cast<float>(color.a) / 255;
    auto fill = [&](int x, int width, float coverage) {
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, toByte(strength * coverage));
        SDL_Rect target { x, row, width, rows };
        SDL_RenderFillRect(m_renderer, &target);
    };
    auto firstWhole = static_cast<int>(std::ceil(left));
    auto endWhole = static_cast<int>(std::floor(right));
    if (endWhole < firstWhole) {
        // Within one pixel.
        fill(endWhole, 1, right - left);
        return;
    }
    if (endWhole > firstWhole)
        fill(firstWhole, endWhole - firstWhole, 1);
    if (static_cast<float>(firstWhole) > left)
        fill(firstWhole - 1, 1, static_cast<float>(firstWhole) - left);
    if (right > static_cast<float>(endWhole))
        fill(endWhole, 1, right - static_cast<float>(endWhole));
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

    TextKeyView key { style.font, pixelSize, wrapPixels, static_cast<int>(style.align), style.balanced, text };
    auto it = m_texts.entries.find(key);
    if (it == m_texts.entries.end()) {
        CachedTexture cached;
        if (auto surface = m_media.renderText(text, style, pixelSize, wrapPixels)) {
            cached.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
            cached.width = surface->w;
            cached.height = surface->h;
            cached.bytes = cached.texture ? textureBytes(surface->w, surface->h) : 0;
            cached.layoutBaseline = m_media.measuredBaseline(style);
            if (TTF_Font* font = m_media.font(style.font, pixelSize))
                cached.drawnBaseline = TTF_FontAscent(font);
        }
        it = m_texts.entries.emplace(TextKey { style.font, pixelSize, wrapPixels, key.align, key.balanced, std::string(text) }, std::move(cached)).first;
        m_texts.bytes += it->second.bytes;
    }
    touch(m_texts, it->second);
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
    // Glyphs rasterised at this size stand a fraction higher or lower in their
    // texture than at the size the layout measured them at; set on the layout's
    // baseline, to the nearest pixel, texts stand where their screen put them.
    float baseline = area.y + it->second.layoutBaseline * pixelsPerUnit;
    SDL_FRect target { std::round(left), std::round(baseline) - static_cast<float>(it->second.drawnBaseline), width, height };
    SDL_RenderCopyF(m_renderer, texture, nullptr, &target);
}

}
