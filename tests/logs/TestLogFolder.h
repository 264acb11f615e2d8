#pragma once

#include "platform/core/Log.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::testing {

// The folder a ctest run gathers its debug logs and secrets in: the value of
// QUILLORA_TEST_LOG_DIR, or nothing when the variable is unset or empty, as
// when a test executable is run by hand.
std::optional<std::filesystem::path> testLogFolder();

// Appends the line and a newline to the file, making its folder if need be.
// The file is opened for each line and written unbuffered, so that lines
// of several threads, and of a forked child, never interleave or repeat. A
// failure is told on stderr once per process, never through the debug log.
void appendLine(const std::filesystem::path& file, std::string_view line);

// Installs a sink that appends every line to "<executable>-<pid>.log" in the
// folder, the pid taken at each line so that a forked child keeps a file of
// its own, and then passes the line on to the sink it replaced. Gives back
// that sink, for the caller to put back.
log::Sink teeIntoFolder(std::filesystem::path folder, std::string executable);

// Records a secret the test uses or was given (a consumer key or secret, a
// token, a token secret, a verifier) in "secrets-<pid>.txt" of the run's
// folder; the check after the run fails if any log line holds one. Does
// nothing outside a ctest run.
void declareSecret(std::string_view secret);

}
