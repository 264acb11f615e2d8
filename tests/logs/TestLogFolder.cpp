/*
 * Appends debug-log lines and declared secrets to per-process files in the folder that an
 * environment variable names. Both kinds go through appendLine(), which opens and closes the file
 * at each call and so keeps no handle between calls. The tee writes a line to its file first and
 * then hands it to the sink it wrapped.
 */
#include "tests/logs/TestLogFolder.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace quillora::testing {

std::optional<std::filesystem::path> testLogFolder()
{
    const char* folder = std::getenv("QUILLORA_TEST_LOG_DIR");
    if (!folder || !*folder)
        return std::nullopt;
    return std::filesystem::path(folder);
}

namespace {

// Unbuffered, so that the whole line goes out in one write at once.
std::FILE* openForAppend(const std::filesystem::path& file)
{
    // Append mode puts each write at the file's current end; "e" closes the descriptor on exec.
    std::FILE* out = std::fopen(file.c_str(), "ae");
    if (out)
        std::setvbuf(out, nullptr, _IONBF, 0);
    return out;
}

}

void appendLine(const std::filesystem::path& file, std::string_view line)
{
    std::FILE* out = openForAppend(file);
    // Only a missing folder earns a second try. If it cannot be made, the second open fails too
    // and is told below.
    if (!out && errno == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        out = openForAppend(file);
    }
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Saved before fclose(), which may change errno.
    const int error = errno;
    if (out)
        std::fclose(out);
    static std::atomic<bool> told { false };
    if (!written && !told.exchange(true))
        std::fprintf(stderr, "testLog: cannot append to \"%s\": %s\n", file.c_str(), std::strerror(error));
}

log::Sink teeIntoFolder(std::filesystem::path folder, std::string executable)
{
    // Taken out first, so that the new sink can hold its own copy.
    log::Sink previous = log::setSink(nullptr);
    log::setSink([folder = std::move(folder), executable = std::move(executable), next = previous](std::string_view line) {
        appendLine(folder / (executable + "-" + std::to_string(::getpid()) + ".log"), line);
        if (next)
            next(line);
    });
    return previous;
}

void declareSecret(std::string_view secret)
{
    if (auto folder = testLogFolder())
        appendLine(*folder / ("secrets-" + std::to_string(::getpid()) + ".txt"), secret);
}

}
