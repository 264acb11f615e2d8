#include "data/ProgressStore.h"
#include "data/SettingsKeys.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "tests/app/QuizFixture.h"
#include "tests/driver/KeptAnswers.h"
#include "tests/driver/Places.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

constexpr const char* kListening = "LISTENING QUIZ";

// Each card's name and sound, as the shipped recordings are named; a final
// form shares its base letter's sound.
struct Recordings {
    int card;
    const char* name;
    const char* sound;
};
constexpr Recordings kRecordings[] = {
    { 1, "aleph-n.mp3", "sound-aleph.mp3" }, { 2, "bet-vet-n.mp3", "sound-bet-vet.mp3" }, { 3, "gimmel-n.mp3", "sound-gimmel.mp3" },
    { 4, "dalet-n.mp3", "sound-dalet.mp3" }, { 5, "hey-n.mp3", "sound-hey.mp3" }, { 6, "vav-n.mp3", "sound-vav.mp3" },
    { 7, "zayin-n.mp3", "sound-zayin.mp3" }, { 8, "chet-n.mp3", "sound-chet.mp3" }, { 9, "tet-n.mp3", "sound-tet.mp3" },
    { 10, "yod-n.mp3", "sound-yod.mp3" }, { 11, "khaf-kaf-n.mp3", "sound-kaf-khaf.mp3" }, { 12, "lamed-n.mp3", "sound-lamed.mp3" },
    { 13, "mem-n.mp3", "sound-mem.mp3" }, { 14, "nun-n.mp3", "sound-nun.mp3" }, { 15, "samekh-n.mp3", "sound-samekh.mp3" },
    { 16, "ayin-n.mp3", "sound-ayin.mp3" }, { 17, "pey-fey-n.mp3", "sound-pey-fey.mp3" }, { 18, "tzade-n.mp3", "sound-tsade.mp3" },
    { 19, "qof-n.mp3", "sound-qof.mp3" }, { 20, "resh-n.mp3", "sound-resh.mp3" }, { 21, "shin-sin-n.mp3", "sound-shin-sin.mp3" },
    { 22, "tav-n.mp3", "sound-tav.mp3" }, { 23, "qamats-n.mp3", "sound-qamats.mp3" }, { 24, "patahh-n.mp3", "sound-patahh.mp3" },
    { 25, "segol-n.mp3", "sound-segol.mp3" }, { 26, "tsere-n.mp3", "sound-tsere.mp3" }, { 27, "shva-n.mp3", "sound-shva.mp3" },
    { 28, "hhireq-n.mp3", "sound-hhireq.mp3" }, { 29, "hholom-n.mp3", "sound-hholom.mp3" }, { 30, "qubbuts-n.mp3", "sound-qubbuts.mp3" },
    { 31, "hhataph-qamats-n.mp3", "sound-hhataph-qamats.mp3" }, { 32, "hhataph-patahh-n.mp3", "sound-hhataph-patahh.mp3" },
    { 33, "hhataph-segol-n.mp3", "sound-hhataph-segol.mp3" }, { 34, "hholom-maley-n.mp3", "sound-hholom-maley.mp3" },
    { 35, "shurruq-n.mp3", "sound-shurruq.mp3" }, { 36, "khaf-sofit-n.mp3", "sound-kaf-khaf.mp3" }, { 37, "mem-sofit-n.mp3", "sound-mem.mp3" },
    { 38, "nun-sofit-n.mp3", "sound-nun.mp3" }, { 39, "fey-sofit-n.mp3", "sound-pey-fey.mp3" }, { 40, "tzade-sofit-n.mp3", "sound-tsade.mp3" },
};

const std::string kNames = "Audio/audio/names/standard/";
const std::string kSounds = "Audio/audio/sound/standard/";

// A recording heard: the cards whose name or sound it is, and which of the two.
struct Heard {
    std::set<int> cards;
    bool sound = false;
};
std::optional<Heard> heardIn(const std::string& path)
{
    Heard heard;
    for (const Recordings& row : kRecordings) {
        if (path == kNames + row.name)
            heard.cards.insert(row.card);
        if (path == kSounds + row.sound) {
            heard.cards.insert(row.card);
            heard.sound = true;
        }
    }
    if (heard.cards.empty())
        return std::nullopt;
    return heard;
}

std::string face(int card)
{
    return "Words/" + std::to_string(card) + ".png";
}

// A learner with the sound on, no popup in the way, at the quiz settings.
class Listener {
public:
    explicit Listener(DriverOptions options = {}, bool muted = false)
        : s(std::move(options))
    {
        auto& preferences = s.app.context().preferences;
        EXPECT_TRUE(preferences.write(settingsKey::privacy_policy_seen, "true"));
        EXPECT_TRUE(preferences.write(settingsKey::showOverlay, 1));
        EXPECT_TRUE(s.app.context().settings.save(settingsKey::quizResultEnter, "close"));
        EXPECT_TRUE(s.app.context().settings.save(settingsKey::isMuted, muted ? 1 : 0));
    }

