#pragma once

#include "platform/sdl/SdlHandles.h"

#include <memory>

namespace quillora::sdl {

// SDL_mixer, loaded when the first recording is wanted. Linked in, it brings
// some thirty codec and synthesiser libraries into every start of the app
// (several megabytes and milliseconds before the first frame); most screens
// play nothing. Null when the library cannot be loaded.
class SdlMixer {
public:
    static std::unique_ptr<SdlMixer> load();

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;
    decltype(&Mix_ChannelFinished) channelFinished = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;

    // Whether `chunk` is playing on any channel; a playing chunk must not be freed.
    bool isPlaying(const Mix_Chunk* chunk) const;

    ChunkPtr ownChunk(Mix_Chunk* chunk) const { return ChunkPtr(chunk, ChunkDeleter { freeChunk }); }
};

}
