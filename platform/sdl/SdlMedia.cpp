#include "platform/sdl/SdlMedia.h"

#include "platform/core/ContentArea.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlResourceFolder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace quillora::sdl {

namespace {

// Texts are measured at four pixels per unit, which keeps the rounding of
// glyph metrics well below what a person could see.
constexpr float kMeasureScale = 4;

}

namespace {

// Pictures without transparency are decoded into the four-byte form that
// textures take, so making their texture is a plain copy. Runs on the worker
// too: it reads the folder and nothing else.
DecodedPicture readAndDecode(const Folder& resources, const std::string& file)
{
    DecodedPicture picture;
    auto bytes = resources.read(file);
    if (!bytes) {
        picture.read = false;
        return picture;
    }
    picture.surface = decodePng(*bytes, picture.error);
    if (picture.surface && picture.surface->format->format == SDL_PIXELFORMAT_RGB24)
        picture.surface.reset(SDL_ConvertSurfaceFormat(picture.surface.get(), SDL_PIXELFORMAT_RGB888, 0));
    return picture;
}

}

SdlMedia::SdlMedia(const Folder& resources)
    : m_resources(resources)
    , m_worker([&resources](const std::string& file) { return readAndDecode(resources, file); })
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

void SdlMedia::setAside(const std::string& file, const std::string& key, const std::string& message)
{
    m_setAside.insert(file);
    logOnce(key, message + "; another size of it is drawn if one ships");
}

void SdlMedia::reportMissingImage(const std::string& path)
{
    bool shipsUndrawable = false;
    for (int factor = 1; factor <= 4; ++factor)
        shipsUndrawable = shipsUndrawable || m_setAside.contains(variantFileName(path, factor));
    if (shipsUndrawable)
        logOnce("missing:" + path, "image not drawn: " + log::quoted(path) + " (no variant of it that ships can be drawn)");
    else
        logOnce("missing:" + path, "image not found: " + log::quoted(path) + " (no variant of it ships)");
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

bool SdlMedia::canDraw(const std::string& file)
{
    return fileExists(file) && !m_setAside.contains(file);
}

void SdlMedia::decodeAhead(std::vector<std::string> files)
{
    m_worker.want(files);
}

void SdlMedia::prefetch(std::span<const PictureAhead> pictures)
{
    std::vector<std::string> files;
    for (const PictureAhead& picture : pictures) {
        Size drawn = picture.drawn;
        if (drawn.width <= 0 || drawn.height <= 0) {
            std::optional<Size> own = imageSize(picture.path);
            if (!own)
                continue;
            drawn = *own;
        }
        // As the canvas cuts a box to whole pixels.
        int width = static_cast<int>(drawn.width * m_pixelsPerUnit);
        int height = static_cast<int>(drawn.height * m_pixelsPerUnit);
        if (width <= 0 || height <= 0)
            continue;
        if (std::optional<ImageVariant> variant = variantToDraw(picture.path, m_pixelsPerUnit))
            files.push_back(std::move(variant->file));
        else
            reportMissingImage(picture.path);
    }
    m_worker.want(files);
}

void SdlMedia::dropDecodedAhead()
{
    m_worker.drop();
}

SurfacePtr SdlMedia::decode(const std::string& file)
{
    std::optional<DecodedPicture> ready = m_worker.take(file);
    DecodedPicture picture = ready ? std::move(*ready) : readAndDecode(m_resources, file);
    if (!picture.read)
        setAside(file, "read:" + file, "cannot read image " + log::quoted(file));
    else if (!picture.surface)
        setAside(file, "decode:" + file, "cannot decode image " + log::quoted(file) + ": " + picture.error);
    return std::move(picture.surface);
}

std::optional<std::pair<int, int>> SdlMedia::pixelSize(const std::string& file)
{
    auto bytes = m_resources.read(file);
    if (!bytes) {
        setAside(file, "read:" + file, "cannot read image " + log::quoted(file));
        return std::nullopt;
    }
    // A PNG gives its size in its header, so laying a screen out decodes nothing.
    if (std::optional<PixelSize> header = pngHeaderSize(*bytes); header && header->width > 0 && header->height > 0) {
        if (std::optional<std::string> refused = refusedSize(*header)) {
            setAside(file, "decode:" + file, "cannot decode image " + log::quoted(file) + ": " + *refused);
            return std::nullopt;
        }
        return std::pair { header->width, header->height };
    }
    std::string error;
    SurfacePtr surface = decodePng(*bytes, error);
    if (!surface) {
        setAside(file, "decode:" + file, "cannot decode image " + log::quoted(file) + ": " + error);
        return std::nullopt;
    }
    return std::pair { surface->w, surface->h };
}

std::optional<std::pair<int, int>> SdlMedia::variantPixels(const std::string& file)
{
    if (auto it = m_variantPixels.find(file); it != m_variantPixels.end())
        return it->second;
    std::optional<std::pair<int, int>> pixels = pixelSize(file);
    m_variantPixels.emplace(file, pixels);
    return pixels;
}

std::optional<ImageVariant> SdlMedia::variantToDraw(const std::string& path, float pixelsPerUnit)
{
    return chooseImageVariant(path, pixelsPerUnit,
        [this](const std::string& file) { return canDraw(file) && variantPixels(file).has_value(); });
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
        if (!canDraw(file))
            continue;
        if (auto pixels = variantPixels(file))
            size = Size { static_cast<float>(pixels->first) / static_cast<float>(factor), static_cast<float>(pixels->second) / static_cast<float>(factor) };
    }
    if (!size)
        reportMissingImage(name);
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
    // Lines that name no font are skipped, and told once for the table.
    std::size_t skipped = 0;
    std::string firstSkipped;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        auto tab = line.find('\t');
        if (tab == std::string::npos) {
            if (skipped++ == 0)
                firstSkipped = line;
            continue;
        }
        std::string file = line.substr(tab + 1);
        if (!file.empty() && file.back() == '\r')
            file.pop_back();
        m_fontFiles[line.substr(0, tab)] = file;
        if (m_fallbackFont.empty())
            m_fallbackFont = file;
    }
    if (skipped > 0)
        log::debug("media", std::string(kFontTable) + ": " + std::to_string(skipped) +
                                " lines name no font (a name, a tab and a file) and are skipped, the first " +
                                log::quoted(firstSkipped));
}

