/*
 * Turns queued recordings into mixer chunks on one background thread. queue() adds a job, run()
 * decodes it with the lock released and puts the result in m_done, and takeDone() or withdraw()
 * collects it. A recording is queued, in hand or done, and each move from one to the next is made
 * under the one mutex.
 */
#include "platform/sdl/RecordingDecoder.h"

#include "platform/sdl/SdlMixer.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace quillora::sdl {

RecordingDecoder::RecordingDecoder(const SdlMixer& mixer)
    : m_mixer(mixer)
    , m_thread([this] {
        run();
        // SDL keeps a thread's error message in storage that it releases only
        // for threads it started itself.
        SDL_TLSCleanup();
    })
{
}

RecordingDecoder::~RecordingDecoder()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so that run() cannot test its condition and then sleep through the
        // notify.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

RecordingDecoder::Decoded RecordingDecoder::decode(const SdlMixer& mixer, std::string path, const std::string& bytes)
{
    Decoded decoded { std::move(path), nullptr, {} };
    // The read-only stream is closed by the mixer (its second argument).
    decoded.chunk = mixer.ownChunk(mixer.loadWav(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    // SDL keeps its error for each thread, so this is the decoder's own.
    if (!decoded.chunk)
        decoded.error = Mix_GetError();
    return decoded;
}

bool RecordingDecoder::full() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size() >= maxQueued;
}

void RecordingDecoder::queue(std::string path, std::string bytes)
{
    {
        std::lock_guard lock(m_mutex);
        // full() and this call lock separately, yet the answer holds: the decoder's thread only
        // shortens the queue. The recording in hand is not counted, so eight can wait behind it.
        assert(m_queue.size() < maxQueued && "the caller decodes for itself when the queue is full");
        m_queue.push_back(Job { std::move(path), std::move(bytes) });
    }
    m_changed.notify_all();
}

std::optional<RecordingDecoder::Decoded> RecordingDecoder::withdraw(const std::string& path)
{
    std::optional<Decoded> result;
    {
        std::lock_guard lock(m_mutex);
        if (auto done = std::ranges::find(m_done, path, &Decoded::path); done != m_done.end()) {
            result = std::move(*done);
            m_done.erase(done);
        } else if (m_inHand == path) {
            // The decode cannot be stopped midway; run() reads this flag afterwards and frees the
            // chunk.
            m_inHandWithdrawn = true;
        } else {
            std::erase_if(m_queue, [&path](const Job& job) { return job.path == path; });
        }
    }
    // Shortening the queue may be what waitUntilIdle() waits for.
    m_changed.notify_all();
    return result;
}

std::vector<RecordingDecoder::Decoded> RecordingDecoder::takeDone()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_done, {});
}

void RecordingDecoder::settle()
{
    std::unique_lock lock(m_mutex);
    // Cleared before the wait, which releases the lock: otherwise the thread could start on the
    // next job.
    m_queue.clear();
    // Waits on m_decoding rather than m_inHand, which stays set while the thread is held.
    m_changed.wait(lock, [this] { return !m_decoding; });
    // Decoded and not handed back yet, as when held: the caller forgets it.
    if (m_inHand)
        m_inHandWithdrawn = true;
}

void RecordingDecoder::hold(bool held)
{
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    m_changed.notify_all();
}

bool RecordingDecoder::waitUntilIdle(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [this] { return m_queue.empty() && !m_inHand; });
}

bool RecordingDecoder::waitUntilInHand(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [this] { return m_inHand.has_value(); });
}

void RecordingDecoder::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_inHand = job.path;
        m_inHandWithdrawn = false;
        m_decoding = true;
        m_changed.notify_all();

        lock.unlock();
        Decoded decoded = decode(m_mixer, std::move(job.path), job.bytes);
        lock.lock();
        m_decoding = false;
        m_changed.notify_all();
        // Stopping ends the hold too, or the destructor's join would never return.
        m_changed.wait(lock, [this] { return m_stopping || !m_held; });
        // A withdrawn recording is freed here; freeing takes the mixer's own
        // lock, never ours.
        if (!m_inHandWithdrawn && !m_stopping)
            m_done.push_back(std::move(decoded));
        else
            decoded.chunk.reset();
        // Cleared under the same lock as the push above, so withdraw() finds a finished recording
        // in one place or the other.
        m_inHand.reset();
        m_changed.notify_all();
    }
}

}
