#pragma once

#include "tests/driver/TempFolder.h"
#include "tests/peers/ChildProcess.h"

#include <string>

namespace quillora::testing {

// Debian's Chromium, headless, as the learner's browser: it loads the page,
// follows where the page sends it, and ends; it is killed if it has not ended
// by the time this goes. Each has a fresh profile of its own.
class HeadlessChromium {
public:
    static constexpr const char* kPath = "/usr/bin/chromium";

    explicit HeadlessChromium(const std::string& url);

    bool started() const { return m_process.started(); }

private:
    TempFolder m_profile;
    ChildProcess m_process;
};

}
