/*
 * Exercises the choice, storing and playing of letter recordings on a test app whose player writes
 * down what it is asked to do. Taps, mute switches and card steps go into LetterAudio; the tests
 * then compare the stored kind and mute state, and the plays and stops, with what a learner should
 * get. The kind lives in the preferences and the mute state in the settings, and
 * initializeSoundState must run before either stored value is reflected. The last test walks the
 * whole deck to watch which recordings are decoded.
 */
#include "PracticeFixture.h"

#include "platform/core/Log.h"
#include "practice/LetterAudio.h"
#include "tests/driver/TempFolder.h"

#include <filesystem>
#include <set>

namespace quillora::testing {
namespace {

constexpr std::string_view pronunciations = "Audio/audio/pronunciation/standard/";
constexpr std::string_view names = "Audio/audio/names/standard/";
constexpr std::string_view sounds = "Audio/audio/sound/standard/";

std::string file(std::string_view folder, std::string_view name)
{
    return std::string(folder) + std::string(name);
}

// The letter audio on the real app, as the flash-card screen holds it.
struct Audio {
    explicit Audio(DriverOptions options = {})
        : app(std::move(options))
    {
        // Loads the stored kind and mute state, as a launch does; a test that changes the stores
        // afterwards has to call it again to see the change.
        letters.initializeSoundState();
    }

    std::optional<std::string> kindStored() { return app.preference(settingsKey::selectedSoundButton); }
    std::optional<std::string> muteStored() { return app.setting(settingsKey::isMuted); }

    // The plays and stops since the last look, in order.
    std::vector<std::string> playsAndStops()
    {
        std::vector<std::string> seen;
        // m_seen marks how far the call list has been read. Other calls move it on too but are
        // left out, so each look returns only what is new, and a look whose result is ignored
        // simply clears the record.
        for (; m_seen < app.audio.calls.size(); ++m_seen) {
            const std::string& call = app.audio.calls[m_seen];
            if (call == "stopAll" || call.starts_with("play "))
                seen.push_back(call);
        }
        return seen;
    }

