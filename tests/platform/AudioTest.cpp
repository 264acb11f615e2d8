#include "platform/core/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "tests/driver/RecordingFiles.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace quillora::testing {
namespace {

// SDL_mixer comes in at the first recording; a shipped recording then loads
// and plays on SDL's silent audio driver.
TEST(Audio, TheFirstRecordingBringsTheMixerInAndAShippedRecordingLoadsAndPlays)
{
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); !driver || std::string(driver) != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy, as the test run sets it";
    log::LogCapture captured;
    sdl::SdlResourceFolder resources(TestDriver::builtResources());
    sdl::SdlAudio audio(resources);
    EXPECT_TRUE(audio.load("Audio/audio/sound/standard/sound-yod.mp3"));
    audio.play("Audio/audio/sound/standard/sound-yod.mp3");
    audio.stopAll();
    EXPECT_FALSE(audio.load("Audio/none.mp3"));
    EXPECT_TRUE(captured.contains("recording not found: \"Audio/none.mp3\""));
    EXPECT_FALSE(captured.contains("cannot load"));
}

// The threads SDL runs for open audio devices, by the names it gives them.
int audioThreadsNow()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.starts_with("SDLAudio") ? 1 : 0;
    }
    return count;
}

// A new thread names itself once it runs, and an ending one goes once it has
// ended: the count is awaited, a little.
int audioThreads(int awaited)
{
    int count = audioThreadsNow();
    for (int waits = 0; waits < 100 && count != awaited; ++waits) {
        SDL_Delay(20);
        count = audioThreadsNow();
    }
    return count;
}

// The device rests once nothing plays, never under a recording, and the next
// play opens it again.
TEST(Audio, TheDeviceRestsOnlyWhenNothingPlaysAndOpensAgainForTheNextRecording)
{
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); !driver || std::string(driver) != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy, as the test run sets it";
    const std::string recording = "Audio/audio/sound/standard/sound-yod.mp3";
    sdl::SdlResourceFolder resources(TestDriver::builtResources());
    sdl::SdlAudio audio(resources);
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_EVENTS) == 0);
    audio.play(recording);
    ASSERT_TRUE(audio.deviceOpen());
    ASSERT_NE(sdl::SdlAudio::endedEvent(), 0u);
    audio.rest();
    EXPECT_TRUE(audio.deviceOpen()) << "the device rested under a recording";
    EXPECT_FALSE(audio.quiet());
    EXPECT_EQ(audioThreads(1), 1);

    // The audio thread tells of the end by an event; the recording is short.
    bool ended = false;
    for (int waits = 0; waits < 100 && !ended; ++waits) {
        SDL_Event event;
        ended = SDL_WaitEventTimeout(&event, 100) == 1 && event.type == sdl::SdlAudio::endedEvent();
    }
    ASSERT_TRUE(ended) << "no event told of the recording's end";
    EXPECT_TRUE(audio.quiet());
    audio.rest();
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(audioThreads(0), 0) << "the device's thread still runs";
    // Unloading at rest asks no channel of a closed mixer.
    audio.unload(recording);

    audio.play(recording);
    EXPECT_TRUE(audio.deviceOpen());
    EXPECT_FALSE(audio.quiet());
    EXPECT_EQ(audioThreads(1), 1);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// How far the decoder has come with a recording when the player is asked for
// it again.
enum class Way {
    DecodedAhead,        // loaded, and the decoder is done with it
    JustLoaded,          // loaded this moment, wherever the decoder has it
    QueuedBehindAnother, // the decoder holds another recording in hand
    InHand,              // the decoder has taken it and not decoded it yet
};

// The player on the dummy device over a resource folder of the test's own: a
// silence long enough to be still playing when the test looks, a shipped MP3
// and a file that is no recording at all. The tests ask SDL_mixer itself what
// plays.
class DecodingTest : public ::testing::Test {
protected:
    DecodingTest()
    {
        writeFile(resources.path() / silence, longSilence());
        writeFile(resources.path() / damaged, "ID3 this is no recording, only some words in its place");
        std::filesystem::copy_file(TestDriver::builtResources() / "Audio/audio/sound/standard/sound-yod.mp3",
            resources.path() / shipped);
    }

    // A new player, loading `path` and leaving it where `way` says; the shipped
    // recording is the other one that a queued recording waits behind.
    sdl::SdlAudio& loadOnItsWay(const std::string& path, Way way)
    {
        sdl::SdlAudio& audio = player.emplace(folder);
        audio.holdDecoding(way == Way::QueuedBehindAnother || way == Way::InHand);
        if (way == Way::QueuedBehindAnother) {
            EXPECT_TRUE(audio.load(shipped));
            EXPECT_TRUE(audio.waitUntilDecoding());
        }
        (void)audio.load(path);
        if (way == Way::InHand) {
            EXPECT_TRUE(audio.waitUntilDecoding());
        }
        if (way == Way::DecodedAhead) {
            EXPECT_TRUE(audio.waitUntilIdle());
        }
        return audio;
    }

