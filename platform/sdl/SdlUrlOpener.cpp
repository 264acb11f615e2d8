#include "platform/sdl/SdlUrlOpener.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/WebAddress.h"

#include <SDL.h>

#include <optional>

#if defined(__linux__) && !defined(__ANDROID__)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace quillora::sdl {

namespace {

constexpr std::string_view kSource = "urls";

#if defined(__linux__) && !defined(__ANDROID__)
// xdg-mime is a shell script that reads a few files; it answers in a few milliseconds.
constexpr int kAnswerTimeMs = 2000;
constexpr std::size_t kMaxAnswerBytes = 4096;
#endif

// The desktop's program for mailto addresses, as xdg-mime names it: its
// desktop entry, or "" when none is set up; nothing when the desktop cannot be
// asked (no xdg-mime, or it did not answer in time).
std::optional<std::string> mailProgram()
{
#if defined(__linux__) && !defined(__ANDROID__)
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-mime";
    char query[] = "query";
    char kind[] = "default";
    char scheme[] = "x-scheme-handler/mailto";
    char* argv[] = { program, query, kind, scheme, nullptr };
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        log::debug(kSource, "cannot ask the desktop for its mail program: no xdg-mime");
        return std::nullopt;
    }
    std::string answer;
    bool answered = false;
    for (;;) {
        pollfd ready { out[0], POLLIN, 0 };
        if (::poll(&ready, 1, kAnswerTimeMs) <= 0)
            break;
        char buffer[512];
        ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            answered = got == 0;
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
        if (answer.size() > kMaxAnswerBytes)
            break;
    }
    ::close(out[0]);
    if (!answered)
        ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!answered) {
        log::debug(kSource, "the desktop did not say in time which program takes mail");
        return std::nullopt;
    }
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == ' '))
        answer.pop_back();
    return answer;
#else
    return std::nullopt;
#endif
}

}

bool SdlUrlOpener::openUrl(const std::string& url)
{
    if (url.starts_with("mailto:")) {
        std::optional<std::string> program = mailProgram();
        if (program && program->empty()) {
            log::debug(kSource, "no mail program is set up to take a mailto address");
            return false;
        }
    }
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    // A query may hold a token, a mail's body may hold anything: the log names
    // the address only up to its query.
    auto address = WebAddress::parse(url);
    std::string shown = address ? address->withoutQuery() : url.substr(0, url.find_first_of(":?"));
    log::debug(kSource, "cannot open " + log::quoted(shown) + ": " + SDL_GetError());
    return false;
}

}
