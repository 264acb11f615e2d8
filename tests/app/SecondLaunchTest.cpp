#include "platform/net/SingleInstance.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace quillora::testing {
namespace {

// Starting the app under the sanitizers takes a while on a busy machine.
constexpr auto kPatience = std::chrono::seconds(60);

// Waits in real time, at most `limit`, until `done` holds: the app is a real
// process of its own.
bool awaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real app, launched as a desktop's menu launches it: a window of its
// own (SDL's dummy driver), documents and runtime folder of the test's own,
// its log in a file. Ended with SIGTERM, as a session ends it, if it still
// runs when this goes.
class Launch {
public:
    Launch(const std::filesystem::path& home, const std::filesystem::path& runtime, std::filesystem::path log)
        : m_log(std::move(log))
    {
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        int out = ::open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("QUILLORA_SCREENSHOT");
        ::execl(QUILLORA_APP, QUILLORA_APP, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ~Launch()
    {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    bool started() const { return m_pid > 0; }
    bool running() { return !exitStatus(); }
    // The wait status once it has ended.
    std::optional<int> exitStatus()
    {
        int status = 0;
        if (!m_status && m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_status = status;
        return m_status;
    }
    void stop() { ::kill(m_pid, SIGTERM); }
    std::string log() const { return contents(m_log); }
    bool logged(const std::string& line) const { return log().find(line) != std::string::npos; }

private:
    std::filesystem::path m_log;
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

TEST(SecondLaunch, BringsTheRunningWindowForwardAndEnds)
{
    TempFolder home;
    TempFolder runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    const auto socket = runtime.path() / net::SingleInstance::kSocketName;

    Launch first(home.path(), runtime.path(), home.path() / "first.log");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(awaitUntil([&] { return first.logged("startup: home screen in at") || !first.running(); })) << first.log();
    ASSERT_TRUE(first.running()) << first.log();
    EXPECT_TRUE(std::filesystem::is_socket(socket));

    Launch second(home.path(), runtime.path(), home.path() / "second.log");
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(awaitUntil([&] { return second.exitStatus().has_value(); })) << second.log();
    EXPECT_TRUE(WIFEXITED(*second.exitStatus()) && WEXITSTATUS(*second.exitStatus()) == 0) << second.log();
    EXPECT_TRUE(second.logged("Quillora runs already")) << second.log();
    // It never opened a window of its own.
    EXPECT_FALSE(second.logged("sdl: ")) << second.log();

    EXPECT_TRUE(awaitUntil([&] { return first.logged("a later launch asked for the window; it comes forward"); })) << first.log();
    EXPECT_TRUE(first.running());

    // Ended as a session ends it, the first takes its socket away.
    first.stop();
    ASSERT_TRUE(awaitUntil([&] { return first.exitStatus().has_value(); })) << first.log();
    EXPECT_TRUE(WIFEXITED(*first.exitStatus()) && WEXITSTATUS(*first.exitStatus()) == 0) << first.log();
    EXPECT_FALSE(std::filesystem::exists(socket));
}

}
}
