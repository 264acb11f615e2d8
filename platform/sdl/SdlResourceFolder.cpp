#include "platform/sdl/SdlResourceFolder.h"

#include <SDL.h>

namespace quillora::sdl {

namespace {

SDL_RWops* openForReading(const std::filesystem::path& root, std::string_view name)
{
    std::string full = (root / std::filesystem::path(name)).string();
    return SDL_RWFromFile(full.c_str(), "rb");
}

}

std::optional<std::string> SdlResourceFolder::read(std::string_view name) const
{
    SDL_RWops* file = openForReading(m_root, name);
    if (!file)
        return std::nullopt;
    std::string bytes;
    Sint64 size = SDL_RWsize(file);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(file, bytes.data(), 1, bytes.size());
        bytes.resize(got);
        if (got != static_cast<size_t>(size)) {
            SDL_RWclose(file);
            return std::nullopt;
        }
    }
    SDL_RWclose(file);
    return bytes;
}

SDL_RWops* SdlResourceFolder::open(std::string_view name) const
{
    return openForReading(m_root, name);
}

bool SdlResourceFolder::canRead(std::string_view name) const
{
    SDL_RWops* file = openForReading(m_root, name);
    if (!file)
        return false;
    SDL_RWclose(file);
    return true;
}

}
