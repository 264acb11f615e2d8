#pragma once

#include "platform/core/AudioPlayer.h"
#include "platform/core/Folder.h"
#include "platform/sdl/RecordingDecoder.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlMixer.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
//
// A load reads the file and hands it to a decoder thread (RecordingDecoder);
// a play of a recording not back from it yet decodes it there and then, which
// takes no longer than waiting for the thread would. A recording that cannot
// be decoded is logged when that is known, on the interface thread.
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

    // For tests, which catch a recording on its way: while held, the decoder
    // decodes the next recording and waits before handing it back.
    void holdDecoding(bool held);
    // For tests: waits until the decoder has nothing queued or in hand, or
    // until `limit` has passed (false then). What it decoded is taken at the
    // next call.
    bool waitUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // For tests: waits until the decoder has a recording in hand.
    bool waitUntilDecoding(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The recordings decoded and kept now, the released ones that still play
    // among them.
    int decodedRecordings();

private:
    bool open();
    bool start();
    Mix_Chunk* chunk(const std::string& path);
    // The file's bytes, or nothing, logged and kept as a recording that
    // cannot be loaded.
    std::optional<std::string> read(const std::string& path);
    // Keeps a decoded recording, or logs why it is not one.
    Mix_Chunk* keep(RecordingDecoder::Decoded decoded);
    // Keeps what the decoder has done since the last call.
    void collect();
    // Frees the released recordings that have stopped playing.
    void freeFinished();

    const Folder& m_resources;
    std::unique_ptr<SdlMixer> m_mixer;
    // Made with the mixer and gone before it.
    std::unique_ptr<RecordingDecoder> m_decoder;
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
    // Handed to the decoder and not back yet: neither in m_chunks nor withdrawn.
    std::set<std::string> m_queued;
    // For tests, also before the decoder is made.
    bool m_decodingHeld = false;
    // Unloaded while playing: freeing a chunk halts its channel, so it waits
    // here until its recording has ended.
    std::vector<ChunkPtr> m_released;
    long m_playsAsked = 0;
    std::string m_lastAsked;
};

}