    // Chooses the listening quiz and starts it.
    void start(bool vowels = false, bool sofits = false)
    {
        if (s.app.scene() != "quizSetting")
            s.openSettings();
        ASSERT_TRUE(s.app.tap("quizSetting/typeDropdown"));
        ASSERT_TRUE(s.app.tap("quizSetting/typeList/LISTENING QUIZ"));
        if (vowels) {
            ASSERT_TRUE(s.app.tap("quizSetting/includeVowels"));
        }
        if (sofits) {
            ASSERT_TRUE(s.app.tap("quizSetting/includeSofits"));
        }
        ASSERT_TRUE(s.app.tap("quizSetting/start"));
        s.settle();
        ASSERT_EQ(s.app.scene(), "quizWord");
    }

    const std::vector<std::string>& played() { return s.app.audio.played; }
    std::string lastPlayed() { return played().empty() ? std::string() : played().back(); }

    // The place whose face is one of `cards`; 0 when none is, -1 when two are.
    int placeOf(const std::set<int>& cards)
    {
        int found = 0;
        for (int slot = 1; slot <= 5; ++slot) {
            const std::string name = "quizWord/choice" + std::to_string(slot);
            for (int card : cards) {
                if (s.app.isShown(name) && s.app.imagePath(name) == face(card))
                    found = found ? -1 : slot;
            }
        }
        return found;
    }
    // The card of the recording on screen, found by its face among the
    // choices; 0 when the recording is no card's.
    int heardCard()
    {
        std::optional<Heard> heard = heardIn(lastPlayed());
        if (!heard)
            return 0;
        const int slot = placeOf(heard->cards);
        if (slot <= 0)
            return 0;
        return std::stoi(s.app.imagePath("quizWord/choice" + std::to_string(slot)).substr(6));
    }

    QuizSession s;
};

// The recordings a listening quiz plays are the card's own: over quizzes of
// every group, each card's name and sound are both heard, each time with the
// card's own face among the choices and no other face that sounds the same,
// and that face is the right answer.
TEST(ListeningQuiz, EveryCardIsHeardByItsOwnNameAndItsOwnSound)
{
    Listener l;
    std::set<std::pair<int, bool>> heard;
    for (int quiz = 0; quiz < 14 && heard.size() < 80; ++quiz) {
        l.start(true, true);
        int questions = 0;
        while (l.s.app.scene() == "quizWord" && questions < 50) {
            ++questions;
            std::optional<Heard> recording = heardIn(l.lastPlayed());
            ASSERT_TRUE(recording) << "question " << questions << " played " << l.lastPlayed();
            const int slot = l.placeOf(recording->cards);
            ASSERT_GT(slot, 0) << l.lastPlayed() << ": the faces of its cards stand " << (slot ? "twice" : "nowhere");
            const int card = l.heardCard();
            heard.insert({ card, recording->sound });
            ASSERT_TRUE(l.s.app.tap(QuizSession::bar(slot)));
            EXPECT_EQ(l.s.mark(), std::make_pair(std::string("correct"), slot)) << "card " << card;
            l.s.app.advance(1000);
        }
        EXPECT_EQ(questions, 40);
        ASSERT_EQ(l.s.app.scene(), "quizResult");
        l.s.settle();
        ASSERT_TRUE(l.s.app.tap("quizResult/threeButtons/quiz"));
        l.s.settle();
        ASSERT_EQ(l.s.app.scene(), "quizSetting");
    }
    for (const Recordings& row : kRecordings) {
        EXPECT_TRUE(heard.contains({ row.card, false })) << "card " << row.card << "'s name was never heard";
        EXPECT_TRUE(heard.contains({ row.card, true })) << "card " << row.card << "'s sound was never heard";
    }
}

