#include "platform/sdl/SdlAudio.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace quillora::sdl {

SdlAudio::SdlAudio(const Folder& resources)
    : m_resources(resources)
{
}

SdlAudio::~SdlAudio()
{
    if (!m_started)
        return;
    // The thread ends before the device closes under what it decodes.
    m_decoder.reset();
    if (m_open)
        m_mixer->haltChannel(-1);
    // The chunks go back to the library before it is unloaded.
    m_chunks.clear();
    m_released.clear();
    if (m_open)
        m_mixer->closeAudio();
    if (m_mixer)
        m_mixer->quit();
    m_mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Outside the class because the mixer's callback gets only a channel number; atomic because the
// audio thread reads it.
std::atomic<Uint32> endedEventType { 0 };

// On the audio thread, with the mixer's lock held: only tells the loop.
void channelEnded(int)
{
    SDL_Event ended {};
    ended.type = endedEventType.load();
    if (ended.type != 0)
        SDL_PushEvent(&ended);
}

}

Uint32 SdlAudio::endedEvent()
{
    return endedEventType.load();
}

// SDL's audio and the mixer, once: what fails here fails for the whole run.
bool SdlAudio::start()
{
    if (m_started)
        return m_usable;
    m_started = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::debug("audio", std::string("no audio: ") + SDL_GetError());
        return false;
    }
    m_mixer = SdlMixer::load();
    if (!m_mixer)
        return false;
    m_decoder = std::make_unique<RecordingDecoder>(*m_mixer);
    m_decoder->hold(m_decodingHeld);
    if ((m_mixer->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log::debug("audio", std::string("MP3 decoding unavailable: ") + Mix_GetError());
    if (endedEventType.load() == 0) {
        Uint32 type = SDL_RegisterEvents(1);
        if (type != static_cast<Uint32>(-1))
            endedEventType.store(type);
        else
            log::debug("audio", "no event for a recording's end; the device stays open");
    }
    m_mixer->channelFinished(channelEnded);
    m_usable = true;
    return true;
}

bool SdlAudio::open()
{
    // The device opens when the first recording is wanted: start-up and the
    // screens without sound never pay for it, nor for its mixing thread.
    if (m_open)
        return true;
    if (!start())
        return false;
    if (m_mixer->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::debug("audio", std::string("cannot open the audio device: ") + Mix_GetError());
        // Makes `start` refuse from now on, so a device that failed to open is neither retried nor
        // logged again.
        m_usable = false;
        return false;
    }
    m_open = true;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    m_mixer->querySpec(&frequency, &format, &channels);
    // The frequency is 0 until the first opening, when there is nothing to compare. Later, samples
    // converted for 44100 Hz would play too fast at 48000.
    if (m_frequency != 0 && (frequency != m_frequency || format != m_format || channels != m_channels)) {
        // The kept recordings were converted for the device as it was.
        log::debug("audio", "the audio device opened in another format; the recordings are decoded again");
        m_chunks.clear();
    }
    m_frequency = frequency;
    m_format = format;
    m_channels = channels;
    return true;
}

bool SdlAudio::quiet() const
{
    return !m_open || m_mixer->playing(-1) == 0;
}

void SdlAudio::rest()
{
    if (!m_open || !quiet())
        return;
    // Nothing may be decoding for the device as it closes. What is still
    // queued is dropped and decoded when it is played.
    m_decoder->settle();
    collect();
    m_queued.clear();
    m_released.clear();
    m_mixer->closeAudio();
    m_open = false;
}

bool SdlAudio::load(std::string_view path)
{
    if (!open())
        return false;
    collect();
    freeFinished();
    std::string name(path);
    if (m_queued.contains(name))
        return true;
    if (auto it = m_chunks.find(name); it != m_chunks.end())
        return it->second != nullptr;
    std::optional<std::string> bytes = read(name);
    if (!bytes)
        return false;
    if (m_decoder->full())
        return keep(RecordingDecoder::decode(*m_mixer, std::move(name), *bytes)) != nullptr;
    m_queued.insert(name);
    m_decoder->queue(std::move(name), std::move(*bytes));
    return true;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path)
{
    collect();
    freeFinished();
    if (m_queued.erase(path) != 0) {
        if (std::optional<RecordingDecoder::Decoded> done = m_decoder->withdraw(path))
            return keep(std::move(*done));
        // Still queued or in hand: decoding it here takes no longer than
        // waiting for the thread would, and the thread's copy is dropped.
    }
    if (auto it = m_chunks.find(path); it != m_chunks.end())
        return it->second.get();
    std::optional<std::string> bytes = read(path);
    if (!bytes)
        return nullptr;
    return keep(RecordingDecoder::decode(*m_mixer, path, *bytes));
}

std::optional<std::string> SdlAudio::read(const std::string& path)
{
    std::optional<std::string> bytes = m_resources.read(path);
    if (!bytes) {
        log::debug("audio", "recording not found: " + log::quoted(path));
        m_chunks.emplace(path, nullptr);
    }
    return bytes;
}

Mix_Chunk* SdlAudio::keep(RecordingDecoder::Decoded decoded)
{
    if (!decoded.chunk)
        log::debug("audio", "cannot decode " + log::quoted(decoded.path) + ": " + decoded.error);
    // Each recording is in m_chunks or with the decoder, never both.
    auto [it, inserted] = m_chunks.insert_or_assign(std::move(decoded.path), std::move(decoded.chunk));
    assert(inserted && "a recording decoded twice");
    (void)inserted;
    return it->second.get();
}

void SdlAudio::collect()
{
    if (!m_decoder)
        return;
    for (RecordingDecoder::Decoded& done : m_decoder->takeDone()) {
        m_queued.erase(done.path);
        keep(std::move(done));
    }
}

void SdlAudio::play(std::string_view path)
{
    // Counted before the device is tried, so the report is the same on a machine without sound.
    ++m_playsAsked;
    m_lastAsked = path;
    if (!open())
        return;
    // The first -1 takes any free channel, 0 plays once without looping, and the last -1 sets no
    // time limit.
    if (Mix_Chunk* loaded = chunk(std::string(path)); loaded && m_mixer->playChannelTimed(-1, loaded, 0, -1) < 0)
        log::debug("audio", "cannot play " + log::quoted(path) + ": " + Mix_GetError());
}

void SdlAudio::stopAll()
{
    if (m_open)
        m_mixer->haltChannel(-1);
}

void SdlAudio::unload(std::string_view path)
{
    if (!m_mixer)
        return;
    collect();
    // One that the decoder still has is dropped there, or freed here if done.
    if (m_queued.erase(std::string(path)) != 0) {
        (void)m_decoder->withdraw(std::string(path));
        return;
    }
    // At rest nothing plays, and the mixer has no channels to ask.
    if (m_open)
        freeFinished();
    const auto it = m_chunks.find(std::string(path));
    if (it == m_chunks.end() || !it->second)
        return;
    if (m_open && m_mixer->isPlaying(it->second.get()))
        m_released.push_back(std::move(it->second));
    m_chunks.erase(it);
}

void SdlAudio::holdDecoding(bool held)
{
    m_decodingHeld = held;
    if (m_decoder)
        m_decoder->hold(held);
}

bool SdlAudio::waitUntilIdle(std::chrono::milliseconds limit)
{
    return !m_decoder || m_decoder->waitUntilIdle(limit);
}

bool SdlAudio::waitUntilDecoding(std::chrono::milliseconds limit)
{
    return m_decoder && m_decoder->waitUntilInHand(limit);
}

int SdlAudio::decodedRecordings()
{
    collect();
    const auto kept = std::ranges::count_if(m_chunks, [](const auto& entry) { return entry.second != nullptr; });
    return static_cast<int>(kept + std::ssize(m_released));
}

void SdlAudio::freeFinished()
{
    std::erase_if(m_released, [this](const ChunkPtr& released) { return !m_mixer->isPlaying(released.get()); });
}

}
