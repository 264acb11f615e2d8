#pragma once

#include "platform/sdl/SdlHandles.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::sdl {

// Every picture the app ships is a PNG, read and written here with libpng
// itself: SDL_image would bring the decoders of six other formats, and their
// libraries, into every start of the app.

// The largest picture decoded: a file that claims more is refused from its
// header, before a byte of it is decoded, since a picture of huge dimensions
// in a small file would take the memory of the whole machine. No shipped
// picture comes near: the largest, a backdrop for four pixels a unit, is
// 2272 x 1280 pixels, 11 MB decoded.
struct PictureBound {
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxBytes = 64u << 20;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size a PNG's header gives, read from its first chunk, which is IHDR at
// a fixed place; nothing when the bytes do not start as a PNG's do.
std::optional<PixelSize> pngHeaderSize(std::string_view bytes);

// Why a picture of this size is refused; nothing when it is within the bound.
std::optional<std::string> refusedSize(PixelSize size);

// A surface of the file's pixels: three bytes a pixel (red, green, blue) for
// a picture without transparency, four (red, green, blue, alpha) for one with
// it. Null, with the reason in `error`, when the bytes are no PNG it can read
// or the picture is past the bound.
SurfacePtr decodePng(std::string_view bytes, std::string& error);

// Writes a surface as a PNG file; false, with the reason in `error`, when it cannot.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}
