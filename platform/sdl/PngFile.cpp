/*
 * Decodes PNG bytes held in memory into an SDL surface, and writes a surface out as a PNG file.
 * Decoding goes by stages: the signature, the size taken straight from the header bytes and held
 * to the bound, then libpng pulling from the caller's bytes. A libpng failure while decoding
 * stores its message and jumps back to decodeRows, so the surface and the row table belong to
 * decodePng, which settles them on either outcome. Saving uses libpng's simplified interface,
 * which returns a result instead of jumping.
 */
#include "platform/sdl/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quillora::sdl {

namespace {

// Borrows the caller's bytes: `at` is the next unread one and `left` counts from there to the end,
// so the two move together.
struct MemoryReader {
    const unsigned char* at;
    std::size_t left;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below never runs past the end.
    if (count > reader->left)
        png_error(png, "the file ends early");
    std::memcpy(out, reader->at, count);
    reader->at += count;
    reader->left -= count;
}

// libpng requires that an error handler not return. The message reaches decodePng's `error`
// through the error pointer before the jump to the setjmp in decodeRows.
void keepMessage(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Decodes into `surface` (made here) row by row; libpng leaves by longjmp on
// an error, so nothing in this frame has a destructor, and what it makes is
// held by the caller, who frees it either way.
bool decodeRows(png_structp png, png_infop info, SDL_Surface*& surface, png_bytep*& rows)
{
    // Comes back nonzero when a libpng call below fails. `surface` and `rows` refer to variables
    // in decodePng's frame, so what was stored in them before the jump is still there to free.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
    // Everything becomes eight bits a channel, red, green and blue, with
    // alpha where the file has any transparency.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_interlace_handling(png);
    // Applies the transformations asked for above to `info`, so they must precede it. The channel
    // count then describes the output: a palette file with transparency goes from one channel to
    // four.
    png_read_update_info(png, info);
    bool alpha = png_get_channels(png, info) == 4;
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), alpha ? 32 : 24,
        alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    // Sends SDL's failure down the same path as libpng's own, which fills `error`.
    if (!surface)
        png_error(png, SDL_GetError());
    rows = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * height));
    // Steps by the pitch because SDL may pad a row: five pixels of three bytes are 15 bytes, but
    // the pitch is 16.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
    png_read_image(png, rows);
    return true;
}

}

std::optional<PixelSize> pngHeaderSize(std::string_view bytes)
{
    // The explicit length keeps the zero bytes; without it the view would end at the first of
    // them.
    constexpr std::string_view kPngStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // 24 bytes cover the width at 16 and the height at 20, four bytes each, so the reads below
    // stay inside.
    if (bytes.size() < 24 || bytes.substr(0, kPngStart.size()) != kPngStart)
        return std::nullopt;
    // Bytes 00 00 08 E0 give 0x08E0, which is 2272.
    auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        // PNG allows no side past 2^31 - 1; a larger one is read as past the bound.
        return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX));
    };
    return PixelSize { bigEndian(16), bigEndian(20) };
}

std::optional<std::string> refusedSize(PixelSize size)
{
    // Counts four bytes a pixel even for a picture without alpha. Both limits matter: 4096 x 4096
    // is exactly 64 MB and passes, while 8192 x 8192 keeps to the sides but needs 256 MB.
    std::size_t bytes = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    if (size.width <= PictureBound::kMaxSide && size.height <= PictureBound::kMaxSide && bytes <= PictureBound::kMaxBytes)
        return std::nullopt;
    return "its header gives " + std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels, past the largest picture decoded ("
        + std::to_string(PictureBound::kMaxSide) + " pixels a side, " + std::to_string(PictureBound::kMaxBytes >> 20) + " MB)";
}

SurfacePtr decodePng(std::string_view bytes, std::string& error)
{
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
        error = "not a PNG file";
        return nullptr;
    }
    if (std::optional<PixelSize> size = pngHeaderSize(bytes)) {
        if (std::optional<std::string> refused = refusedSize(*size)) {
            error = *refused;
            return nullptr;
        }
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, keepMessage, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return nullptr;
    }
    MemoryReader reader { reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() };
    png_set_read_fn(png, &reader, readFromMemory);
    // A file whose first chunk is not where the header is looked for above
    // still meets the bound's sides in libpng itself.
    png_set_user_limits(png, PictureBound::kMaxSide, PictureBound::kMaxSide);
    SDL_Surface* surface = nullptr;
    png_bytep* rows = nullptr;
    bool decoded = decodeRows(png, info, surface, rows);
    // Freed while `png` still exists, as png_malloc made it; null, when decoding failed before the
    // table was made, is accepted.
    png_free(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return SurfacePtr(surface);
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error)
{
    // The converted copy has the byte order PNG_FORMAT_RGBA names, whatever format the caller's
    // surface has.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba->pixels, rgba->pitch, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

}
