#pragma once

#include "platform/core/AudioPlayer.h"
#include "platform/core/Folder.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlMixer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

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
    void unload(std::string_view path) override;

private:
    bool open();
    Mix_Chunk* chunk(const std::string& path);
    // Frees the released recordings that have stopped playing.
    void freeFinished();

    const Folder& m_resources;
    std::unique_ptr<SdlMixer> m_mixer;
    bool m_started = false;
    bool m_open = false;
    // Each recording is decoded once and kept until it is unloaded. One that
    // could not be loaded stays here as null, so it is reported once.
    std::map<std::string, ChunkPtr> m_chunks;
    // Unloaded while playing: freeing a chunk halts its channel, so it waits
    // here until its recording has ended.
    std::vector<ChunkPtr> m_released;
};

}
