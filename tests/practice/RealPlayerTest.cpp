#include "data/AppPreferences.h"
#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "practice/LetterAudio.h"
#include "tests/driver/RecordingFiles.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

namespace quillora::testing {
namespace {

// The letter audio on SDL_mixer, on the dummy sound device, over a resource
// folder of the test's own: card 1's sound is a long silence, card 2's sound
// is the shipped recording, and every other recording is missing.
class RealPlayerTest : public ::testing::Test {
protected:
    RealPlayerTest()
    {
        writeFile(resources.path() / LetterAudio::fileOf(1, RecordingKind::Sound), longSilence());
        const std::string shipped = LetterAudio::fileOf(2, RecordingKind::Sound);
        std::filesystem::create_directories((resources.path() / shipped).parent_path());
        std::filesystem::copy_file(TestDriver::builtResources() / shipped, resources.path() / shipped);
        EXPECT_TRUE(settings.save(settingsKey::isMuted, 0));
        EXPECT_TRUE(preferences.write(settingsKey::selectedSoundButton, 3));
        letters->initializeSoundState();
    }

    // Before the player opens the device: the tests need no sound card.
    const bool dummyDevice = SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    TempFolder resources;
    TempFolder documents;
    DiskFolder resourceFolder{resources.path()};
    DiskFolder documentFolder{documents.path()};
    SettingsStore settings{documentFolder};
    AppPreferences preferences{documentFolder};
    log::LogCapture log;
    sdl::SdlAudio player{resourceFolder};
    std::optional<LetterAudio> letters{std::in_place, player, settings, preferences};
};

TEST_F(RealPlayerTest, AMissingRecordingIsLoggedOnceByNameAndTheOthersStillPlay)
{
    const int neighbours[] = {2, 3};
    // The player opens the device when it first decodes a recording.
    letters->prepare(1, neighbours);
    ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no sound device: " << log.text();
    letters->btnSoundTapped(RecordingKind::Name, 1);
    letters->btnSoundTapped(RecordingKind::Sound, 1);
    letters->playCard(3);
    letters->prepare(1, neighbours);

    for (const std::string& missing : {LetterAudio::fileOf(1, RecordingKind::Name),
                                      LetterAudio::fileOf(1, RecordingKind::Pronunciation),
                                      LetterAudio::fileOf(3, RecordingKind::Sound)}) {
        const std::string line = "audio: recording not found: \"" + missing + "\"\n";
        const auto first = log.text().find(line);
        EXPECT_NE(first, std::string::npos) << missing << " in\n" << log.text();
        EXPECT_EQ(log.text().find(line, first + 1), std::string::npos) << missing << " once, in\n" << log.text();
    }

    // The shipped recording decodes and plays, and the long one cuts it off.
    letters->playCard(2);
    letters->playCard(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_FALSE(log.contains(LetterAudio::fileOf(2, RecordingKind::Sound))) << log.text();
}

// Releasing a recording that plays lets it play on: after muting, after moving
// on, and after the screen has gone.
TEST_F(RealPlayerTest, AReleasedRecordingPlaysOnToItsEnd)
{
    const int next[] = {2};
    letters->prepare(1, next);
    ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no sound device: " << log.text();
    letters->playCard(1);
    ASSERT_EQ(Mix_Playing(-1), 1);

    letters->handleOnOffSound(1);
    const int further[] = {3};
    letters->prepare(2, further);
    EXPECT_EQ(Mix_Playing(-1), 1) << "moving on while muted let the recording play";
    letters.reset();
    EXPECT_EQ(Mix_Playing(-1), 1) << "leaving the screen let the recording play";

    player.stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The next call frees the stopped recording; the sanitizer build checks
    // that it is freed once and not leaked.
    EXPECT_TRUE(player.load(LetterAudio::fileOf(2, RecordingKind::Sound)));
}

}
}
