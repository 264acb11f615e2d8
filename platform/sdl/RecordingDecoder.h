#pragma once

#include "platform/sdl/SdlHandles.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillora::sdl {

class SdlMixer;

// Decodes recordings on a thread of its own, so that the interface thread
// does not spend a step of the cards in the MP3 decoder. SDL_mixer converts
// what it decodes to the format of the open device: the device must stay open,
// as it opened, while anything is queued or in hand, which is why SdlAudio
// settles the decoder before it closes the device.
//
// Only the interface thread queues, withdraws and takes results; the thread
// only decodes, and frees what was withdrawn while it was in hand.
class RecordingDecoder {
public:
    // A recording as it came out of the decoder: its chunk, or null and why.
    struct Decoded {
        std::string path;
        ChunkPtr chunk;
        std::string error;
    };

    // The most recordings queued at once: the letter audio wants five at most,
    // so a full queue means a caller that loads far more than it will play.
    static constexpr std::size_t maxQueued = 8;

    explicit RecordingDecoder(const SdlMixer& mixer);
    // Ends the thread once the recording in hand is decoded; what is queued
    // or done is freed here.
    ~RecordingDecoder();
    RecordingDecoder(const RecordingDecoder&) = delete;
    RecordingDecoder& operator=(const RecordingDecoder&) = delete;

    // Decodes on the caller's thread, as the decoder's thread does.
    static Decoded decode(const SdlMixer& mixer, std::string path, const std::string& bytes);

    // Whether the queue is full, when the caller decodes for itself.
    bool full() const;
    void queue(std::string path, std::string bytes);
    // Takes `path` back: its result when it is done; otherwise nothing, and it
    // is dropped from the queue, or when the thread is done with it.
    std::optional<Decoded> withdraw(const std::string& path);
    // The results done since the last call, in the order they were done.
    std::vector<Decoded> takeDone();
    // Drops what is queued and what is in hand, once a recording being
    // decoded is done, which takes as long as decoding it would.
    void settle();

    // For tests, which must catch a recording in hand: while held, the thread
    // decodes the next recording and waits before handing it back.
    void hold(bool held);
    // For tests: waits until nothing is queued or in hand, or until `limit`
    // has passed (false then).
    bool waitUntilIdle(std::chrono::milliseconds limit);
    // For tests: waits until a recording is in hand, or until `limit` has
    // passed (false then).
    bool waitUntilInHand(std::chrono::milliseconds limit);

private:
    struct Job {
        std::string path;
        std::string bytes;
    };

    void run();

    const SdlMixer& m_mixer;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    // The recording the thread has taken and not handed back, and whether it
    // was withdrawn since.
    std::optional<std::string> m_inHand;
    bool m_inHandWithdrawn = false;
    // While the recording in hand is being decoded, for the device as it is.
    bool m_decoding = false;
    std::vector<Decoded> m_done;
    bool m_held = false;
    bool m_stopping = false;
    // Last, so that it starts once everything it uses is made.
    std::thread m_thread;
};

}
