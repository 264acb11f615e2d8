#pragma once

#include <string_view>

namespace quillora {

// Plays short recordings from the resource folder. A recording stays decoded
// from its load or first play until it is unloaded; a recording that cannot be
// loaded is logged and not played.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Has the MP3 at `path` decoded ahead of its first play, off the caller's
    // thread where the player can; false when it is known not to load (one
    // that turns out not to decode is logged once that is known).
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
