/*
 * Runs queued writes in order on one worker thread, started by the first post. One mutex guards
 * the queue and both flags, and the condition variable wakes the worker for new work or for
 * stopping.
 */
#include "platform/core/PatientWriter.h"

namespace quillora {

PatientWriter::PatientWriter(std::chrono::milliseconds retryAfter)
    : m_retryAfter(retryAfter)
{
}

PatientWriter::~PatientWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void PatientWriter::post(Write write)
{
    {
        std::lock_guard lock(m_mutex);
        m_writes.push_back(std::move(write));
        if (!m_worker.joinable())
            m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_all();
}

bool PatientWriter::idle() const
{
    std::lock_guard lock(m_mutex);
    return m_writes.empty() && !m_attempting;
}

void PatientWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_writes.empty(); });
        // Checked before the queue, so writes still waiting are dropped at shutdown.
        if (m_stopping)
            return;
        Write write = std::move(m_writes.front());
        m_writes.pop_front();
        m_attempting = true;
        while (true) {
            // Unlocked while the callbacks run, so post() and idle() don't wait for a slow file
            // and a callback may post again. As m_attempting stays set, idle() is false until done
            // has returned.
            lock.unlock();
            Attempt attempt = write.attempt();
            if (attempt != Attempt::Busy && write.done)
                write.done(attempt);
            lock.lock();
            if (attempt != Attempt::Busy)
                break;
            // A busy file is tried again a moment later, unless the app ends meanwhile.
            if (m_wake.wait_for(lock, m_retryAfter, [this] { return m_stopping; })) {
                m_attempting = false;
                return;
            }
        }
        m_attempting = false;
    }
}

}
