// Linked into every test executable: when the run names a log folder, every
// line of the debug log also goes to a file there, for the check after the run.

#include "tests/logs/TestLogFolder.h"

#include <gtest/gtest.h>

#include <system_error>

namespace quillora::testing {
namespace {

std::string executableName()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("tests") : self.filename().string();
}

class LogTee final : public ::testing::Environment {
public:
    void SetUp() override
    {
        const auto folder = testLogFolder();
        if (!folder)
            return;
        const std::string executable = executableName();
        m_previous = teeIntoFolder(*folder, executable);
        m_installed = true;
        // Every test process leaves a file, even one that logs nothing else, so
        // that an empty folder after the run can only mean the tee is broken.
        log::debug("testLog", "the lines of " + executable + " also go to " + folder->string());
    }

    void TearDown() override
    {
        if (m_installed)
            log::setSink(std::move(m_previous));
        m_installed = false;
    }

private:
    log::Sink m_previous;
    bool m_installed = false;
};

// gtest owns the environment and sets it up before the first test; this is
// the one way to reach it from a library, as gtest_main holds main().
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new LogTee);

}
}