// The letters alone by keys: each card once, Space plays it again, a miss
// marks the right face and plays the recording again, and every answer is kept.
TEST(ListeningQuiz, ByKeysAsksEachLetterOnceReplaysAndTeachesAfterAMiss)
{
    Listener l;
    l.start();
    std::multiset<int> asked;
    int questions = 0;
    while (l.s.app.scene() == "quizWord" && questions < 30) {
        ++questions;
        const std::string recording = l.lastPlayed();
        const int card = l.heardCard();
        ASSERT_GE(card, 1);
        ASSERT_LE(card, 22);
        asked.insert(card);
        EXPECT_FALSE(l.s.app.isShown("quizWord/question"));
        const std::size_t before = l.played().size();
        l.s.key("Space");
        ASSERT_EQ(l.played().size(), before + 1);
        EXPECT_EQ(l.lastPlayed(), recording);

        const int right = l.placeOf({ card });
        // Every odd question is missed.
        const bool miss = questions % 2 == 1;
        const int chosen = miss ? (right == 1 ? 2 : 1) : right;
        l.s.key(std::to_string(chosen));
        EXPECT_EQ(l.s.mark(), std::make_pair(std::string(miss ? "incorrect" : "correct"), chosen));
        EXPECT_EQ(l.s.app.isShown("quizWord/rightMark"), miss);
        if (miss) {
            EXPECT_EQ(l.s.app.find("quizWord/rightMark")->worldBox().y, l.s.app.find(QuizSession::bar(right))->worldBox().y);
            EXPECT_EQ(l.played().size(), before + 2);
            EXPECT_EQ(l.lastPlayed(), recording);
        } else {
            EXPECT_EQ(l.played().size(), before + 1);
        }
        l.s.app.advance(1000);
    }
    EXPECT_EQ(questions, 22);
    std::multiset<int> letters;
    for (int id = 1; id <= 22; ++id)
        letters.insert(id);
    EXPECT_EQ(asked, letters);
    EXPECT_EQ(l.s.app.scene(), "quizResult");

    auto tallies = l.s.app.context().progress.tallies(kListening);
    ASSERT_TRUE(tallies);
    ASSERT_EQ(tallies->size(), 22u);
    int answers = 0;
    int rights = 0;
    for (const CardTally& tally : *tallies) {
        answers += tally.answers;
        rights += tally.right;
    }
    EXPECT_EQ(answers, 22);
    EXPECT_EQ(rights, 11);
    auto memories = l.s.app.context().progress.memories(kListening);
    ASSERT_TRUE(memories);
    EXPECT_EQ(memories->size(), 22u);
}

// The button under where a question picture stands plays it again.
TEST(ListeningQuiz, TheReplayButtonPlaysTheRecordingAgain)
{
    Listener l;
    l.start();
    const std::string recording = l.lastPlayed();
    ASSERT_TRUE(heardIn(recording));
    const std::size_t before = l.played().size();
    ASSERT_TRUE(l.s.app.tap("quizWord/replay"));
    EXPECT_EQ(l.played().size(), before + 1);
    EXPECT_EQ(l.lastPlayed(), recording);
}

// At every window shape the replay button stands left of the bars, covering
// none of them: at 4:3 the room there is narrow.
TEST(ListeningQuiz, TheReplayButtonCoversNoBarAtAnyShape)
{
    for (const WindowShape& shape : everyShape()) {
        SCOPED_TRACE(shape.tag);
        Listener l(shape.options());
        l.start();
        const Box replay = l.s.app.bounds("quizWord/replay");
        EXPECT_GT(replay.x, 0.f);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_LT(replay.x + replay.width, l.s.app.bounds(QuizSession::bar(slot)).x) << "bar " << slot;
    }
}

// Its own line on the statistics counts it; the three kinds' rows do not.
TEST(ListeningQuiz, ItsStatisticsLineCountsItAndTheResultsRowsDoNot)
{
    Listener l;
    // Three letters of a character quiz are due: the review's, not the listening's.
    ASSERT_TRUE(keepQuiz(l.s.app.context().progress, "CHARACTER QUIZ", answersOf(1, 3), l.s.app.wallClock().now()));
    l.start();
    l.s.answerAll([](int) { return false; }, [&](int) {
        if (l.s.app.scene() != "quizWord")
            return;
        const int right = l.placeOf({ l.heardCard() });
        ASSERT_TRUE(l.s.app.tap(QuizSession::bar(right == 1 ? 2 : 1)));
    });
    ASSERT_EQ(l.s.app.scene(), "quizResult");
    l.s.settle();
    // Ten days on, every card missed is due again.
    l.s.app.wallClock().shift(std::chrono::days(10));
    ASSERT_TRUE(l.s.app.tap("quizResult/viewStatistics"));
    l.s.settle();
    ASSERT_EQ(l.s.app.scene(), "quizStats");
    EXPECT_EQ(l.s.app.text("quizStats/listeningQuiz/quizzesDone/value"), "1");
    auto due = l.s.app.context().progress.dueCards(l.s.app.wallClock().now(), kListening);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->size(), 22u);
    EXPECT_EQ(l.s.app.text("quizStats/listeningQuiz/cardsDue/value"), "22");
    EXPECT_EQ(l.s.app.text("quizStats/globalTotal/quizzesTaken/value"), "0");
    EXPECT_EQ(l.s.app.text("quizStats/characterQuiz/quizzesTaken/value"), "0");
    EXPECT_EQ(l.s.app.text("quizStats/reviewQuiz/cardsDue/value"), "3");
}