    // Lets the decoder finish what it has.
    void letTheDecoderFinish()
    {
        player->holdDecoding(false);
        ASSERT_TRUE(player->waitUntilIdle());
    }

    std::size_t linesLogged(const std::string& line) const
    {
        std::size_t count = 0;
        for (auto at = log.text().find(line); at != std::string::npos; at = log.text().find(line, at + 1))
            ++count;
        return count;
    }

    const std::string silence = "Audio/silence.wav";
    const std::string shipped = "Audio/yod.mp3";
    const std::string damaged = "Audio/damaged.mp3";
    // Before the player opens the device: the tests need no sound card.
    const bool dummyDevice = SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    TempFolder resources;
    DiskFolder folder { resources.path() };
    log::LogCapture log;
    std::optional<sdl::SdlAudio> player;
};

constexpr Way allWays[] = { Way::DecodedAhead, Way::JustLoaded, Way::QueuedBehindAnother, Way::InHand };

const char* describe(Way way)
{
    constexpr const char* names[] = { "decoded ahead", "just loaded", "queued behind another", "in the decoder's hands" };
    return names[static_cast<int>(way)];
}

// However far the decoder has come with a recording, playing it plays it once,
// and what the decoder hands back later neither plays it again nor stops it.
TEST_F(DecodingTest, APlayBeforeTheDecoderIsDoneStillPlaysTheRecordingOnce)
{
    for (Way way : allWays) {
        SCOPED_TRACE(describe(way));
        sdl::SdlAudio& audio = loadOnItsWay(silence, way);
        audio.play(silence);
        EXPECT_EQ(Mix_Playing(-1), 1) << log.text();
        letTheDecoderFinish();
        const int decoded = way == Way::QueuedBehindAnother ? 2 : 1;
        EXPECT_EQ(audio.decodedRecordings(), decoded);
        EXPECT_TRUE(audio.load(silence));
        EXPECT_EQ(Mix_Playing(-1), 1) << "the decoder's copy played it again or stopped it";
        EXPECT_EQ(audio.decodedRecordings(), decoded);
    }
}

// A recording unloaded while the decoder has it is dropped, wherever it is, and
// loads and plays again afterwards.
TEST_F(DecodingTest, UnloadingARecordingOnItsWayLeavesNothingDecoded)
{
    for (Way way : allWays) {
        SCOPED_TRACE(describe(way));
        sdl::SdlAudio& audio = loadOnItsWay(silence, way);
        audio.unload(silence);
        audio.unload(shipped);
        letTheDecoderFinish();
        EXPECT_EQ(audio.decodedRecordings(), 0);

        ASSERT_TRUE(audio.load(silence));
        ASSERT_TRUE(audio.waitUntilIdle());
        EXPECT_EQ(audio.decodedRecordings(), 1);
        audio.play(silence);
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    EXPECT_FALSE(log.contains("audio:")) << log.text();

    // A player that goes while its decoder holds one recording and has another
    // queued ends the thread first; the sanitizer build checks that both are freed.
    player->unload(silence);
    loadOnItsWay(silence, Way::QueuedBehindAnother);
    player.reset();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the device outlived its player";
}

// A file that does not decode is logged once by name, wherever the decoder had
// it when it was played, and never plays.
TEST_F(DecodingTest, ADamagedRecordingIsLoggedOnceAndPlaysNothing)
{
    const std::string line = "audio: cannot decode \"" + damaged + "\": ";
    for (Way way : allWays) {
        SCOPED_TRACE(describe(way));
        const std::size_t before = linesLogged(line);
        sdl::SdlAudio& audio = loadOnItsWay(damaged, way);
        audio.play(damaged);
        letTheDecoderFinish();
        audio.play(damaged);
        EXPECT_FALSE(audio.load(damaged));
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_EQ(audio.decodedRecordings(), way == Way::QueuedBehindAnother ? 1 : 0);
        EXPECT_EQ(linesLogged(line) - before, 1u) << log.text();
    }
}

// The device rests only once the decoder is done with it, since what it
// decodes is made for the device as it is open: what the decoder still had is
// decoded when it is played, after the next opening.
TEST_F(DecodingTest, TheDeviceRestsOnlyOnceTheDecoderIsDone)
{
    sdl::SdlAudio& audio = loadOnItsWay(silence, Way::QueuedBehindAnother);
    audio.rest();
    EXPECT_FALSE(audio.deviceOpen());
    letTheDecoderFinish();
    audio.play(shipped);
    audio.play(silence);
    EXPECT_EQ(Mix_Playing(-1), 2);
    ASSERT_TRUE(audio.waitUntilIdle());
    EXPECT_EQ(audio.decodedRecordings(), 2);
    EXPECT_FALSE(log.contains("audio:")) << log.text();
}

}
}