TTF_Font* SdlMedia::font(const std::string& requested, int pixelSize)
{
    if (!m_fontTableLoaded)
        loadFontTable();
    std::string file;
    if (auto it = m_fontFiles.find(requested); it != m_fontFiles.end()) {
        file = it->second;
    } else if (requested.empty() && !m_fallbackFont.empty()) {
        // A text that names no font (the engine's own, before an app chose one) asks for the fallback.
        file = m_fallbackFont;
    } else if (!m_fallbackFont.empty()) {
        logOnce("font:" + requested, "no shipped font for " + log::quoted(requested) + "; using " + log::quoted(m_fallbackFont));
        file = m_fallbackFont;
    } else {
        return nullptr;
    }
    pixelSize = std::max(pixelSize, 1);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastAsked = ++m_fontsAsked;
        return it->second.font.get();
    }

    FontPtr opened;
    std::string name = "Fonts/" + file;
    if (auto* folder = dynamic_cast<const SdlResourceFolder*>(&m_resources)) {
        // Read from the file as glyphs are wanted: a font's file is mostly
        // glyphs a screen never sets, and need not sit in memory whole.
        SDL_RWops* source = folder->openStream(name);
        if (!source) {
            logOnce("fontfile:" + file, "cannot read font " + log::quoted(name));
            return nullptr;
        }
        opened.reset(TTF_OpenFontRW(source, 1, pixelSize));
    } else {
        auto bytes = m_fontBytes.find(file);
        if (bytes == m_fontBytes.end()) {
            auto read = m_resources.read(name);
            if (!read) {
                logOnce("fontfile:" + file, "cannot read font " + log::quoted(name));
                return nullptr;
            }
            bytes = m_fontBytes.emplace(file, std::move(*read)).first;
        }
        // The bytes stay in m_fontBytes for as long as any font made from them.
        SDL_RWops* source = SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()));
        opened.reset(TTF_OpenFontRW(source, 1, pixelSize));
    }
    if (!opened) {
        logOnce("fontopen:" + file, "cannot open font " + log::quoted(file) + ": " + TTF_GetError());
        return nullptr;
    }
    if (m_fonts.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(),
            [](const auto& a, const auto& b) { return a.second.lastAsked < b.second.lastAsked; });
        m_fonts.erase(oldest);
    }
    ++m_fontsOpened;
    return m_fonts.emplace(key, OpenFont { std::move(opened), ++m_fontsAsked }).first->second.font.get();
}

