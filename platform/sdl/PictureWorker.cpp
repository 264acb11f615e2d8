/*
 * Keeps a bounded store of decoded pictures filled from a background thread. want() replaces the
 * list of files to decode and starts the thread when first needed; run() takes them one by one,
 * decodes with the lock released and passes what is still wanted to keep(); take() moves a result
 * out. One mutex guards the shared state, and one condition variable wakes both the worker and
 * whoever waits for it.
 */
#include "platform/sdl/PictureWorker.h"

#include <algorithm>

namespace quillora::sdl {

namespace {

std::size_t bytesOf(const DecodedPicture& picture)
{
    // The pitch counts a row's padding too, so this is the pixel memory held. A failed decode has
    // no surface and counts as 0, so keep() stores its error without pushing anything out.
    return picture.surface ? static_cast<std::size_t>(picture.surface->pitch) * static_cast<std::size_t>(picture.surface->h) : 0;
}

}

PictureWorker::PictureWorker(Decoder decode)
    : m_decode(std::move(decode))
{
}

PictureWorker::~PictureWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_waiting.clear();
    }
    m_changed.notify_all();
    // No thread exists until want() first queues a file; a decode under way is finished before the
    // join returns.
    if (m_thread.joinable())
        m_thread.join();
}

void PictureWorker::want(const std::vector<std::string>& files)
{
    std::vector<Ready> dropped;
    {
        std::lock_guard lock(m_mutex);
        auto wanted = [&files](const std::string& file) { return std::find(files.begin(), files.end(), file) != files.end(); };
        // What is let go is freed outside the lock.
        for (auto it = m_ready.begin(); it != m_ready.end();) {
            if (wanted(it->file)) {
                ++it;
                continue;
            }
            m_readyBytes -= it->bytes;
            dropped.push_back(std::move(*it));
            it = m_ready.erase(it);
        }
        m_waiting.clear();
        m_wanted = files;
        for (const std::string& file : files) {
            // A file in hand, ready or already queued is not queued twice, even when the list
            // repeats it.
            bool known = (m_decoding && *m_decoding == file) || std::any_of(m_ready.begin(), m_ready.end(), [&](const Ready& r) { return r.file == file; })
                || std::find(m_waiting.begin(), m_waiting.end(), file) != m_waiting.end();
            if (!known && m_waiting.size() < kMaxWaiting)
                m_waiting.push_back(file);
        }
        if (!m_waiting.empty() && !m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

std::optional<DecodedPicture> PictureWorker::take(const std::string& file)
{
    std::unique_lock lock(m_mutex);
    // Taken off the queue first, or the worker would later decode a file the caller is about to
    // decode itself.
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), file), m_waiting.end());
    m_changed.wait(lock, [&] { return !m_decoding || *m_decoding != file; });
    auto found = std::find_if(m_ready.begin(), m_ready.end(), [&](const Ready& r) { return r.file == file; });
    if (found == m_ready.end())
        return std::nullopt;
    DecodedPicture picture = std::move(found->picture);
    m_readyBytes -= found->bytes;
    m_ready.erase(found);
    ++m_handedOver;
    return picture;
}

void PictureWorker::drop()
{
    std::vector<Ready> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_waiting.clear();
        // run() looks in this list when a decode ends, so emptying it also discards the picture in
        // hand.
        m_wanted.clear();
        dropped.swap(m_ready);
        m_readyBytes = 0;
    }
}

void PictureWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_waiting.empty() && !m_decoding; });
}

std::size_t PictureWorker::readyBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_readyBytes;
}

std::size_t PictureWorker::readyCount() const
{
    std::lock_guard lock(m_mutex);
    return m_ready.size();
}

std::size_t PictureWorker::handedOver() const
{
    std::lock_guard lock(m_mutex);
    return m_handedOver;
}

void PictureWorker::keep(Ready ready)
{
    // Called with the lock held. The oldest results make room for the newest,
    // which were wished for last.
    if (ready.bytes > kMaxReadyBytes)
        return;
    // With 10 and 9 MiB ready, an 8 MiB result would make 27, past 24: the 10 goes, leaving 17 in
    // all.
    while (m_readyBytes + ready.bytes > kMaxReadyBytes && !m_ready.empty()) {
        m_readyBytes -= m_ready.front().bytes;
        m_ready.erase(m_ready.begin());
    }
    m_readyBytes += ready.bytes;
    m_ready.push_back(std::move(ready));
}

void PictureWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_waiting.empty(); });
        if (m_stopping)
            return;
        std::string file = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Set before the lock is released, so that take() waits for this file and want() does not
        // queue it again.
        m_decoding = file;
        lock.unlock();
        Ready ready { file, m_decode(file), 0 };
        ready.bytes = bytesOf(ready.picture);
        lock.lock();
        m_decoding.reset();
        // A wish that came while it was being decoded may no longer want it.
        if (std::find(m_wanted.begin(), m_wanted.end(), file) != m_wanted.end()) {
            keep(std::move(ready));
        } else {
            lock.unlock();
            ready = {};
            lock.lock();
        }
        m_changed.notify_all();
    }
}

}
