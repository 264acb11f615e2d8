#pragma once

#include "platform/core/Folder.h"

struct SDL_RWops;

namespace quillora::sdl {

// The read-only resource folder, read through SDL's file abstraction so that
// it also works from inside an Android package. Where the folder is on disk, a
// name that is not a regular file (a folder, a FIFO) is refused before SDL
// opens it; everywhere, a size beyond Folder::maxFileSize is refused.
class SdlResourceFolder final : public Folder {
public:
    explicit SdlResourceFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    std::filesystem::path path() const override { return m_root; }
    std::optional<std::string> read(std::string_view name) const override;
    bool canRead(std::string_view name) const override;
    std::optional<FileProblem> problemReading(std::string_view name) const override;
    // The file as a stream read on demand, for readers that need only parts
    // of a large file (fonts); null when it cannot be opened or is not a regular
    // file of a sane size. The caller closes it.
    SDL_RWops* openStream(std::string_view name) const;

private:
    struct Opened;
    // The file open for reading with its size, or why not; refusals are noted once.
    Opened open(std::string_view name) const;

    std::filesystem::path m_root;
};

}
