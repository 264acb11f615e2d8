#include "platform/sdl/SdlAudio.h"

#include "platform/core/Log.h"

namespace quillora::sdl {

namespace {

bool isPlaying(const Mix_Chunk* chunk)
{
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk)
            return true;
    }
    return false;
}

}

SdlAudio::SdlAudio(const Folder& resources)
    : m_resources(resources)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::debug("audio", std::string("no audio: ") + SDL_GetError());
        return;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log::debug("audio", std::string("MP3 decoding unavailable: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::debug("audio", std::string("cannot open the audio device: ") + Mix_GetError());
        return;
    }
    m_open = true;
}

SdlAudio::~SdlAudio()
{
    if (m_open) {
        Mix_HaltChannel(-1);
        m_chunks.clear();
        m_released.clear();
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::load(std::string_view path)
{
    return m_open && chunk(std::string(path)) != nullptr;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path)
{
    freeFinished();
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
    if (!m_open)
        return;
    if (Mix_Chunk* loaded = chunk(std::string(path)); loaded && Mix_PlayChannel(-1, loaded, 0) < 0)
        log::debug("audio", "cannot play \"" + std::string(path) + "\": " + Mix_GetError());
}

void SdlAudio::stopAll()
{
    if (m_open)
        Mix_HaltChannel(-1);
}

void SdlAudio::unload(std::string_view path)
{
    if (!m_open)
        return;
    freeFinished();
    const auto it = m_chunks.find(std::string(path));
    if (it == m_chunks.end() || !it->second)
        return;
    if (isPlaying(it->second.get()))
        m_released.push_back(std::move(it->second));
    m_chunks.erase(it);
}

void SdlAudio::freeFinished()
{
    std::erase_if(m_released, [](const ChunkPtr& released) { return !isPlaying(released.get()); });
}

}
