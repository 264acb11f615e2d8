#pragma once

#include "platform/sdl/SdlHandles.h"

#include <string>
#include <string_view>

namespace quillora::sdl {

// Every picture the app ships is a PNG, read and written here with libpng
// itself: SDL_image would bring the decoders of six other formats, and their
// libraries, into every start of the app.

// A surface of the file's pixels: three bytes a pixel (red, green, blue) for
// a picture without transparency, four (red, green, blue, alpha) for one with
// it. Null, with the reason in `error`, when the bytes are no PNG it can read.
SurfacePtr decodePng(std::string_view bytes, std::string& error);

// Writes a surface as a PNG file; false, with the reason in `error`, when it cannot.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& error);

}
