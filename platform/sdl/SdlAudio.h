#pragma once

#include "platform/core/AudioPlayer.h"
#include "platform/core/Folder.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlMixer.h"

#include <map>
#include <memory>
#include <string>

namespace quillora::sdl {

// Plays recordings through SDL_mixer. A machine without a sound device still
// runs the app: the player logs once and stays silent.
class SdlAudio final : public AudioPlayer {
public:
    explicit SdlAudio(const Folder& resources);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool load(std::string_view path) override;
    void play(std::string_view path) override;
    void stopAll() override;

private:
    bool open();
    Mix_Chunk* chunk(const std::string& path);

    const Folder& m_resources;
    std::unique_ptr<SdlMixer> m_mixer;
    bool m_started = false;
    bool m_open = false;
    // Recordings are short; each is decoded once and kept.
    std::map<std::string, ChunkPtr> m_chunks;
};

}