// Muted, the quiz asks for the sound before anything runs; Cancel goes back
// to the settings and keeps nothing.
TEST(ListeningQuiz, MutedEntryAsksForTheSoundAndCancelGoesBackToTheSettings)
{
    Listener l({}, true);
    l.start();
    ASSERT_TRUE(l.s.app.isShown("alert"));
    EXPECT_EQ(l.s.app.text("alert/button1"), "Turn Sound On");
    EXPECT_EQ(l.s.app.text("alert/button2"), "Cancel");
    EXPECT_TRUE(l.played().empty());
    l.s.app.advance(5000);
    ASSERT_TRUE(l.s.app.tap("alert/button2"));
    l.s.settle();
    EXPECT_EQ(l.s.app.scene(), "quizSetting");
    EXPECT_EQ(l.s.app.setting(settingsKey::isMuted), "1");
    EXPECT_TRUE(l.played().empty());
    auto memories = l.s.app.context().progress.memories(kListening);
    ASSERT_TRUE(memories);
    EXPECT_TRUE(memories->empty());
}

// Turn Sound On unmutes, for the flash cards too, and the first question plays.
TEST(ListeningQuiz, TurnSoundOnUnmutesAndStartsTheQuiz)
{
    Listener l({}, true);
    l.start();
    ASSERT_TRUE(l.s.app.isShown("alert"));
    ASSERT_TRUE(l.s.app.tap("alert/button1"));
    EXPECT_EQ(l.s.app.setting(settingsKey::isMuted), "0");
    ASSERT_EQ(l.played().size(), 1u);
    const int card = l.heardCard();
    ASSERT_GE(card, 1);
    ASSERT_TRUE(l.s.app.tap(QuizSession::bar(l.placeOf({ card }))));
    EXPECT_EQ(l.s.mark().first, "correct");
}

// By keys the alert answers as by taps: Return turns the sound on, Escape goes back.
TEST(ListeningQuiz, TheSoundAlertAnswersToReturnAndEscape)
{
    const struct {
        const char* key;
        const char* scene;
        const char* muted;
        std::size_t played;
    } cases[] = { { "Return", "quizWord", "0", 1 }, { "Escape", "quizSetting", "1", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Listener l({}, true);
        l.start();
        ASSERT_TRUE(l.s.app.isShown("alert"));
        l.s.key(c.key);
        l.s.settle();
        EXPECT_EQ(l.s.app.scene(), c.scene);
        EXPECT_EQ(l.s.app.setting(settingsKey::isMuted), c.muted);
        EXPECT_EQ(l.played().size(), c.played);
        EXPECT_FALSE(l.s.app.isShown("alert"));
    }
}

// A resource folder in which some recordings do not ship.
class MissingRecordings final : public Folder {
public:
    explicit MissingRecordings(std::set<std::string> missing)
        : m_missing(std::move(missing))
    {
    }
    std::filesystem::path path() const override { return m_real.path(); }
    bool canRead(std::string_view name) const override { return !m_missing.contains(std::string(name)) && m_real.canRead(name); }
    std::optional<std::string> read(std::string_view name) const override
    {
        if (m_missing.contains(std::string(name)))
            return std::nullopt;
        return m_real.read(name);
    }

private:
    std::set<std::string> m_missing;
    sdl::SdlResourceFolder m_real { TestDriver::builtResources() };
};

// A card whose drawn recording does not ship is asked by the other; one with
// neither is not asked.
TEST(ListeningQuiz, NoQuestionIsAskedThatCannotBeHeard)
{
    MissingRecordings resources({ kNames + "aleph-n.mp3", kSounds + "sound-bet-vet.mp3", kNames + "gimmel-n.mp3",
        kSounds + "sound-gimmel.mp3" });
    Listener l({ .resourceFolder = &resources });
    l.start();
    std::set<int> asked;
    int questions = 0;
    while (l.s.app.scene() == "quizWord" && questions < 30) {
        ++questions;
        const std::string recording = l.lastPlayed();
        EXPECT_TRUE(resources.canRead(recording)) << recording;
        const int card = l.heardCard();
        asked.insert(card);
        if (card == 1) {
            EXPECT_EQ(recording, kSounds + "sound-aleph.mp3");
        }
        if (card == 2) {
            EXPECT_EQ(recording, kNames + "bet-vet-n.mp3");
        }
        ASSERT_TRUE(l.s.app.tap(QuizSession::bar(l.placeOf({ card }))));
        l.s.app.advance(1000);
    }
    EXPECT_EQ(questions, 21);
    EXPECT_FALSE(asked.contains(3));
    EXPECT_TRUE(asked.contains(1));
    EXPECT_TRUE(asked.contains(2));
}

}
}
