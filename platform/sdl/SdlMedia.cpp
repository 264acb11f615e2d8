#include "platform/sdl/SdlMedia.h"

#include "platform/core/ContentArea.h"
#include "platform/core/Log.h"

#include <cmath>
#include <sstream>

namespace quillora::sdl {

namespace {

// Texts are measured at four pixels per unit, which keeps the rounding of
// glyph metrics well below what a person could see.
constexpr float kMeasureScale = 4;

TTF_Font* prepare(TTF_Font* font, const TextStyle& style)
{
    int align = style.align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
        : style.align == TextAlign::Right        ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_LEFT;
    TTF_SetFontWrappedAlign(font, align);
    return font;
}

}

SdlMedia::SdlMedia(const Folder& resources)
    : m_resources(resources)
{
}

SdlMedia::~SdlMedia()
{
    m_fonts.clear();
}

void SdlMedia::logOnce(const std::string& key, const std::string& message)
{
    if (m_logged.insert(key).second)
        log::debug("media", message);
}

bool SdlMedia::fileExists(const std::string& file)
{
    auto it = m_exists.find(file);
    if (it != m_exists.end())
        return it->second;
    bool exists = m_resources.canRead(file);
    m_exists.emplace(file, exists);
    return exists;
}

SurfacePtr SdlMedia::decode(const std::string& file)
{
    auto bytes = m_resources.read(file);
    if (!bytes) {
        logOnce("read:" + file, "cannot read image \"" + file + "\"");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfacePtr surface(IMG_Load_RW(source, 1));
    if (!surface)
        logOnce("decode:" + file, "cannot decode image \"" + file + "\": " + IMG_GetError());
    return surface;
}

std::optional<Size> SdlMedia::imageSize(std::string_view path)
{
    if (auto it = m_imageSizes.find(path); it != m_imageSizes.end())
        return it->second;
    std::string name(path);
    std::optional<Size> size;
    // The smallest variant that ships gives the size, divided by its factor.
    for (int factor = 1; factor <= 4 && !size; ++factor) {
        std::string file = variantFileName(name, factor);
        if (!fileExists(file))
            continue;
        if (auto surface = decode(file))
            size = Size { static_cast<float>(surface->w) / static_cast<float>(factor), static_cast<float>(surface->h) / static_cast<float>(factor) };
    }
    if (!size)
        logOnce("missing:" + name, "image not found: \"" + name + "\"");
    m_imageSizes.emplace(name, size);
    return size;
}

void SdlMedia::loadFontTable()
{
    m_fontTableLoaded = true;
    auto table = m_resources.read(kFontTable);
    if (!table) {
        log::debug("media", std::string("no font table \"") + kFontTable + "\"; texts will not be drawn");
        return;
    }
    std::istringstream lines(*table);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string file = line.substr(tab + 1);
        if (!file.empty() && file.back() == '\r')
            file.pop_back();
        m_fontFiles[line.substr(0, tab)] = file;
        if (m_fallbackFont.empty())
            m_fallbackFont = file;
    }
}

TTF_Font* SdlMedia::font(const std::string& requested, int pixelSize)
{
    if (!m_fontTableLoaded)
        loadFontTable();
    std::string file;
    if (auto it = m_fontFiles.find(requested); it != m_fontFiles.end()) {
        file = it->second;
    } else if (!m_fallbackFont.empty()) {
        logOnce("font:" + requested, "no shipped font for \"" + requested + "\"; using \"" + m_fallbackFont + "\"");
        file = m_fallbackFont;
    } else {
        return nullptr;
    }
    pixelSize = std::max(pixelSize, 1);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second.get();

    auto bytes = m_fontBytes.find(file);
    if (bytes == m_fontBytes.end()) {
        auto read = m_resources.read("Fonts/" + file);
        if (!read) {
            logOnce("fontfile:" + file, "cannot read font \"Fonts/" + file + "\"");
            return nullptr;
        }
        bytes = m_fontBytes.emplace(file, std::move(*read)).first;
    }
    // The bytes stay in m_fontBytes for as long as any font made from them.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()));
    FontPtr opened(TTF_OpenFontRW(source, 1, pixelSize));
    if (!opened) {
        logOnce("fontopen:" + file, "cannot open font \"" + file + "\": " + TTF_GetError());
        return nullptr;
    }
    return m_fonts.emplace(key, std::move(opened)).first->second.get();
}

SurfacePtr SdlMedia::renderText(std::string_view text, const TextStyle& style, int pixelSize, int wrapPixels)
{
    if (text.empty())
        return nullptr;
    TTF_Font* font = this->font(style.font, pixelSize);
    if (!font)
        return nullptr;
    prepare(font, style);
    std::string utf8(text);
    SDL_Color white { 255, 255, 255, 255 };
    // Rendered in white and tinted by the canvas, so one texture serves every opacity.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(std::max(wrapPixels, 0))));
    if (!surface)
        logOnce("render:" + style.font, "cannot set text in \"" + style.font + "\": " + TTF_GetError());
    return surface;
}

Size SdlMedia::measureText(std::string_view text, const TextStyle& style)
{
    std::ostringstream key;
    key << style.font << '|' << style.size << '|' << style.width << '|' << text;
    if (auto it = m_textSizes.find(key.str()); it != m_textSizes.end())
        return it->second;
    Size size;
    int pixelSize = static_cast<int>(std::lround(style.size * kMeasureScale));
    if (auto surface = renderText(text, style, pixelSize, static_cast<int>(std::lround(style.width * kMeasureScale))))
        size = { static_cast<float>(surface->w) / kMeasureScale, static_cast<float>(surface->h) / kMeasureScale };
    m_textSizes.emplace(key.str(), size);
    return size;
}

}
