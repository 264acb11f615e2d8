#include "platform/core/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

}
}
