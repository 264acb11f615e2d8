#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillora::log {

// The debug log: diagnostics for developers, never shown to the learner.
// Every line names its source ("copyFile", "practiceWord/next", a path) so that
// it can be found again. The sink is process-wide because a log is the one
// place every layer writes to; tests swap it with LogCapture.
using Sink = std::function<void(std::string_view line)>;

void debug(std::string_view source, std::string_view message);

// Replaces the sink and gives back the previous one. The default writes to stderr;
// the SDL backend installs SDL_Log so lines reach logcat on Android.
Sink setSink(Sink sink);

// Collects every line written while it lives and passes it on to the sink it
// replaced, so that a capture in a test hides nothing from the log beneath it;
// restores that sink on exit.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return m_text; }
    bool contains(std::string_view needle) const { return m_text.find(needle) != std::string::npos; }

private:
    std::string m_text;
    Sink m_previous;
};

}
