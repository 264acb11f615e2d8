#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace quillora::testing {

// A folder of the test's own that outlives several launches of the app, as a
// documents folder does; deleted with everything in it at the end.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter { 0 };
        m_path = std::filesystem::temp_directory_path() / ("quillora-docs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}
