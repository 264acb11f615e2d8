/*
 * Starts a program with posix_spawn, its standard input and output wired up beforehand, and stops
 * and reaps it in the destructor. A failed start leaves m_pid at -1, which makes the destructor do
 * nothing.
 */
#include "tests/peers/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace quillora::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, ChildStreams streams, int stopSignal)
    : m_stopSignal(stopSignal)
{
    // argv needs writable strings; the pointers stay valid because words is not changed
    // afterwards.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 stays open in the program even when the given descriptor is
    // close-on-exec.
    auto connect = [&](int given, int standard, int mode) {
        if (given >= 0)
            posix_spawn_file_actions_adddup2(&actions, given, standard);
        else
            posix_spawn_file_actions_addopen(&actions, standard, "/dev/null", mode, 0);
    };
    connect(streams.input, STDIN_FILENO, O_RDONLY);
    connect(streams.output, STDOUT_FILENO, O_WRONLY);
    // A size of 1 is the closing null alone, so there is no program to start.
    const int spawned = argv.size() > 1 ? ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) : EINVAL;
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        m_pid = -1;
        m_error = "cannot start " + (arguments.empty() ? std::string("nothing") : arguments.front()) + ": " + std::strerror(spawned);
    }
}

ChildProcess::~ChildProcess()
{
    // 0 means still running. Otherwise the child has just been reaped or cannot be waited for, and
    // its number must not be signalled.
    if (m_pid <= 0 || ::waitpid(m_pid, nullptr, WNOHANG) != 0)
        return;
    ::kill(m_pid, m_stopSignal);
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}
