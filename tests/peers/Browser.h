#pragma once

#include <string>

namespace quillora::testing {

// What a page visit came to: the last response, and the address it came from.
struct BrowserVisit {
    long status = 0;
    std::string finalUrl;
    std::string body;
    bool responded = false; // false when no response came (refused, timed out, too many redirects)
};

// The test's stand-in for the learner's browser: it loads a page as a person
// would, following redirects, on the calling thread. Only http is spoken, so a
// page can never send it elsewhere than the test's own peers.
class Browser {
public:
    static constexpr long kMaxRedirects = 5;
    static constexpr long kTimeoutMs = 5'000;

    // A GET that follows at most kMaxRedirects redirects.
    BrowserVisit visit(const std::string& url) const;
    // A POST of `body` as plain text, redirects not followed; what a test uses
    // to talk to a peer's own control pages.
    BrowserVisit post(const std::string& url, const std::string& body) const;
};

}
