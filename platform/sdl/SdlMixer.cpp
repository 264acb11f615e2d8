/*
 * Opens the SDL_mixer shared library at run time and fills a table of pointers to its functions.
 * load() gives either a table with every pointer set or null, so isPlaying() and other callers can
 * call through it without testing each pointer.
 */
#include "platform/sdl/SdlMixer.h"

#include "platform/core/Log.h"

#include <string>

namespace quillora::sdl {

namespace {

#if defined(_WIN32)
constexpr const char* kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

// The pointer type is deduced from the field passed in, so the cast follows that field's
// declaration. The compiler cannot check that `name` belongs to the same function.
template<typename Function>
bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

}

std::unique_ptr<SdlMixer> SdlMixer::load()
{
    // The library stays loaded until the process ends: libraries it brings in
    // keep allocations in their globals, which unloading would strand.
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        log::debug("audio", std::string("cannot load ") + kLibrary + ": " + SDL_GetError());
        return nullptr;
    }
    auto mixer = std::make_unique<SdlMixer>();
    // The chain stops at the first function not found, so SDL_GetError() below still describes
    // that one.
    bool complete = resolve(library, "Mix_Init", mixer->init) && resolve(library, "Mix_Quit", mixer->quit)
        && resolve(library, "Mix_OpenAudio", mixer->openAudio) && resolve(library, "Mix_CloseAudio", mixer->closeAudio)
        && resolve(library, "Mix_LoadWAV_RW", mixer->loadWav) && resolve(library, "Mix_PlayChannelTimed", mixer->playChannelTimed)
        && resolve(library, "Mix_HaltChannel", mixer->haltChannel) && resolve(library, "Mix_FreeChunk", mixer->freeChunk)
        && resolve(library, "Mix_AllocateChannels", mixer->allocateChannels) && resolve(library, "Mix_Playing", mixer->playing)
        && resolve(library, "Mix_GetChunk", mixer->getChunk) && resolve(library, "Mix_ChannelFinished", mixer->channelFinished)
        && resolve(library, "Mix_QuerySpec", mixer->querySpec);
    if (!complete) {
        log::debug("audio", std::string(kLibrary) + " lacks a function: " + SDL_GetError());
        return nullptr;
    }
    return mixer;
}

bool SdlMixer::isPlaying(const Mix_Chunk* chunk) const
{
    // Asking for -1 channels changes nothing and returns the current count.
    const int channels = allocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        // A channel keeps its last chunk after finishing, so the chunk alone does not prove that
        // it still plays.
        if (playing(channel) && getChunk(channel) == chunk)
            return true;
    }
    return false;
}

}