std::vector<std::string> SdlMedia::wrapParagraph(TTF_Font* font, std::string_view paragraph, int wrapPixels)
{
    // Greedy: as many words as fit, a word that fits nowhere on a line of its own.
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', at);
        std::string_view word = paragraph.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        int width = 0;
        TTF_SizeUTF8(font, candidate.c_str(), &width, nullptr);
        if (width > wrapPixels && !line.empty()) {
            lines.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        if (space == std::string_view::npos)
            break;
        at = space + 1;
    }
    lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> SdlMedia::balanceParagraph(TTF_Font* font, std::string_view paragraph, int wrapPixels)
{
    std::vector<std::string> lines = wrapParagraph(font, paragraph, wrapPixels);
    if (lines.size() < 2)
        return lines;
    // A narrower wrap never needs fewer lines, so the narrowest width that
    // still needs no more than the full width's is found by halving.
    int low = 1;
    int high = wrapPixels;
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (wrapParagraph(font, paragraph, middle).size() <= lines.size())
            high = middle;
        else
            low = middle + 1;
    }
    return wrapParagraph(font, paragraph, high);
}

std::vector<std::string> SdlMedia::breakLines(TTF_Font* font, std::string_view text, int wrapPixels, bool balanced)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (wrapPixels <= 0) {
            lines.emplace_back(paragraph);
        } else {
            std::vector<std::string> wrapped = balanced ? balanceParagraph(font, paragraph, wrapPixels) : wrapParagraph(font, paragraph, wrapPixels);
            std::move(wrapped.begin(), wrapped.end(), std::back_inserter(lines));
        }
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    // A line broken by the wrap never ends in a blank; blanks the text itself
    // ends a line with are kept and take their room, so a label such as
    // "Time: " keeps its gap before the value set beside it.
    return lines;
}

namespace {

// Lays a white line over the block, its ink over what is there: lines are
// closer than some fonts are tall, and a plain copy would erase the
// descenders of the line above with the blank top of the next. Done by hand
// because SDL's blend rounds, and a line over nothing must come out as drawn.
void layLineOver(const SDL_Surface& line, SDL_Surface& block, int left, int top)
{
    for (int y = std::max(0, -top); y < line.h && top + y < block.h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line.pixels) + y * line.pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block.pixels) + (top + y) * block.pitch);
        for (int x = std::max(0, -left); x < line.w && left + x < block.w; ++x) {
            Uint32 source = from[x] >> 24;
            Uint32 under = to[left + x] >> 24;
            Uint32 alpha = source + (under * (255 - source) + 127) / 255;
            to[left + x] = (alpha << 24) | (from[x] & 0x00FFFFFF);
        }
    }
}

}

std::optional<SdlMedia::TextBlock> SdlMedia::layOut(std::string_view text, const TextStyle& style, int pixelSize, int wrapPixels)
{
    if (text.empty())
        return std::nullopt;
    TTF_Font* font = this->font(style.font, pixelSize);
    if (!font)
        return std::nullopt;
    // Lines are set one by one at a fixed line height, the same in every font,
    // so a text takes the room its screen gives it whichever font serves.
    TextBlock block;
    block.font = font;
    block.lines = breakLines(font, text, wrapPixels, style.balanced);
    for (const std::string& line : block.lines) {
        int width = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &width, nullptr) != 0) {
            logOnce("render:" + style.font, "cannot set text in " + log::quoted(style.font) + ": " + TTF_GetError());
            return std::nullopt;
        }
        block.width = std::max(block.width, width);
    }
    block.advance = static_cast<int>(std::lround(static_cast<float>(pixelSize) * kLineHeight));
    block.height = static_cast<int>(block.lines.size() - 1) * block.advance + TTF_FontHeight(font);
    if (block.width <= 0 || block.height <= 0)
        return std::nullopt;
    return block;
}

