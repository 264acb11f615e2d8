#pragma once

#include <string_view>

namespace quillora {

// Plays short recordings from the resource folder. A recording stays decoded
// from its load or first play until it is unloaded; a recording that cannot be
// loaded is logged and not played.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Decodes the MP3 at `path` ahead of its first play; false when it cannot be loaded.
    virtual bool load(std::string_view path) = 0;
    // Plays the MP3 at `path` once from its start, loading it first if need be.
    virtual void play(std::string_view path) = 0;
    // Stops everything that is playing.
    virtual void stopAll() = 0;
    // Releases the decoded recording at `path`. If it is playing, it plays on
    // to its end and is released after that.
    virtual void unload(std::string_view path) = 0;
};

}
