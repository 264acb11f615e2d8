#pragma once

#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

namespace quillora::testing {

// A program a test starts (no shell) and ends: killed with `stopSignal` and
// reaped when this goes, unless it has ended by itself. Its standard input and
// output are the given descriptors, or /dev/null; its errors go to the test's.
// The descriptors a child reads and writes; -1 for /dev/null.
struct ChildStreams {
    int input = -1;
    int output = -1;
};

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, ChildStreams streams, int stopSignal = SIGTERM);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Why it did not start; empty when it did.
    const std::string& error() const { return m_error; }

private:
    pid_t m_pid = -1;
    int m_stopSignal;
    std::string m_error;
};

}
