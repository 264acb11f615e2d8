#pragma once

#include "platform/core/Folder.h"

struct SDL_RWops;

namespace quillora::sdl {

// The read-only resource folder, read through SDL's file abstraction so that
// it also works from inside an Android package.
class SdlResourceFolder final : public Folder {
public:
    explicit SdlResourceFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    std::filesystem::path path() const override { return m_root; }
    std::optional<std::string> read(std::string_view name) const override;
    bool canRead(std::string_view name) const override;
    // The file as a stream read on demand, for readers that need only parts
    // of a large file (fonts); null when it cannot be opened. The caller closes it.
    SDL_RWops* open(std::string_view name) const;

private:
    std::filesystem::path m_root;
};

}
