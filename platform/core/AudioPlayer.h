#pragma once

#include <string_view>

namespace quillora {

// Plays short recordings from the resource folder. Loading is the player's
// business (it may cache); a recording that cannot be loaded is logged and not played.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Decodes the MP3 at `path` ahead of its first play; false when it cannot be loaded.
    virtual bool load(std::string_view path) = 0;
    // Plays the MP3 at `path` once from its start, loading it first if need be.
    virtual void play(std::string_view path) = 0;
    // Stops everything that is playing.
    virtual void stopAll() = 0;
};

}