    // Must stay ahead of letters, which takes the app's player and stores as it is built and has
    // to be destroyed before them.
    TestApp app;
    LetterAudio letters{app.audio, app.context().settings, app.context().preferences};

private:
    std::size_t m_seen = 0;
};

std::vector<std::string> playOf(const std::string& path)
{
    // One play shows up as two calls, since whatever is sounding is stopped first.
    return {"stopAll", "play " + path};
}

// What the learner chose on the first launch holds on the next: the kind, and
// sound on or off. On a fresh install the recordings are muted and no kind is
// marked; the kind buttons then only choose, and unmuting plays the chosen
// kind, pronunciation when none was chosen.
TEST(LetterAudio, KindAndMuteStartMutedAndOutliveTheApp)
{
    struct Case {
        std::vector<RecordingKind> tappedWhileMuted;
        RecordingKind kind;
        std::string onUnmute; // card 5
        std::string onNextLaunch; // card 7
    };
    // The last tap decides: Sound, Name, Sound ends on Sound. With no tap, unmuting settles on
    // Pronunciation and stores it.
    const Case cases[] = {
        {{}, RecordingKind::Pronunciation, file(pronunciations, "pro-hey.mp3"), file(pronunciations, "pro-zayin.mp3")},
        {{RecordingKind::Name}, RecordingKind::Name, file(names, "hey-n.mp3"), file(names, "zayin-n.mp3")},
        {{RecordingKind::Sound, RecordingKind::Name, RecordingKind::Sound}, RecordingKind::Sound,
         file(sounds, "sound-hey.mp3"), file(sounds, "sound-zayin.mp3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unmuted to " + c.onUnmute);
        // One folder for all three launches below; each Audio closes at the end of its block
        // before the next opens the same documents.
        TempFolder documents;
        {
            Audio first({.documents = documents.path()});
            EXPECT_TRUE(first.letters.isMuted());
            EXPECT_EQ(first.letters.getSelectedButton(), RecordingKind::None);
            // Steps and taps are both tried while muted, and neither may even stop the player.
            first.letters.playCard(4);
            for (RecordingKind kind : c.tappedWhileMuted)
                first.letters.btnSoundTapped(kind, 5);
            first.letters.playCard(5);
            EXPECT_EQ(first.playsAndStops(), std::vector<std::string>{}) << "muted: nothing plays";

            // The same call switches both ways: here from muted to on, which plays card 5 at once,
            // and in the second launch back to muted.
            first.letters.handleOnOffSound(5);
            EXPECT_FALSE(first.letters.isMuted());
            EXPECT_EQ(first.letters.getSelectedButton(), c.kind);
            EXPECT_EQ(first.kindStored(), std::to_string(static_cast<int>(c.kind)));
            EXPECT_EQ(first.muteStored(), "0");
            EXPECT_EQ(first.playsAndStops(), playOf(c.onUnmute));
        }
        {
            Audio second({.documents = documents.path()});
            EXPECT_FALSE(second.letters.isMuted());
            EXPECT_EQ(second.letters.getSelectedButton(), c.kind);
            second.letters.playCard(7);
            EXPECT_EQ(second.playsAndStops(), playOf(c.onNextLaunch));
            second.letters.handleOnOffSound(7);
            EXPECT_EQ(second.muteStored(), "1");
        }
        {
            Audio third({.documents = documents.path()});
            EXPECT_TRUE(third.letters.isMuted());
            // Muting leaves the chosen kind marked, so a later unmute can return to it.
            EXPECT_EQ(third.letters.getSelectedButton(), c.kind);
            third.letters.playCard(8);
            EXPECT_EQ(third.playsAndStops(), std::vector<std::string>{});
        }
    }
}

TEST(LetterAudio, EachCardHasItsShippedFileOfEachKind)
{
    struct Case {
        int id;
        RecordingKind kind;
        std::string path;
    };
    // The file names follow no single pattern, so the irregular ones are spelled out: card 11 is
    // khaf-kaf by name but kaf-khaf by pronunciation, and card 29 is hholam in one folder and
    // hholom in the others. Ids 0 and 41, just outside the cards, and the kind None give an empty
    // path.
    const Case cases[] = {
        {1, RecordingKind::Pronunciation, file(pronunciations, "pro-aleph.mp3")},
        {1, RecordingKind::Name, file(names, "aleph-n.mp3")},
        {1, RecordingKind::Sound, file(sounds, "sound-aleph.mp3")},
        {11, RecordingKind::Name, file(names, "khaf-kaf-n.mp3")},
        {11, RecordingKind::Pronunciation, file(pronunciations, "pro-kaf-khaf.mp3")},
        {18, RecordingKind::Name, file(names, "tzade-n.mp3")},
        {22, RecordingKind::Sound, file(sounds, "sound-tav.mp3")},
        {23, RecordingKind::Pronunciation, file(pronunciations, "pro-qamats.mp3")},
        {29, RecordingKind::Pronunciation, file(pronunciations, "pro-hholam.mp3")},
        {29, RecordingKind::Name, file(names, "hholom-n.mp3")},
        {29, RecordingKind::Sound, file(sounds, "sound-hholom.mp3")},
        {35, RecordingKind::Sound, file(sounds, "sound-shurruq.mp3")},
        {36, RecordingKind::Name, file(names, "khaf-sofit-n.mp3")},
        {38, RecordingKind::Sound, file(sounds, "sound-nun.mp3")},
        {38, RecordingKind::Name, file(names, "nun-sofit-n.mp3")},
        {39, RecordingKind::Name, file(names, "fey-sofit-n.mp3")},
        {40, RecordingKind::Pronunciation, file(pronunciations, "pro-tsade.mp3")},
        {40, RecordingKind::Name, file(names, "tzade-sofit-n.mp3")},
        {0, RecordingKind::Name, ""},
        {41, RecordingKind::Sound, ""},
        {5, RecordingKind::None, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LetterAudio::fileOf(c.id, c.kind), c.path) << "card " << c.id << ", kind " << static_cast<int>(c.kind);

    // Each final form speaks with its base letter but has a name of its own.
    const std::pair<int, int> finalAndBase[] = {{36, 11}, {37, 13}, {38, 14}, {39, 17}, {40, 18}};
    // Card 38, for example, shares card 14's pronunciation and sound, but its name file is
    // nun-sofit-n.mp3.
    for (const auto& [finalForm, base] : finalAndBase) {
        SCOPED_TRACE("card " + std::to_string(finalForm));
        EXPECT_EQ(LetterAudio::fileOf(finalForm, RecordingKind::Pronunciation),
                  LetterAudio::fileOf(base, RecordingKind::Pronunciation));
        EXPECT_EQ(LetterAudio::fileOf(finalForm, RecordingKind::Sound), LetterAudio::fileOf(base, RecordingKind::Sound));
        EXPECT_NE(LetterAudio::fileOf(finalForm, RecordingKind::Name), LetterAudio::fileOf(base, RecordingKind::Name));
    }
}

TEST(LetterAudio, EveryFileIsAmongTheBuiltResources)
{
    std::set<std::string> distinct;
    for (int id = 1; id <= 40; ++id) {
        for (RecordingKind kind : {RecordingKind::Pronunciation, RecordingKind::Name, RecordingKind::Sound}) {
            const std::string path = LetterAudio::fileOf(id, kind);
            const std::filesystem::path shipped = TestDriver::builtResources() / path;
            std::error_code error;
            EXPECT_GT(std::filesystem::file_size(shipped, error), 0u) << shipped << " " << error.message();
            // The set keeps a shared path once. Cards 36 to 40 add no new pronunciation or sound,
            // so each of those kinds counts 40 - 5 = 35.
            distinct.insert(path);
        }
    }
    // 40 names, and 35 pronunciations and 35 sounds that the final forms share.
    EXPECT_EQ(distinct.size(), 110u);
}

TEST(LetterAudio, TheButtonsPlayTheCardOnScreenWhileSoundIsOn)
{
    Audio audio;
    // A fresh app starts muted with no kind chosen, so this first switch unmutes and plays the
    // pronunciation. Card 38 is a final form: its first two files are the base letter's, and only
    // the name is its own.
    audio.letters.handleOnOffSound(38);
    EXPECT_EQ(audio.playsAndStops(), playOf(file(pronunciations, "pro-nun.mp3")));
    audio.letters.btnSoundTapped(RecordingKind::Sound, 38);
    EXPECT_EQ(audio.playsAndStops(), playOf(file(sounds, "sound-nun.mp3")));
    EXPECT_EQ(audio.kindStored(), "3");
    audio.letters.btnSoundTapped(RecordingKind::Name, 38);
    EXPECT_EQ(audio.playsAndStops(), playOf(file(names, "nun-sofit-n.mp3")));
    EXPECT_EQ(audio.kindStored(), "2");
}

// Every play stops what plays first, so a quick next, next cuts the first
// recording off; muting lets a recording run on and silences the steps.
TEST(LetterAudio, OneRecordingAtATimeAndMutingSilencesOnlyWhatComesNext)
{
    Audio audio;
    // Still muted, so this only chooses Sound; the first recording comes from the unmute on the
    // next line.
    audio.letters.btnSoundTapped(RecordingKind::Sound, 1);
    audio.letters.handleOnOffSound(1);
    audio.letters.playCard(2);
    audio.letters.playCard(3);
    EXPECT_EQ(audio.playsAndStops(), (std::vector<std::string>{"stopAll", "play " + file(sounds, "sound-aleph.mp3"),
                                                               "stopAll", "play " + file(sounds, "sound-bet-vet.mp3"),
                                                               "stopAll", "play " + file(sounds, "sound-gimmel.mp3")}));

    // Sound is on at this point, so the same call now mutes. It sends no stopAll, which would cut
    // off card 3.
    audio.letters.handleOnOffSound(3);
    EXPECT_TRUE(audio.letters.isMuted());
    EXPECT_EQ(audio.muteStored(), "1");
    audio.letters.playCard(4);
    audio.letters.btnSoundTapped(RecordingKind::Name, 4);
    EXPECT_EQ(audio.playsAndStops(), std::vector<std::string>{}) << "the playing recording is not stopped";
}

// A play asks the store, not the screen's copy: what was stored last decides.
TEST(LetterAudio, APlayFollowsTheStoredMuteStateAtThatMoment)
{
    Audio audio;
    audio.letters.handleOnOffSound(1);
    // Throws away the play caused by unmuting, so the last check sees only what playCard does.
    audio.playsAndStops();
    ASSERT_FALSE(audio.letters.isMuted());
    // Written straight to the store, past LetterAudio, which still believed sound was on a line
    // earlier.
    ASSERT_TRUE(audio.app.context().settings.save(settingsKey::isMuted, 1));
    audio.letters.playCard(2);
    EXPECT_EQ(audio.playsAndStops(), std::vector<std::string>{});
}

TEST(LetterAudio, DamagedStoredValuesMeanMutedAndNoKind)
{
    // Each value is wrong in its own way: fractions, a word, and whole numbers just outside the
    // range, such as 2 for the mute state and 4 or -1 for the kind.
    const std::pair<std::string, std::string> damaged[] = {{"0.5", "1.5"}, {"yes", "4"}, {"2", "-1"}};
    for (const auto& [muted, kind] : damaged) {
        SCOPED_TRACE("isMuted " + muted + ", selectedSoundButton " + kind);
        Audio audio;
        ASSERT_TRUE(audio.app.context().settings.save(settingsKey::isMuted, muted));
        ASSERT_TRUE(audio.app.context().preferences.write(settingsKey::selectedSoundButton, kind));
        // Capturing starts after the bad values are in place and before they are read, so the
        // messages must come from the call below.
        log::LogCapture log;
        audio.letters.initializeSoundState();
        EXPECT_TRUE(audio.letters.isMuted());
        EXPECT_EQ(audio.letters.getSelectedButton(), RecordingKind::None);
        EXPECT_TRUE(log.contains("letterAudio: isMuted holds neither 0 nor 1")) << log.text();
        EXPECT_TRUE(log.contains("letterAudio: selectedSoundButton holds no number from 0 to 3")) << log.text();
    }
}

// Over a walk through all 40 cards and back, the recording each step plays is
// decoded before the step, and no more than the card on screen's three and
// one for each neighbour stay decoded; leaving releases them all.
TEST(LetterAudio, RecordingsAreDecodedAheadAndTheDecodedSetStaysBounded)
{
    Practice practice;
    RecordingAudio& player = practice.app.audio;
    // Held in an optional so it can be destroyed at the end while the player lives on to be looked
    // at.
    std::optional<LetterAudio> letters(std::in_place, player, practice.settings(), practice.app.context().preferences);
    letters->initializeSoundState();
    PracticeDeck deck = practice.fromAlphabet("1");
    // Stands in for the screen, which has to name the card shown and its neighbours again after
    // every move.
    auto prepare = [&] {
        const std::vector<int> next = deck.neighbourIds();
        letters->prepare(currentId(deck), next);
    };
    // Needed before the first step, whose recording must already be decoded.
    prepare();
    // The tap only chooses Name, as sound is still off; the next line unmutes, without which no
    // step would play.
    letters->btnSoundTapped(RecordingKind::Name, currentId(deck));
    letters->handleOnOffSound(currentId(deck));

    std::size_t most = 0;
    int steps = 0;
    auto step = [&](bool forward) {
        const int target = currentId(deck) + (forward ? 1 : -1);
        // Twenty steps from card 1 lead to card 21. No prepare follows this tap, so the tap itself
        // must get the neighbours' new kind decoded: the check below already expects the Sound
        // file of card 22.
        if (steps == 20) // a change of kind half-way
            letters->btnSoundTapped(RecordingKind::Sound, currentId(deck));
        // Worked out before the move, so the check can ask whether the recording was ready while
        // the old card was still showing.
        const std::string upcoming = LetterAudio::fileOf(target, letters->getSelectedButton());
        EXPECT_TRUE(player.decoded.contains(upcoming)) << upcoming << " before the step to card " << target;
        ASSERT_EQ(forward ? deck.stepForward() : deck.stepBack(), DeckStep::Moved);
        letters->playCard(currentId(deck));
        EXPECT_EQ(player.played.back(), upcoming);
        prepare();
        // All three kinds of the card on screen are ready, so any of the buttons can play without
        // waiting.
        for (RecordingKind kind : {RecordingKind::Pronunciation, RecordingKind::Name, RecordingKind::Sound})
            EXPECT_TRUE(player.decoded.contains(LetterAudio::fileOf(currentId(deck), kind)));
        most = std::max(most, player.decoded.size());
        ++steps;
    };
    while (deck.position() < deck.size())
        step(true);
    while (deck.position() > 1)
        step(false);
    // 39 steps take the deck from card 1 to card 40, and 39 more bring it back.
    EXPECT_EQ(steps, 78);
    // Three kinds for the card on screen plus one recording for each of two neighbours makes five.
    EXPECT_LE(most, 5u);
    EXPECT_GE(player.loaded.size(), 78u) << "decoding ahead, not at the play";

    // Destroying LetterAudio is what releases the recordings; the player itself stays.
    letters.reset();
    EXPECT_TRUE(player.decoded.empty());
}

}
}
