#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace quillora::testing {

// What the check of a log folder found. A finding names places only (a log
// file and line, a secrets file and line), never the secret itself, so that
// the report of the check leaks nothing either.
struct LogScan {
    std::vector<std::string> findings;
    int logFiles = 0;
    int logLines = 0;
    int secrets = 0;

    bool passed() const { return findings.empty(); }
};

// Secrets shorter than this are ignored: they would match ordinary text.
inline constexpr std::size_t shortestSecret = 8;

// Reads every line of the folder's "secrets-*.txt" files as a secret and
// looks for each, as it stands and percent-encoded, in every line of the
// folder's "*.log" files. A folder without a log file fails: the tee that
// writes them did not work, and the check would pass for nothing.
LogScan scanLogFolder(const std::filesystem::path& folder);

}
