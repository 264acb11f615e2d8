#include "platform/net/SingleInstance.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace quillora::net {

namespace {

constexpr std::string_view kLogSource = "singleInstance";
constexpr int kConnectRetryMs = 20;

using SteadyClock = std::chrono::steady_clock;

std::string systemError() { return std::strerror(errno); }

// A path as the log quotes it. XDG_RUNTIME_DIR comes from outside the app, so
// it is escaped as any outside text is, though cut only past the longest path
// the system would open.
std::string quoted(const std::filesystem::path& path)
{
    constexpr std::size_t kLongestPath = 4096;
    return log::quoted(path.string(), kLongestPath);
}

// Why `folder` may not hold the socket: it must be a real folder (not a link)
// of this user's that no one else may enter. Nothing when it is safe.
std::optional<std::string> unsafeBecause(const std::filesystem::path& folder)
{
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return "cannot be read: " + systemError();
    if (S_ISLNK(status.st_mode))
        return std::string("is a link");
    if (!S_ISDIR(status.st_mode))
        return std::string("is not a folder");
    if (status.st_uid != ::geteuid())
        return "belongs to user " + std::to_string(status.st_uid);
    if ((status.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return "is open to other users (mode " + std::string(mode) + ")";
    }
    return std::nullopt;
}

// The socket's address; nothing when the path does not fit one.
std::optional<sockaddr_un> addressOf(const std::filesystem::path& socket)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string& path = socket.native();
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool sendAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        ssize_t put = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// A later launch asks the running one, which holds the lock, to come
// forward. The running one may be starting and not listen yet, so a missing
// or refusing socket is tried again for a while.
bool askRunningToRaise(const sockaddr_un& address)
{
    const auto end = SteadyClock::now() + std::chrono::milliseconds(SingleInstance::kConnectPatienceMs);
    for (;;) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            log::debug(kLogSource, "no socket to reach the running launch: " + systemError());
            return false;
        }
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            bool sent = sendAll(fd, SingleInstance::kRaiseMessage);
            if (!sent)
                log::debug(kLogSource, "the running launch could not be told: " + systemError());
            ::close(fd);
            return sent;
        }
        int error = errno;
        ::close(fd);
        if ((error != ENOENT && error != ECONNREFUSED) || SteadyClock::now() >= end) {
            log::debug(kLogSource, "the running launch could not be reached: " + std::string(std::strerror(error)));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kConnectRetryMs));
    }
}

// A listening socket at `address`, made only by this user's hand: nothing, and
// -1 with errno, when it cannot be bound.
int listenAt(const sockaddr_un& address)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, 8) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(address.sun_path);
        errno = error;
        return -1;
    }
    return fd;
}

}

std::optional<std::filesystem::path> SingleInstance::runtimeFolder()
{
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        temporary = "/tmp";
    return runtimeFolder(std::getenv("XDG_RUNTIME_DIR"), temporary);
}

std::optional<std::filesystem::path> SingleInstance::runtimeFolder(const char* xdgRuntimeDir, const std::filesystem::path& temporary)
{
    if (xdgRuntimeDir && *xdgRuntimeDir) {
        std::filesystem::path given(xdgRuntimeDir);
        if (!given.is_absolute()) {
            log::debug(kLogSource, "XDG_RUNTIME_DIR " + quoted(given) + " is not an absolute path; it is not used");
        } else if (auto reason = unsafeBecause(given)) {
            log::debug(kLogSource, "XDG_RUNTIME_DIR " + quoted(given) + " " + *reason + "; it is not used");
        } else {
            return given;
        }
    }
    // The temporary folder is open to everyone: the folder of our own is made
    // private, and one that someone else made first, or a link put there, is
    // refused rather than followed.
    std::filesystem::path own = temporary / ("quillora-" + std::to_string(::geteuid()));
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        log::debug(kLogSource, "cannot make the runtime folder " + quoted(own) + ": " + systemError());
        return std::nullopt;
    }
    if (auto reason = unsafeBecause(own)) {
        log::debug(kLogSource, "the runtime folder " + quoted(own) + " " + *reason + "; this launch runs on its own");
        return std::nullopt;
    }
    return own;
}

