/*
 * Turns a resource name into an open SDL stream or a reason why there is none. open() makes all
 * the checks, and the public methods each use a part of its result: the bytes, the stream itself,
 * or just the outcome. Nothing is kept between calls, so canRead() and problemReading() really
 * open the file and close it again on return.
 */
#include "platform/sdl/SdlResourceFolder.h"

#include <SDL.h>

#include <memory>
#include <system_error>

namespace quillora::sdl {

namespace {

struct RwCloser {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwCloser>;

}

struct SdlResourceFolder::Opened {
    // Null exactly when `problem` is set; callers test either one.
    RwPtr file;
    std::size_t size = 0;
    std::optional<FileProblem> problem;
};

SdlResourceFolder::Opened SdlResourceFolder::open(std::string_view name) const
{
    const std::filesystem::path full = m_root / std::filesystem::path(name);
    Opened opened;
    // The problem is noted before it is moved from, and the reset closes a stream that was already
    // open.
    auto refuse = [&](FileProblem problem) {
        noteRefusal(name, problem);
        opened.file.reset();
        opened.problem = std::move(problem);
    };

    // SDL opens a folder or a FIFO as readily as a file: a folder then reports
    // a size of about 2^63 bytes and a FIFO blocks the first read for ever. On
    // disk, what the name is can be asked first; inside a package there are
    // only files.
    if (auto notAFile = nonRegularFileAt(full)) {
        refuse(std::move(*notAFile));
        return opened;
    }
    opened.file.reset(SDL_RWFromFile(full.string().c_str(), "rb"));
    if (!opened.file) {
        std::error_code ignored;
        opened.problem = std::filesystem::exists(full, ignored)
                             ? FileProblem{FileProblem::Kind::Unreadable, SDL_GetError()}
                             : FileProblem{FileProblem::Kind::Missing, "no such file"};
        return opened;
    }
    const Sint64 size = SDL_RWsize(opened.file.get());
    // SDL gives a negative size when it cannot tell one; this is tested before the cast, which
    // would turn -1 into 2^64 - 1.
    if (size < 0)
        refuse({FileProblem::Kind::TooLarge, "its size cannot be told"});
    else if (static_cast<std::uint64_t>(size) > maxFileSize)
        refuse(FileProblem::tooLarge());
    else
        opened.size = static_cast<std::size_t>(size);
    return opened;
}

std::optional<std::string> SdlResourceFolder::read(std::string_view name) const
{
    Opened opened = open(name);
    if (!opened.file)
        return std::nullopt;
    std::string bytes(opened.size, '\0');
    std::size_t got = 0;
    // One call may deliver fewer bytes than asked for. A step of 0 before the full size fails the
    // whole read, so a truncated file is never returned; an empty file skips the loop and gives an
    // empty string.
    while (got < bytes.size()) {
        const std::size_t step = SDL_RWread(opened.file.get(), bytes.data() + got, 1, bytes.size() - got);
        if (step == 0)
            return std::nullopt;
        got += step;
    }
    return bytes;
}

SDL_RWops* SdlResourceFolder::openStream(std::string_view name) const
{
    // Ownership passes to the caller here; after a refusal this releases null.
    return open(name).file.release();
}

bool SdlResourceFolder::canRead(std::string_view name) const
{
    return static_cast<bool>(open(name).file);
}

std::optional<FileProblem> SdlResourceFolder::problemReading(std::string_view name) const
{
    return open(name).problem;
}

}
