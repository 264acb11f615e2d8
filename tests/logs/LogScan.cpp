/*
 * Gathers secrets from one set of files in a folder, then searches another set line by line for
 * each of them, plain or percent-encoded. A missing folder, an unreadable file or a lack of logs
 * becomes a finding just as a match does, so a scan that could not do its work does not pass.
 * Files are taken in name order and secrets in reading order, which keeps the order of findings
 * repeatable.
 */
#include "tests/logs/LogScan.h"

#include "platform/core/PercentEncoding.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string_view>
#include <system_error>

namespace quillora::testing {
namespace {

struct Secret {
    std::string text;
    std::string encoded; // percent-encoded, as it stands in a query or a form body
    std::string place;   // "<secrets file>:<line>"
};

// The regular files of the folder whose names start and end so, in name order.
std::vector<std::filesystem::path> filesOf(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps prefix and suffix from sharing characters: "secrets-" and ".txt"
        // need a name of at least 12.
        if (entry.is_regular_file(error) && name.size() >= prefix.size() + suffix.size()
            && name.starts_with(prefix) && name.ends_with(suffix))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string withoutCarriageReturn(std::string line)
{
    // The files are read in binary and getline drops only the '\n', so a line ending in "\r\n"
    // would keep a '\r' that the logged secret lacks.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

}

LogScan scanLogFolder(const std::filesystem::path& folder)
{
    LogScan scan;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        scan.findings.push_back("no log folder \"" + folder.string() + "\"");
        return scan;
    }

    std::vector<Secret> secrets;
    std::set<std::string> seen;
    for (const auto& file : filesOf(folder, "secrets-", ".txt")) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            scan.findings.push_back("cannot read \"" + file.string() + "\"");
            continue;
        }
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            line = withoutCarriageReturn(std::move(line));
            // A repeated secret keeps the place where it was first read, so one log line yields
            // one finding for it, not one per declaration.
            if (line.size() < shortestSecret || !seen.insert(line).second)
                continue;
            std::string encoded = percentEncode(line);
            secrets.push_back({ std::move(line), std::move(encoded), file.string() + ":" + std::to_string(number) });
        }
    }
    scan.secrets = static_cast<int>(secrets.size());

    const auto logs = filesOf(folder, "", ".log");
    if (logs.empty()) {
        scan.findings.push_back("no log file in \"" + folder.string() + "\": the test executables wrote none");
        return scan;
    }
    for (const auto& file : logs) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            scan.findings.push_back("cannot read \"" + file.string() + "\"");
            continue;
        }
        ++scan.logFiles;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            for (const auto& secret : secrets) {
                // A secret that encoding leaves unchanged matches both ways and is reported as
                // plain.
                const bool plain = line.find(secret.text) != std::string::npos;
                if (plain || line.find(secret.encoded) != std::string::npos)
                    scan.findings.push_back(file.string() + ":" + std::to_string(number) + " holds the secret of "
                        + secret.place + (plain ? "" : ", percent-encoded"));
            }
        }
        scan.logLines += number;
    }
    return scan;
}

}
