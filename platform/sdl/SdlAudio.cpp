#include "platform/sdl/SdlAudio.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"

namespace quillora::sdl {

SdlAudio::SdlAudio(const Folder& resources)
    : m_resources(resources)
{
}

SdlAudio::~SdlAudio()
{
    if (!m_started)
        return;
    if (m_open)
        m_mixer->haltChannel(-1);
    // The chunks go back to the library before it is unloaded.
    m_chunks.clear();
    m_released.clear();
    if (m_open)
        m_mixer->closeAudio();
    if (m_mixer)
        m_mixer->quit();
    m_mixer.reset();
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
    m_mixer = SdlMixer::load();
    if (!m_mixer)
        return false;
    if ((m_mixer->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log::debug("audio", std::string("MP3 decoding unavailable: ") + Mix_GetError());
    if (m_mixer->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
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
    freeFinished();
    if (auto it = m_chunks.find(path); it != m_chunks.end())
        return it->second.get();
    ChunkPtr chunk;
    if (auto bytes = m_resources.read(path)) {
        chunk = m_mixer->ownChunk(m_mixer->loadWav(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
        if (!chunk)
            log::debug("audio", "cannot decode " + log::quoted(path) + ": " + Mix_GetError());
    } else {
        log::debug("audio", "recording not found: " + log::quoted(path));
    }
    return m_chunks.emplace(path, std::move(chunk)).first->second.get();
}

void SdlAudio::play(std::string_view path)
{
    if (!open())
        return;
    if (Mix_Chunk* loaded = chunk(std::string(path)); loaded && m_mixer->playChannelTimed(-1, loaded, 0, -1) < 0)
        log::debug("audio", "cannot play " + log::quoted(path) + ": " + Mix_GetError());
}

void SdlAudio::stopAll()
{
    if (m_open)
        m_mixer->haltChannel(-1);
}

void SdlAudio::unload(std::string_view path)
{
    if (!m_open)
        return;
    freeFinished();
    const auto it = m_chunks.find(std::string(path));
    if (it == m_chunks.end() || !it->second)
        return;
    if (m_mixer->isPlaying(it->second.get()))
        m_released.push_back(std::move(it->second));
    m_chunks.erase(it);
}

void SdlAudio::freeFinished()
{
    std::erase_if(m_released, [this](const ChunkPtr& released) { return !m_mixer->isPlaying(released.get()); });
}

}
