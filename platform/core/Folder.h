#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// A folder of the app's files: the read-only resource folder or the writable
// documents folder. Reading goes through the folder so that the resource
// folder can live inside an Android package, where it is not a directory.
class Folder {
public:
    virtual ~Folder() = default;

    // The folder's location on disk, for code that must open files by path
    // (SQLite). Empty when the folder is not a directory on disk.
    virtual std::filesystem::path path() const = 0;

    // The whole file as bytes, or nothing when it cannot be opened for reading.
    virtual std::optional<std::string> read(std::string_view name) const = 0;

    // A file counts as existing when it can be opened for reading.
    virtual bool canRead(std::string_view name) const = 0;
};

// A folder that is a plain directory on disk.
class DiskFolder final : public Folder {
public:
    explicit DiskFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    std::filesystem::path path() const override { return m_root; }
    std::optional<std::string> read(std::string_view name) const override;
    bool canRead(std::string_view name) const override;

private:
    std::filesystem::path m_root;
};

}
