#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace quillora {

// Writes that may have to wait for a file another program holds (another copy
// of the app in a long transaction), done off the interface thread so that
// the window never freezes for them, one at a time in the order posted. An
// attempt lands, fails for good, or finds the file busy; a busy write is tried
// again a moment later, until it lands or the app ends. A write still waiting
// when the app ends stops there: one that must outlive the run keeps itself
// where the next launch finds it before it is posted.
//
// The worker thread starts with the first write, so a run that writes nothing
// has none.
class PatientWriter {
public:
    enum class Attempt { Landed, Busy, Failed };
    struct Write {
        // On the worker; should give up within a fraction of a second when busy.
        std::function<Attempt()> attempt;
        // On the worker, with Landed or Failed; not called for a write the
        // app's end stopped.
        std::function<void(Attempt)> done;
    };

    explicit PatientWriter(std::chrono::milliseconds retryAfter = std::chrono::milliseconds(500));
    // Lets the write in hand finish its attempt and stops; what waits stays
    // unwritten.
    ~PatientWriter();
    PatientWriter(const PatientWriter&) = delete;
    PatientWriter& operator=(const PatientWriter&) = delete;

    void post(Write write);
    // Whether no write is waiting or being attempted.
    bool idle() const;

private:
    void run();

    const std::chrono::milliseconds m_retryAfter;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Write> m_writes;
    bool m_attempting = false;
    bool m_stopping = false;
    std::thread m_worker;
};

}
