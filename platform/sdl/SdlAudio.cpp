#include "platform/sdl/SdlAudio.h"

#include "platform/core/Log.h"

namespace quillora::sdl {

SdlAudio::SdlAudio(const Folder& resources)
    : m_resources(resources)
{
}

SdlAudio::~SdlAudio()
{
    if (!m_started)
        return;
    if (m_open) {
        Mix_HaltChannel(-1);
        m_chunks.clear();
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open()
{
    // The device opens when the first recording is wanted: start-up and the
    // screens without sound never pay for it, nor for its mixing thread.
    if (m_started)
        return m_open;
    m_started = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::debug("audio", std::string("no audio: ") + SDL_GetError());
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log::debug("audio", std::string("MP3 decoding unavailable: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::debug("audio", std::string("cannot open the audio device: ") + Mix_GetError());
        return false;
    }
    m_open = true;
    return true;
}

bool SdlAudio::load(std::string_view path)
{
    return open() && chunk(std::string(path)) != nullptr;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path)
{
    if (auto it = m_chunks.find(path); it != m_chunks.end())
        return it->second.get();
    ChunkPtr chunk;
    if (auto bytes = m_resources.read(path)) {
        chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
        if (!chunk)
            log::debug("audio", "cannot decode \"" + path + "\": " + Mix_GetError());
    } else {
        log::debug("audio", "recording not found: \"" + path + "\"");
    }
    return m_chunks.emplace(path, std::move(chunk)).first->second.get();
}

void SdlAudio::play(std::string_view path)
{
    if (!open())
        return;
    if (Mix_Chunk* loaded = chunk(std::string(path)); loaded && Mix_PlayChannel(-1, loaded, 0) < 0)
        log::debug("audio", "cannot play \"" + std::string(path) + "\": " + Mix_GetError());
}

void SdlAudio::stopAll()
{
    if (m_open)
        Mix_HaltChannel(-1);
}

}