SurfacePtr SdlMedia::renderText(std::string_view text, const TextStyle& style, int pixelSize, int wrapPixels)
{
    auto block = layOut(text, style, pixelSize, wrapPixels);
    if (!block)
        return nullptr;
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, block->width, block->height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target)
        return nullptr;
    SDL_FillRect(target.get(), nullptr, 0);
    SDL_Color white { 255, 255, 255, 255 };
    int top = 0;
    for (const std::string& line : block->lines) {
        // Rendered in white and tinted by the canvas, so one texture serves every colour.
        SurfacePtr surface(line.empty() ? nullptr : TTF_RenderUTF8_Blended(block->font, line.c_str(), white));
        if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!line.empty() && !surface) {
            logOnce("render:" + style.font, "cannot set text in " + log::quoted(style.font) + ": " + TTF_GetError());
            return nullptr;
        }
        if (surface) {
            int left = style.align == TextAlign::Center ? (block->width - surface->w) / 2 : style.align == TextAlign::Right ? block->width - surface->w : 0;
            layLineOver(*surface, *target, left, top);
        }
        top += block->advance;
    }
    return target;
}

namespace {

std::string measureKey(std::string_view text, const TextStyle& style)
{
    std::string key = style.font;
    key += '|';
    key += std::to_string(style.size);
    key += '|';
    key += std::to_string(style.width);
    key += style.balanced ? "|b|" : "|w|";
    key += text;
    return key;
}

// The code point that starts at `at`, and moves `at` past it; a byte that
// starts no well-formed sequence gives nothing and is stepped over alone.
std::optional<Uint32> nextCodePoint(std::string_view text, std::size_t& at)
{
    auto byte = static_cast<unsigned char>(text[at++]);
    if (byte < 0x80)
        return byte;
    int following = byte >= 0xF0 && byte < 0xF8 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (following < 0 || at + static_cast<std::size_t>(following) > text.size())
        return std::nullopt;
    Uint32 point = byte & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
        ++at;
    }
    return point;
}

}

float SdlMedia::measuredBaseline(const TextStyle& style)
{
    int pixelSize = static_cast<int>(std::lround(style.size * kMeasureScale));
    TTF_Font* font = pixelSize > 0 ? this->font(style.font, pixelSize) : nullptr;
    return font ? static_cast<float>(TTF_FontAscent(font)) / kMeasureScale : 0;
}

TextInk SdlMedia::measureInk(std::string_view text, const TextStyle& style)
{
    std::string key = measureKey(text, style);
    if (auto it = m_textInks.find(key); it != m_textInks.end())
        return it->second;
    TextInk ink;
    int pixelSize = static_cast<int>(std::lround(style.size * kMeasureScale));
    TTF_Font* font = pixelSize > 0 ? this->font(style.font, pixelSize) : nullptr;
    // The glyphs' boxes, from the font's metrics: measuring draws nothing.
    int above = 0;
    int below = 0;
    bool inked = false;
    std::string_view line = text.substr(0, text.find('\n'));
    for (std::size_t at = 0; font && at < line.size();) {
        std::optional<Uint32> point = nextCodePoint(line, at);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (!point || TTF_GlyphMetrics32(font, *point, &minX, &maxX, &minY, &maxY, &advance) != 0)
            continue;
        // A blank has an empty box, which would pull the ink to the baseline.
        if (minX == maxX || minY == maxY)
            continue;
        above = inked ? std::max(above, maxY) : maxY;
        below = inked ? std::max(below, -minY) : -minY;
        inked = true;
    }
    if (inked) {
        ink = { measuredBaseline(style), static_cast<float>(above) / kMeasureScale, static_cast<float>(below) / kMeasureScale };
    }
    if (m_textInks.size() >= kMaxMeasuredTexts)
        m_textInks.clear();
    m_textInks.emplace(std::move(key), ink);
    return ink;
}

Size SdlMedia::measureText(std::string_view text, const TextStyle& style)
{
    std::string key = measureKey(text, style);
    if (auto it = m_textSizes.find(key); it != m_textSizes.end())
        return it->second;
    Size size;
    int pixelSize = static_cast<int>(std::lround(style.size * kMeasureScale));
    if (auto block = layOut(text, style, pixelSize, static_cast<int>(std::lround(style.width * kMeasureScale))))
        size = { static_cast<float>(block->width) / kMeasureScale, static_cast<float>(block->height) / kMeasureScale };
    // Texts that change often (a score, a clock) would grow this without end.
    if (m_textSizes.size() >= kMaxMeasuredTexts)
        m_textSizes.clear();
    m_textSizes.emplace(std::move(key), size);
    return size;
}

}
