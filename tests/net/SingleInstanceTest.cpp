#include "platform/core/Log.h"
#include "platform/net/SingleInstance.h"
#include "tests/driver/TempFolder.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

using net::SingleInstance;

constexpr auto kPatience = std::chrono::seconds(10);

// A runtime folder of the test's own, private as the user's is.
class RuntimeFolder {
public:
    RuntimeFolder() { std::filesystem::permissions(m_folder.path(), std::filesystem::perms::owner_all); }
    const std::filesystem::path& path() const { return m_folder.path(); }
    std::filesystem::path socket() const { return path() / SingleInstance::kSocketName; }

private:
    TempFolder m_folder;
};

// What the running launch's window hears: each raise, from its thread.
class Window {
public:
    std::function<void()> raise()
    {
        return [this] {
            std::lock_guard lock(m_mutex);
            ++m_raised;
            m_changed.notify_all();
        };
    }
    // Waits, bounded, until it was raised `count` times; gives how often it was.
    int awaitRaised(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kPatience, [&] { return m_raised >= count; });
        return m_raised;
    }
    int raised()
    {
        std::lock_guard lock(m_mutex);
        return m_raised;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_raised = 0;
};

sockaddr_un addressOf(const std::filesystem::path& socket)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    return address;
}

// A client of the test's own: sends `message`, then waits, bounded, until the
// running launch has dealt with it and closed the connection, sending nothing back.
bool sendAndAwaitClose(const std::filesystem::path& socket, const std::string& message)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = addressOf(socket);
    bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::send(fd, message.data(), message.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(message.size()) && ::shutdown(fd, SHUT_WR) == 0;
    if (ok) {
        pollfd watched { fd, POLLIN, 0 };
        char byte;
        // Closed with some of what was sent unread, the connection is reset rather than ended.
        ok = ::poll(&watched, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())) == 1 && ::recv(fd, &byte, 1, 0) <= 0;
    }
    if (fd >= 0)
        ::close(fd);
    return ok;
}

TEST(SingleInstance, ASecondLaunchIsToldToEndAndTheFirstIsRaised)
{
    RuntimeFolder folder;
    Window window;
    SingleInstance::Claim first = SingleInstance::claim(folder.path());
    ASSERT_TRUE(first.instance);
    EXPECT_FALSE(first.anotherRuns);
    first.instance->serve(window.raise());

    log::LogCapture captured;
    SingleInstance::Claim second = SingleInstance::claim(folder.path());
    EXPECT_FALSE(second.instance);
    EXPECT_TRUE(second.anotherRuns);
    EXPECT_TRUE(captured.contains("Quillora runs already"));
    EXPECT_EQ(window.awaitRaised(1), 1);

    // A third launch is one more raise.
    EXPECT_TRUE(SingleInstance::claim(folder.path()).anotherRuns);
    EXPECT_EQ(window.awaitRaised(2), 2);

    // Once the first has ended, the next launch is the running one.
    first.instance.reset();
    EXPECT_FALSE(std::filesystem::exists(folder.socket()));
    SingleInstance::Claim next = SingleInstance::claim(folder.path());
    EXPECT_TRUE(next.instance);
    EXPECT_FALSE(next.anotherRuns);
}

// A launch that asks before the first serves waits in the socket's queue.
TEST(SingleInstance, ALaunchThatAsksBeforeTheFirstServesIsHeardOnceItDoes)
{
    RuntimeFolder folder;
    Window window;
    SingleInstance::Claim first = SingleInstance::claim(folder.path());
    ASSERT_TRUE(first.instance);
    EXPECT_TRUE(SingleInstance::claim(folder.path()).anotherRuns);
    first.instance->serve(window.raise());
    EXPECT_EQ(window.awaitRaised(1), 1);
}

// A socket left by a run that ended without removing it: nobody listens there.
TEST(SingleInstance, AStaleSocketIsTakenOver)
{
    RuntimeFolder folder;
    {
        int stale = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = addressOf(folder.socket());
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        ::close(stale);
    }
    ASSERT_TRUE(std::filesystem::is_socket(folder.socket()));

    log::LogCapture captured;
    Window window;
    SingleInstance::Claim first = SingleInstance::claim(folder.path());
    ASSERT_TRUE(first.instance);
    EXPECT_FALSE(first.anotherRuns);
    EXPECT_TRUE(captured.contains("was taken over"));
    first.instance->serve(window.raise());
    EXPECT_TRUE(SingleInstance::claim(folder.path()).anotherRuns);
    EXPECT_EQ(window.awaitRaised(1), 1);
}

