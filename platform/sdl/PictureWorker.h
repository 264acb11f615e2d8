#pragma once

#include "platform/sdl/SdlHandles.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillora::sdl {

// What decoding one image file gave: its pixels, or why there are none.
struct DecodedPicture {
    SurfacePtr surface;
    // False when the file could not be read at all; `error` says why it could
    // not be decoded when it was read.
    bool read = true;
    std::string error;
};

// Decodes image files ahead of their drawing on a thread of its own, so that a
// screen's next step finds its pictures ready. It only decodes: what a file
// means to the app (which variant, setting aside a bad one, the log) stays on
// the interface thread, which takes results and never waits for the worker,
// except for the one file the worker is decoding at that moment, which ends
// sooner than decoding it again.
//
// Both what waits to be decoded and what is ready are bounded; a new wish
// replaces the last, and what was wished for before and never taken goes.
class PictureWorker {
public:
    using Decoder = std::function<DecodedPicture(const std::string& file)>;

    // `decode` runs on the worker and must touch nothing of the interface thread's.
    explicit PictureWorker(Decoder decode);
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // The files to decode next, in this order: those waiting that are not in
    // it are no longer wanted, nor are those ready. Past kMaxWaiting files the
    // rest are left out.
    void want(const std::vector<std::string>& files);
    // The file's result if it is ready, or once the worker has done with it
    // when it is decoding it now; nothing else, and the file is no longer
    // wanted: the caller decodes it itself.
    std::optional<DecodedPicture> take(const std::string& file);
    // Lets go of every result not taken and of what waits.
    void drop();
    // Returns once nothing waits and nothing is being decoded: for tests and
    // benchmarks, which then know what is ready.
    void waitUntilIdle();

    std::size_t readyBytes() const;
    std::size_t readyCount() const;
    // How many results take() has handed over so far.
    std::size_t handedOver() const;

    static constexpr std::size_t kMaxWaiting = 16;
    // Decoded pixels kept ready: past this the oldest ready result goes, and a
    // picture larger than this alone is not kept.
    static constexpr std::size_t kMaxReadyBytes = 24u << 20;

private:
    struct Ready {
        std::string file;
        DecodedPicture picture;
        std::size_t bytes = 0;
    };
    void run();
    void keep(Ready ready);

    Decoder m_decode;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_waiting;
    // The files of the last wish: a result that none wants is let go.
    std::vector<std::string> m_wanted;
    std::vector<Ready> m_ready; // oldest first
    std::size_t m_readyBytes = 0;
    std::size_t m_handedOver = 0;
    std::optional<std::string> m_decoding;
    bool m_stopping = false;
    std::thread m_thread;
};

}
