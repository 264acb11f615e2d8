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
//
// An open device keeps a thread of SDL's mixing silence, waking every few
// milliseconds, even paused. So the device rests while nothing plays: the
// audio thread tells the loop when a recording ends (`endedEvent`), the loop
// waits a little for the next and then calls `rest`, and the next play opens
// the device again. Decoded recordings are kept across a rest.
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

    // The SDL event a recording's end arrives as; 0 before the device first
    // opened, or when SDL had no event to spare.
    static Uint32 endedEvent();
    // Whether nothing plays now.
    bool quiet() const;
    // Closes the device if nothing plays.
    void rest();
    bool deviceOpen() const { return m_open; }
    // The recordings asked for so far and the last of them, for the stage
    // report: a program driving the app from outside hears through them.
    long playsAsked() const { return m_playsAsked; }
    const std::string& lastAsked() const { return m_lastAsked; }

private:
    bool open();
    bool start();
    Mix_Chunk* chunk(const std::string& path);
    // Frees the released recordings that have stopped playing.
    void freeFinished();

    const Folder& m_resources;
    std::unique_ptr<SdlMixer> m_mixer;
    bool m_started = false;
    bool m_usable = false;
    bool m_open = false;
    // What the device gave at its first opening; the decoded recordings are in it.
    int m_frequency = 0;
    Uint16 m_format = 0;
    int m_channels = 0;
    // Each recording is decoded once and kept until it is unloaded. One that
    // could not be loaded stays here as null, so it is reported once.
    std::map<std::string, ChunkPtr> m_chunks;
    // Unloaded while playing: freeing a chunk halts its channel, so it waits
    // here until its recording has ended.
    std::vector<ChunkPtr> m_released;
    long m_playsAsked = 0;
    std::string m_lastAsked;
};

}
