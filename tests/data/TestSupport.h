#pragma once

#include "data/ContentDatabase.h"
#include "data/FileUtil.h"
#include "platform/core/Folder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(++made);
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
