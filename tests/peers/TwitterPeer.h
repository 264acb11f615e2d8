#pragma once

#include "tests/peers/ChildProcess.h"

#include <optional>
#include <string>
#include <vector>

namespace quillora::testing {

// Twitter's sign-in and status updates as a service of the test's own on
// 127.0.0.1 (tests/peers/twitter_service.py), whose signature checks are
// oauthlib's: what it accepts, an independent OAuth 1.0a implementation
// accepts. It runs as a child process for the life of this object and ends
// with it, or with the test process, since its standard input is ours.
class TwitterPeer {
public:
    struct Options {
        std::string consumerKey, consumerSecret, screenName = "quillora_learner", mode = "normal";
    };
    // Fails the test when the service does not start within a few seconds.
    explicit TwitterPeer(Options options);
    ~TwitterPeer();
    TwitterPeer(const TwitterPeer&) = delete;
    TwitterPeer& operator=(const TwitterPeer&) = delete;

    // "http://127.0.0.1:<port>/", ending in a slash.
    std::string baseUrl() const;
    // How it answers from now on: "normal", "deny", "no-request-token",
    // "no-access-token", "error", "not-json" or "odd-errors" (an error reply
    // of a form Twitter does not document).
    void setMode(const std::string& mode);

    // One request it served, in order; `text` is the status of an accepted update.
    struct Served {
        std::string endpoint;
        bool valid;
        int status;
        std::string text;
    };
    std::vector<Served> log();
    // The texts of the accepted status updates, in order.
    std::vector<std::string> posted();

private:
    int m_stdin = -1;
    int m_stdout = -1;
    int m_port = 0;
    // Last, so that it ends after the pipes have closed.
    std::optional<ChildProcess> m_service;
};

}
