#include "tests/peers/TwitterPeer.h"

#include "tests/peers/Browser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace quillora::testing {
namespace {

// Debian's interpreter, the one that has python3-oauthlib; -I keeps the
// environment's PYTHON* settings from pointing it at another installation.
constexpr const char* kPython = "/usr/bin/python3";
// It starts in about a tenth of a second; a loaded machine may need far longer.
constexpr auto kStartPatience = std::chrono::seconds(10);

// The "PORT <n>" line the service prints once it listens; 0 when none came in time.
int readPort(int fd)
{
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + kStartPatience;
    while (line.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable { .fd = fd, .events = POLLIN, .revents = 0 };
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return 0;
        char buffer[64];
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return 0;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    if (!line.starts_with("PORT "))
        return 0;
    return std::atoi(line.c_str() + 5);
}

// The service's log, an array; empty, with the test failed, when it gives none.
nlohmann::json servedEntries(const std::string& baseUrl)
{
    BrowserVisit answer = Browser().visit(baseUrl + "_control/log");
    auto entries = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != 200 || !entries.is_array()) {
        ADD_FAILURE() << "the Twitter service gave no log: " << answer.status << " " << answer.body;
        return nlohmann::json::array();
    }
    return entries;
}

}

TwitterPeer::TwitterPeer(Options options)
{
    int toChild[2];
    int fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the Twitter service";
        return;
    }
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        ADD_FAILURE() << "no pipe for the Twitter service";
        return;
    }
    m_stdin = toChild[1];
    m_stdout = fromChild[0];
    m_service.emplace(std::vector<std::string> { kPython, "-I", QUILLORA_TWITTER_SERVICE, "--consumer-key", options.consumerKey,
                          "--consumer-secret", options.consumerSecret, "--screen-name", options.screenName, "--mode", options.mode },
        ChildStreams { .input = toChild[0], .output = fromChild[1] });
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (!m_service->started()) {
        ADD_FAILURE() << m_service->error();
        return;
    }
    m_port = readPort(m_stdout);
    if (m_port == 0)
        ADD_FAILURE() << "the Twitter service " << QUILLORA_TWITTER_SERVICE << " did not say its port: it ended, or took longer than "
                      << kStartPatience.count() << " s (its own words, if any, are above)";
}

TwitterPeer::~TwitterPeer()
{
    // Its end of the pipe closing ends the service even if the signal is missed;
    // m_service then sends the signal and reaps it.
    if (m_stdin >= 0)
        ::close(m_stdin);
    if (m_stdout >= 0)
        ::close(m_stdout);
}

std::string TwitterPeer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void TwitterPeer::setMode(const std::string& mode)
{
    BrowserVisit answer = Browser().post(baseUrl() + "_control/mode", mode);
    EXPECT_EQ(answer.status, 200) << "the Twitter service did not take the mode " << mode << ": " << answer.body;
}

std::vector<TwitterPeer::Served> TwitterPeer::log()
{
    std::vector<Served> served;
    for (const auto& entry : servedEntries(baseUrl()))
        served.push_back({ entry.value("endpoint", ""), entry.value("valid", false), entry.value("status", 0), entry.value("text", "") });
    return served;
}

std::vector<std::string> TwitterPeer::posted()
{
    // Only an accepted update carries its text in the log.
    std::vector<std::string> texts;
    for (const auto& entry : servedEntries(baseUrl()))
        if (entry.contains("text"))
            texts.push_back(entry.value("text", ""));
    return texts;
}

}
