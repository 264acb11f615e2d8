#include "platform/core/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

}
}
