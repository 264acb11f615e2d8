#include "practice/LetterAudio.h"

#include "data/AppPreferences.h"
#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "platform/core/AudioPlayer.h"
#include "platform/core/Log.h"
#include "practice/CardRecord.h"

#include <array>
#include <cassert>
#include <optional>

namespace quillora {

namespace {

constexpr std::string_view logSource = "letterAudio";

constexpr RecordingKind allKinds[] = {RecordingKind::Pronunciation, RecordingKind::Name, RecordingKind::Sound};

// The folder of each kind, by stored number - 1.
constexpr std::array<std::string_view, 3> kindFolders = {
    "Audio/audio/pronunciation/standard/",
    "Audio/audio/names/standard/",
    "Audio/audio/sound/standard/",
};

// The shipped file of each card, by id - 1, and of each kind, in the order of
// kindFolders. The names are those of the shipped files, with their spellings
// that differ between the kinds; the final forms (36-40) share the
// pronunciation and sound of their base letters (11, 13, 14, 17, 18).
constexpr std::array<std::array<std::string_view, 3>, CardRecord::lastId> cardFiles = {{
    {"pro-aleph.mp3", "aleph-n.mp3", "sound-aleph.mp3"},
    {"pro-bet-vet.mp3", "bet-vet-n.mp3", "sound-bet-vet.mp3"},
    {"pro-gimmel.mp3", "gimmel-n.mp3", "sound-gimmel.mp3"},
    {"pro-dalet.mp3", "dalet-n.mp3", "sound-dalet.mp3"},
    {"pro-hey.mp3", "hey-n.mp3", "sound-hey.mp3"},
    {"pro-vav.mp3", "vav-n.mp3", "sound-vav.mp3"},
    {"pro-zayin.mp3", "zayin-n.mp3", "sound-zayin.mp3"},
    {"pro-chet.mp3", "chet-n.mp3", "sound-chet.mp3"},
    {"pro-tet.mp3", "tet-n.mp3", "sound-tet.mp3"},
    {"pro-yod.mp3", "yod-n.mp3", "sound-yod.mp3"},
    {"pro-kaf-khaf.mp3", "khaf-kaf-n.mp3", "sound-kaf-khaf.mp3"},
    {"pro-lamed.mp3", "lamed-n.mp3", "sound-lamed.mp3"},
    {"pro-mem.mp3", "mem-n.mp3", "sound-mem.mp3"},
    {"pro-nun.mp3", "nun-n.mp3", "sound-nun.mp3"},
    {"pro-samekh.mp3", "samekh-n.mp3", "sound-samekh.mp3"},
    {"pro-ayin.mp3", "ayin-n.mp3", "sound-ayin.mp3"},
    {"pro-pey-fey.mp3", "pey-fey-n.mp3", "sound-pey-fey.mp3"},
    {"pro-tsade.mp3", "tzade-n.mp3", "sound-tsade.mp3"},
    {"pro-qof.mp3", "qof-n.mp3", "sound-qof.mp3"},
    {"pro-resh.mp3", "resh-n.mp3", "sound-resh.mp3"},
    {"pro-shin-sin.mp3", "shin-sin-n.mp3", "sound-shin-sin.mp3"},
    {"pro-tav.mp3", "tav-n.mp3", "sound-tav.mp3"},
    {"pro-qamats.mp3", "qamats-n.mp3", "sound-qamats.mp3"},
    {"pro-patahh.mp3", "patahh-n.mp3", "sound-patahh.mp3"},
    {"pro-segol.mp3", "segol-n.mp3", "sound-segol.mp3"},
    {"pro-tsere.mp3", "tsere-n.mp3", "sound-tsere.mp3"},
    {"pro-shva.mp3", "shva-n.mp3", "sound-shva.mp3"},
    {"pro-hhireq.mp3", "hhireq-n.mp3", "sound-hhireq.mp3"},
    {"pro-hholam.mp3", "hholom-n.mp3", "sound-hholom.mp3"},
    {"pro-qubbuts.mp3", "qubbuts-n.mp3", "sound-qubbuts.mp3"},
    {"pro-hhataph-qamats.mp3", "hhataph-qamats-n.mp3", "sound-hhataph-qamats.mp3"},
    {"pro-hhataph-patahh.mp3", "hhataph-patahh-n.mp3", "sound-hhataph-patahh.mp3"},
    {"pro-hhataph-segol.mp3", "hhataph-segol-n.mp3", "sound-hhataph-segol.mp3"},
    {"pro-hholom-maley.mp3", "hholom-maley-n.mp3", "sound-hholom-maley.mp3"},
    {"pro-shurruq.mp3", "shurruq-n.mp3", "sound-shurruq.mp3"},
    {"pro-kaf-khaf.mp3", "khaf-sofit-n.mp3", "sound-kaf-khaf.mp3"},
    {"pro-mem.mp3", "mem-sofit-n.mp3", "sound-mem.mp3"},
    {"pro-nun.mp3", "nun-sofit-n.mp3", "sound-nun.mp3"},
    {"pro-pey-fey.mp3", "fey-sofit-n.mp3", "sound-pey-fey.mp3"},
    {"pro-tsade.mp3", "tzade-sofit-n.mp3", "sound-tsade.mp3"},
}};

}

LetterAudio::LetterAudio(AudioPlayer& player, SettingsStore& settings, AppPreferences& preferences)
    : m_player(player)
    , m_settings(settings)
    , m_preferences(preferences)
{
}

LetterAudio::~LetterAudio()
{
    for (const std::string& path : m_decoded)
        m_player.unload(path);
}

std::string LetterAudio::fileOf(int cardId, RecordingKind kind)
{
    const int number = static_cast<int>(kind);
    if (cardId < CardRecord::firstId || cardId > CardRecord::lastId || number < 1 ||
        number > static_cast<int>(kindFolders.size()))
        return {};
    const auto index = static_cast<std::size_t>(number - 1);
    std::string path(kindFolders[index]);
    path.append(cardFiles[static_cast<std::size_t>(cardId - 1)][index]);
    return path;
}

void LetterAudio::initializeSoundState()
{
    const std::optional<std::int64_t> stored = m_settings.readInteger(settingsKey::isMuted, 0, 1);
    if (!stored)
        log::debug(logSource, "isMuted holds neither 0 nor 1; the recordings are muted");
    m_muted = stored != 0;
    if (!m_preferences.readInteger(settingsKey::selectedSoundButton, 0, 3))
        log::debug(logSource, "selectedSoundButton holds no number from 0 to 3; no kind is selected");
}

RecordingKind LetterAudio::getSelectedButton() const
{
    const std::optional<std::int64_t> stored = m_preferences.readInteger(settingsKey::selectedSoundButton, 0, 3);
    return static_cast<RecordingKind>(stored.value_or(0));
}

void LetterAudio::setSelectedButton(RecordingKind kind)
{
    // A failed write has been logged by the store, or the store lives in memory
    // and said so when it was opened; the choice still holds for this run.
    (void)m_preferences.write(settingsKey::selectedSoundButton, static_cast<int>(kind));
}

bool LetterAudio::storedSoundOn() const
{
    return m_settings.readInteger(settingsKey::isMuted, 0, 1) == 0;
}

void LetterAudio::playRecording(std::string_view path)
{
    if (path.empty() || !storedSoundOn())
        return;
    // One recording at a time: a new one cuts off the one before.
    m_player.stopAll();
    m_player.play(path);
    // Playing decodes a file that was not prepared; the next prepare releases it.
    m_decoded.emplace(path);
}

void LetterAudio::playCard(int cardId)
{
    playRecording(fileOf(cardId, getSelectedButton()));
}

void LetterAudio::btnSoundTapped(RecordingKind kind, int cardId)
{
    assert(kind != RecordingKind::None && "a sound button has a kind");
    setSelectedButton(kind);
    if (!m_muted)
        playRecording(fileOf(cardId, kind));
    decodeAhead();
}

void LetterAudio::handleOnOffSound(int cardId)
{
    if (!m_muted) {
        m_muted = true;
        (void)m_settings.save(settingsKey::isMuted, 1);
        return;
    }
    m_muted = false;
    (void)m_settings.save(settingsKey::isMuted, 0);
    if (getSelectedButton() == RecordingKind::None)
        setSelectedButton(RecordingKind::Pronunciation);
    playCard(cardId);
    decodeAhead();
}

void LetterAudio::prepare(int currentId, std::span<const int> nextIds)
{
    m_currentId = currentId;
    m_nextIds.assign(nextIds.begin(), nextIds.end());
    decodeAhead();
}

void LetterAudio::decodeAhead()
{
    std::set<std::string> wanted;
    auto want = [&wanted](std::string path) {
        if (!path.empty())
            wanted.insert(std::move(path));
    };
    for (RecordingKind kind : allKinds)
        want(fileOf(m_currentId, kind));
    const RecordingKind selected = getSelectedButton();
    for (int id : m_nextIds)
        want(fileOf(id, selected));

    // Release first, so that no more than the wanted set is ever decoded at once.
    for (const std::string& path : m_decoded) {
        if (!wanted.contains(path))
            m_player.unload(path);
    }
    for (const std::string& path : wanted) {
        // A file that cannot be loaded is logged by the player; playing it later does nothing.
        if (!m_decoded.contains(path))
            (void)m_player.load(path);
    }
    m_decoded = std::move(wanted);
}

}
