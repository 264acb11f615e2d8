/*
 * Joins source and message into one line and hands it to a process-wide sink, which a capture can
 * replace for its lifetime.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace quillora::log {

namespace {

void writeToStderr(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Sink& currentSink()
{
    // Built on first use, so logging works even during static initialisation elsewhere.
    static Sink sink = writeToStderr;
    return sink;
}

}

void debug(std::string_view source, std::string_view message)
{
    std::string line;
    line.reserve(source.size() + message.size() + 2);
    line.append(source).append(": ").append(message);
    if (auto& sink = currentSink())
        sink(line);
}

Sink setSink(Sink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

LogCapture::LogCapture()
{
    m_previous = setSink([this](std::string_view line) {
        m_text.append(line).push_back('\n');
        if (m_previous)
            m_previous(line);
    });
}

LogCapture::~LogCapture()
{
    // Nested captures must end in reverse order, because each puts back the sink it found.
    setSink(std::move(m_previous));
}

}
