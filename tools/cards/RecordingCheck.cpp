/*
 * Measures how long a WAV recording is louder than a fixed floor by counting its loud samples and
 * turning the count into seconds.
 */
#include "tools/cards/RecordingCheck.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace quillora::cards {

namespace {

// About 5 % of full scale: well above the hiss of a pause.
constexpr int kLoudness = 1500;

}

Outcome<double> RecordingCheck::audibleSeconds(const std::filesystem::path& wav)
{
    SDL_AudioSpec audio {};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(wav.string().c_str(), &audio, &buffer, &length))
        return Outcome<double>::failure(wav.string() + ": " + SDL_GetError());
    // The buffer from SDL_LoadWAV must be freed on this early return as well as after the count.
    if (audio.format != AUDIO_S16LSB || audio.channels == 0) {
        SDL_FreeWAV(buffer);
        return Outcome<double>::failure(wav.string() + ": not 16-bit little-endian PCM");
    }
    size_t samples = length / sizeof(Sint16);
    size_t loud = 0;
    for (size_t i = 0; i < samples; ++i) {
        Sint16 sample;
        std::memcpy(&sample, buffer + i * sizeof(Sint16), sizeof(sample));
        if (std::abs(static_cast<int>(sample)) > kLoudness)
            ++loud;
    }
    SDL_FreeWAV(buffer);
    // Samples of all channels are counted together, hence the division by channels: 8820 loud
    // samples in stereo at 44100 Hz are 4410 per channel, 0.1 seconds.
    return Outcome<double>::success(static_cast<double>(loud) / audio.channels / audio.freq);
}

}
