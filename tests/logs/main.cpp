// Checks after a ctest run that no secret a test declared or was given reaches
// a line of the debug logs the test executables wrote.
//
//   quillora_log_scan FOLDER

#include "tests/logs/LogScan.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const auto scan = quillora::testing::scanLogFolder(argv[1]);
    for (const auto& finding : scan.findings)
        std::printf("%s\n", finding.c_str());
    std::printf("%d log files, %d lines, %d secrets: %s\n", scan.logFiles, scan.logLines, scan.secrets,
        scan.passed() ? "no secret in any line" : "FAILED");
    return scan.passed() ? 0 : 1;
}
