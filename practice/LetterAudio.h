#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

class AppPreferences;
class AudioPlayer;
class SettingsStore;

// The kinds of recording, numbered as `selectedSoundButton` stores them.
enum class RecordingKind {
    None = 0, // no kind chosen yet
    Pronunciation = 1,
    Name = 2,
    Sound = 3,
};

// The letter audio of the flash-card screen: the kind of recording selected
// (AppPreferences `selectedSoundButton`), the mute state (SettingsStore
// `isMuted`, with the screen's own copy), the file of each card, and playing
// one recording at a time. The screen holds one for its visit:
//
//     create, enter:     audio.initializeSoundState(); audio.prepare(card, deck.neighbourIds());
//     N, P, S released:  audio.btnSoundTapped(RecordingKind::Name, card); then rebuild the controls
//     switch released:   audio.handleOnOffSound(card); then rebuild the controls
//     deck moved:        audio.playCard(card); audio.prepare(card, deck.neighbourIds());
//
// where `card` is the id of the card on screen (0 when the deck is empty). The
// controls are the screen's: it draws them from getSelectedButton() and isMuted().
//
// Recordings are decoded ahead so that a step plays within its frame: after
// prepare, the player holds the current card's three recordings and the
// selected kind's recording of each card one step away, and nothing else of ours.
class LetterAudio {
public:
    // Muted until initializeSoundState reads the store.
    LetterAudio(AudioPlayer& player, SettingsStore& settings, AppPreferences& preferences);
    // Releases what it decoded; a recording that is playing plays on to its end.
    ~LetterAudio();
    LetterAudio(const LetterAudio&) = delete;
    LetterAudio& operator=(const LetterAudio&) = delete;

    // The recording of that kind for the card, as a path in the resource
    // folder; empty for an id outside 1-40 or for no kind.
    static std::string fileOf(int cardId, RecordingKind kind);

    // Loads the screen's copy of the mute state from `isMuted`: sound on only
    // when it holds 0.
    void initializeSoundState();
    // The screen's copy of the mute state.
    bool isMuted() const { return m_muted; }

    // `selectedSoundButton`; None when it holds 0 or anything but 1, 2 or 3.
    RecordingKind getSelectedButton() const;
    void setSelectedButton(RecordingKind kind);

    // Plays the file once, after stopping whatever plays, if the stored
    // `isMuted` is 0 at this moment; otherwise does nothing.
    void playRecording(std::string_view path);
    // After a step of the deck: the card's recording of the selected kind.
    // Nothing plays while no kind is selected.
    void playCard(int cardId);

    // N, P or S: selects that kind and plays it for the card unless muted.
    void btnSoundTapped(RecordingKind kind, int cardId);
    // The sound switch. Muting lets a recording that plays run to its end;
    // unmuting selects pronunciation when no kind is selected and plays the
    // card's recording of the selected kind.
    void handleOnOffSound(int cardId);

    // Decodes the recordings a tap or a step may play next and releases the
    // others: `currentId`'s three, and the selected kind's of each of `nextIds`.
    void prepare(int currentId, std::span<const int> nextIds);

private:
    bool storedSoundOn() const;
    void decodeAhead();

    AudioPlayer& m_player;
    SettingsStore& m_settings;
    AppPreferences& m_preferences;
    bool m_muted = true;
    // What the last prepare was for, so that a change of kind decodes afresh.
    int m_currentId = 0;
    std::vector<int> m_nextIds;
    // What this object has had the player decode and not released yet.
    std::set<std::string> m_decoded;
};

}
