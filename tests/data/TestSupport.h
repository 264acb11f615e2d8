#pragma once

#include "data/ContentDatabase.h"
#include "data/FileUtil.h"
#include "platform/core/Folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace quillora::test {

// A fresh, empty folder on disk, removed with everything in it when it goes.
class TempFolder {
public:
    TempFolder()
    {
        static int made = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps apart the same test run at once by another build
        // tree on this machine, which would otherwise empty this one's folder.
        std::string name = std::to_string(::getpid()) + "." + info->test_suite_name() + "." + info->name() + "." +
                           std::to_string(++made);
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        m_root = std::filesystem::path(::testing::TempDir()) / ("quillora-" + name);
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        m_folder.emplace(m_root);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_root; }
    const DiskFolder& folder() const { return *m_folder; }
    operator const Folder&() const { return *m_folder; }

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(m_root / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::optional<std::string> read(const std::string& name) const { return m_folder->read(name); }

    // The names in the folder, sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(m_root))
            result.push_back(entry.path().filename().string());
        std::sort(result.begin(), result.end());
        return result;
    }

private:
    std::filesystem::path m_root;
    std::optional<DiskFolder> m_folder;
};

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Limits the size of any file this process writes, so that a write stops
// part-way with EFBIG, as on a full disk; SIGXFSZ is ignored meanwhile, as the
// app ignores it. Restores both when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

// Runs `body` in a child process, for a call that blocked for ever before it
// was mended (an open of a FIFO): a child still running after `seconds` is
// ended by its alarm, so such a call fails the test instead of hanging the
// run. The bound is far above what the call takes; nothing is timed. The body
// gives whether its checks held; it must not use gtest's assertions.
inline ::testing::AssertionResult finishesInChild(const std::function<bool()>& body, unsigned seconds = 30)
{
    const pid_t child = fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "cannot fork";
    if (child == 0) {
        alarm(seconds);
        const bool held = body();
        _exit(held ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return ::testing::AssertionFailure() << "lost the child";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return ::testing::AssertionFailure() << "still blocked after " << seconds << " s";
    if (WIFSIGNALED(status))
        return ::testing::AssertionFailure() << "the child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "a check failed in the child (its reason is on stderr)";
    return ::testing::AssertionSuccess();
}

// For the bodies that finishesInChild runs: says on stderr which check failed.
inline bool holds(bool condition, std::string_view what)
{
    if (!condition)
        std::fprintf(stderr, "check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    return condition;
}

// A FIFO at `path`, which blocks whoever opens it for reading until a writer
// comes, and every read until a writer writes.
inline void makeFifo(const std::filesystem::path& path)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// Compares file contents without printing them, since a database is binary.
inline ::testing::AssertionResult sameBytes(const std::optional<std::string>& actual, const std::string& expected)
{
    if (!actual)
        return ::testing::AssertionFailure() << "no file, expected " << expected.size() << " bytes";
    if (*actual != expected)
        return ::testing::AssertionFailure() << actual->size() << " bytes differ from the expected " << expected.size();
    return ::testing::AssertionSuccess();
}

}

namespace quillora {
inline void PrintTo(CopyResult result, std::ostream* out) { *out << toString(result); }
inline void PrintTo(WorkingCopyResult result, std::ostream* out) { *out << toString(result); }
}