// Anything but the raise, and anything from another user, is written to the
// log and dropped; the raise that comes after is still heard, once.
TEST(SingleInstance, AWrongMessageOrAStrangerIsIgnoredWithALogLine)
{
    struct Case {
        const char* what;
        std::string message;
        // The user whose launches may ask, seen from this one's: the same, or another.
        bool stranger;
        std::string logged;
    };
    const std::string raise(SingleInstance::kRaiseMessage);
    const std::vector<Case> cases {
        { "another word", "quillora lower\n", false, "a message of 15 bytes that is not the raise was ignored" },
        { "nothing at all", "", false, "a message of 0 bytes that is not the raise was ignored" },
        { "the raise without its end of line", raise.substr(0, raise.size() - 1), false, "that is not the raise was ignored" },
        { "the raise and more", raise + "raise\n", false, "that is not the raise was ignored" },
        { "the raise from another user", raise, true, "a connection from user " + std::to_string(::geteuid()) + " (process " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuntimeFolder folder;
        Window window;
        SingleInstance::Claim first = SingleInstance::claim(folder.path(), c.stranger ? ::geteuid() + 1 : ::geteuid());
        ASSERT_TRUE(first.instance);
        first.instance->serve(window.raise());
        log::LogCapture captured;
        // Each connection is dealt with, raise and log line included, before it is closed.
        ASSERT_TRUE(sendAndAwaitClose(folder.socket(), c.message));
        EXPECT_TRUE(captured.contains(c.logged)) << captured.text();
        EXPECT_EQ(window.raised(), 0);
        if (!c.stranger) {
            ASSERT_TRUE(sendAndAwaitClose(folder.socket(), raise));
            EXPECT_EQ(window.raised(), 1);
        }
    }
}

// Where the socket may live: the user's runtime folder when it is private,
// else a private folder of the app's own in the temporary folder; never a
// folder someone else could have put there or may enter.
TEST(SingleInstance, TheRuntimeFolderIsPrivateOrNotUsed)
{
    RuntimeFolder temporary;
    const std::filesystem::path own = temporary.path() / ("quillora-" + std::to_string(::geteuid()));
    RuntimeFolder privateRuntime;
    RuntimeFolder openRuntime;
    std::filesystem::permissions(openRuntime.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read
        | std::filesystem::perms::group_exec | std::filesystem::perms::others_read | std::filesystem::perms::others_exec);

    struct Case {
        const char* what;
        std::string xdg;
        // Puts something at the app's own folder before the look.
        std::function<void()> before;
        std::optional<std::filesystem::path> chosen;
        const char* logged;
    };
    const std::vector<Case> cases {
        { "a private XDG_RUNTIME_DIR", privateRuntime.path().string(), nullptr, privateRuntime.path(), nullptr },
        { "no XDG_RUNTIME_DIR", "", nullptr, own, nullptr },
        { "an XDG_RUNTIME_DIR others may enter", openRuntime.path().string(), nullptr, own, "is open to other users (mode 0755); it is not used" },
        { "a relative XDG_RUNTIME_DIR", "run/user", nullptr, own, "is not an absolute path" },
        { "a link where the app's folder goes", "",
            [&] { std::filesystem::create_directory_symlink(privateRuntime.path(), own); }, std::nullopt, "is a link" },
        { "an app's folder others may write to", "",
            [&] {
                std::filesystem::create_directory(own);
                std::filesystem::permissions(own, std::filesystem::perms::all);
            },
            std::nullopt, "is open to other users (mode 0777)" },
        { "a file where the app's folder goes", "", [&] { std::ofstream(own.string()) << "x"; }, std::nullopt, "is not a folder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(own);
        if (c.before)
            c.before();
        log::LogCapture captured;
        std::optional<std::filesystem::path> chosen = SingleInstance::runtimeFolder(c.xdg.empty() ? nullptr : c.xdg.c_str(), temporary.path());
        EXPECT_EQ(chosen, c.chosen);
        if (c.logged) {
            EXPECT_TRUE(captured.contains(c.logged)) << captured.text();
        }
        if (chosen == own) {
            struct stat status {};
            ASSERT_EQ(::lstat(own.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0700u);
        }
        // A folder that was refused is never claimed either.
        if (!chosen && std::filesystem::exists(std::filesystem::symlink_status(own))) {
            EXPECT_FALSE(SingleInstance::claim(own).instance);
        }
    }
    std::filesystem::remove_all(own);
}

}
}
