#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace quillora::net {

// The one running copy of the app for a user. The first launch holds a lock
// and listens on a Unix socket in the user's private runtime folder; a later
// launch finds the lock taken, asks the running one through the socket to
// bring its window forward, and ends. A socket left by a run that ended
// without removing it is taken over. The running one takes only the raise
// message, and only from the same user; anything else is written to the log
// and dropped.
class SingleInstance {
public:
    struct Claim {
        // This launch is the running one: it answers later launches while this lives.
        std::unique_ptr<SingleInstance> instance;
        // Another launch runs and was asked to come forward; this one should end.
        bool anotherRuns = false;
    };

    // Each connection has this long to send the message, so a silent client
    // cannot hold the listener.
    static constexpr int kReadTimeoutMs = 1000;
    // How long a later launch tries to reach a running one that holds the lock
    // but is not listening yet (it is starting).
    static constexpr int kConnectPatienceMs = 1000;
    static constexpr std::string_view kRaiseMessage = "quillora raise\n";
    static constexpr const char* kSocketName = "quillora.socket";
    static constexpr const char* kLockName = "quillora.lock";

    // The user's private folder for the socket: $XDG_RUNTIME_DIR when it is a
    // folder this user owns that nobody else may enter, else "quillora-<uid>"
    // in the temporary folder, made with mode 0700 when absent. An existing one
    // that is a link, is another user's, or is open to others is never used.
    // None, with a log line saying why, when there is no safe folder.
    static std::optional<std::filesystem::path> runtimeFolder();
    // The same from the given values, which tests choose.
    static std::optional<std::filesystem::path> runtimeFolder(const char* xdgRuntimeDir, const std::filesystem::path& temporary);

    // Claims `folder` (a private folder of this user's, as runtimeFolder()
    // gives) for this launch. Neither an instance nor another one running,
    // with a log line, when the folder is not safe or the socket cannot be
    // made: the launch then runs on its own. `peerUser`: the user whose
    // launches may ask; this user, which a test changes to see a stranger refused.
    static Claim claim(const std::filesystem::path& folder, uid_t peerUser = ::geteuid());

    // Stops answering, removes the socket and lets the lock go.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Starts answering on a thread of its own: `raise` runs on that thread
    // each time a later launch asks. Launches that ask before this wait in
    // the socket's queue. Only the first call serves.
    void serve(std::function<void()> raise);

private:
    SingleInstance(int lock, int listener, int waker, std::filesystem::path socket, uid_t peerUser);
    void run(const std::function<void()>& raise) const;
    void answer(int connection, const std::function<void()>& raise) const;
    std::optional<std::string> readMessage(int connection) const;

    const int m_lock;
    const int m_listener;
    // Wakes the serving thread out of poll when this goes.
    const int m_waker;
    const std::filesystem::path m_socket;
    const uid_t m_peerUser;
    std::thread m_thread;
};

}
