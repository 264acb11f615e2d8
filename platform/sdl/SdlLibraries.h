#pragma once

namespace quillora::sdl {

// Starts SDL's font library for as long as it lives, and installs
// SDL's log as the debug log. Needs no window, so tests use it too.
class SdlLibraries {
public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

}