SingleInstance::Claim SingleInstance::claim(const std::filesystem::path& folder, uid_t peerUser)
{
    if (auto reason = unsafeBecause(folder)) {
        log::debug(kLogSource, "the runtime folder " + quoted(folder) + " " + *reason + "; this launch runs on its own");
        return {};
    }
    std::filesystem::path socket = folder / kSocketName;
    std::optional<sockaddr_un> address = addressOf(socket);
    if (!address) {
        log::debug(kLogSource, "the socket path " + quoted(socket) + " is too long; this launch runs on its own");
        return {};
    }
    std::filesystem::path lockPath = folder / kLockName;
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        log::debug(kLogSource, "cannot open " + quoted(lockPath) + ": " + systemError() + "; this launch runs on its own");
        return {};
    }
    // The lock, not the socket, says whether a launch runs: it goes with its
    // process however that ends, so two launches at once cannot both take a
    // socket that looks stale.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(lock);
        if (error != EWOULDBLOCK) {
            log::debug(kLogSource, "cannot lock " + quoted(lockPath) + ": " + std::strerror(error) + "; this launch runs on its own");
            return {};
        }
        if (!askRunningToRaise(*address)) {
            log::debug(kLogSource, "this launch runs on its own");
            return {};
        }
        log::debug(kLogSource, "Quillora runs already; its window was asked to come forward");
        return { nullptr, true };
    }

    // Holding the lock, any socket there is a stale one of a run that ended.
    struct stat status {};
    if (::lstat(socket.c_str(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode)) {
            log::debug(kLogSource, quoted(socket) + " is not a socket; this launch runs on its own");
            ::close(lock);
            return {};
        }
        if (::unlink(socket.c_str()) != 0) {
            log::debug(kLogSource, "cannot remove the stale socket " + quoted(socket) + ": " + systemError());
            ::close(lock);
            return {};
        }
        log::debug(kLogSource, "the stale socket " + quoted(socket) + " of an earlier run was taken over");
    }
    int listener = listenAt(*address);
    int waker = listener < 0 ? -1 : ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (listener < 0 || waker < 0) {
        log::debug(kLogSource, "cannot listen at " + quoted(socket) + ": " + systemError() + "; this launch runs on its own");
        if (listener >= 0) {
            ::close(listener);
            ::unlink(socket.c_str());
        }
        ::close(lock);
        return {};
    }
    return { std::unique_ptr<SingleInstance>(new SingleInstance(lock, listener, waker, std::move(socket), peerUser)), false };
}

SingleInstance::SingleInstance(int lock, int listener, int waker, std::filesystem::path socket, uid_t peerUser)
    : m_lock(lock)
    , m_listener(listener)
    , m_waker(waker)
    , m_socket(std::move(socket))
    , m_peerUser(peerUser)
{
}

// The socket goes before the lock, so that the next launch to hold the lock
// never finds this one's socket.
SingleInstance::~SingleInstance()
{
    if (m_thread.joinable()) {
        ::eventfd_write(m_waker, 1);
        m_thread.join();
    }
    ::close(m_listener);
    ::unlink(m_socket.c_str());
    ::close(m_waker);
    ::close(m_lock);
}

void SingleInstance::serve(std::function<void()> raise)
{
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this, raise = std::move(raise)] { run(raise); });
}

void SingleInstance::run(const std::function<void()>& raise) const
{
    for (;;) {
        pollfd watched[] = { { m_waker, POLLIN, 0 }, { m_listener, POLLIN, 0 } };
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            log::debug(kLogSource, "later launches are no longer heard: " + systemError());
            return;
        }
        if (watched[0].revents != 0)
            return;
        // One connection at a time: each is short, and has its deadline.
        for (int connection; (connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
            answer(connection, raise);
            ::close(connection);
        }
    }
}

void SingleInstance::answer(int connection, const std::function<void()>& raise) const
{
    ucred peer {};
    socklen_t length = sizeof peer;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
        log::debug(kLogSource, "a connection whose peer cannot be told was refused: " + systemError());
        return;
    }
    if (peer.uid != m_peerUser) {
        log::debug(kLogSource, "a connection from user " + std::to_string(peer.uid) + " (process " + std::to_string(peer.pid) + ") was refused");
        return;
    }
    std::optional<std::string> message = readMessage(connection);
    if (!message)
        return;
    if (*message != kRaiseMessage) {
        log::debug(kLogSource, "a message of " + std::to_string(message->size()) + " bytes that is not the raise was ignored");
        return;
    }
    log::debug(kLogSource, "another launch asks for the window");
    raise();
}

// What the peer sent up to its end, one byte more than the raise at most;
// nothing, with a log line, when it sent no whole message in time, or when
// this is going.
std::optional<std::string> SingleInstance::readMessage(int connection) const
{
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    std::string message;
    char buffer[64];
    while (message.size() <= kRaiseMessage.size()) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        pollfd watched[] = { { m_waker, POLLIN, 0 }, { connection, POLLIN, 0 } };
        int ready = left > 0 ? ::poll(watched, 2, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || watched[0].revents != 0)
            return std::nullopt;
        if (ready == 0) {
            log::debug(kLogSource, "a connection that sent no whole message in " + std::to_string(kReadTimeoutMs) + " ms was dropped");
            return std::nullopt;
        }
        std::size_t room = std::min(sizeof buffer, kRaiseMessage.size() + 1 - message.size());
        ssize_t got = ::recv(connection, buffer, room, 0);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                continue;
            log::debug(kLogSource, "a connection could not be read: " + systemError());
            return std::nullopt;
        }
        message.append(buffer, static_cast<std::size_t>(got));
    }
    return message;
}

}
