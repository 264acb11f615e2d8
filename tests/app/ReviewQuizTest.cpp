#include "data/Database.h"
#include "data/ProgressStore.h"
#include "practice/LetterAudio.h"
#include "quiz/AnswerRating.h"
#include "quiz/FsrsScheduler.h"
#include "quiz/QuizKind.h"
#include "tests/app/QuizFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <span>
#include <tuple>

namespace quillora::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

using Card = std::pair<std::string, int>; // kind, card

// An answer as the learner gave it.
struct Given {
    std::string quizKind;
    Card card;
    int chosen = 0;
    bool right = false;
    Millis time = 0;
    WallClock::TimePoint at;
};

// The pictures of each kind's table in the shipped file: which card a
// question picture asks in a kind, and which card an answer picture is the
// own answer of.
struct Pictures {
    std::map<std::string, std::map<std::string, int>> questions;
    std::map<std::string, std::map<std::string, int>> answers;
    std::map<Card, std::string> questionOf;

    explicit Pictures(TestApp& app)
    {
        auto shipped = app.context().content.openShipped();
        EXPECT_TRUE(shipped);
        for (const QuizKind& kind : QuizKind::all()) {
            const std::string name(kind.name);
            auto rows = shipped->query(std::string(kind.selectQuestions) + "WHERE ID > 0");
            EXPECT_TRUE(rows);
            for (const Record& row : rows.value_or(std::vector<Record> {})) {
                const int id = static_cast<int>(row.integer("Id").value());
                questions[name][row.text("Question").value()] = id;
                questionOf[{ name, id }] = row.text("Question").value();
                if (kind.answerIdOf(id) == id)
                    answers[name][row.text("Answer").value()] = id;
            }
        }
    }
};

// A learner who does everything by keys, and what the answers imply.
class KeyLearner {
public:
    KeyLearner()
    {
        auto& preferences = s.app.context().preferences;
        // Nothing comes up over the screens: no privacy notice, no
        // cross-promotion, no rate-us popup.
        EXPECT_TRUE(preferences.write(settingsKey::privacy_policy_seen, "true"));
        EXPECT_TRUE(preferences.write(settingsKey::showOverlay, 1));
        EXPECT_TRUE(s.app.context().settings.save(settingsKey::quizResultEnter, "close"));
    }

    void key(const std::string& name) { s.app.engine().key(KeyEvent { name }); }

    // From the home screen: the quiz settings, the type `typeIndex` down the
    // list, the groups, then Start.
    void startQuiz(int typeIndex, bool vowels, bool sofits)
    {
        ASSERT_EQ(s.app.scene(), "hebrewHomeScene");
        key("Down");
        key("Return");
        s.settle();
        ASSERT_EQ(s.app.scene(), "quizSetting");
        key("Tab");
        key("Down");
        for (int step = 0; step < typeIndex; ++step)
            key("Down");
        key("Return");
        ASSERT_EQ(s.app.setting(settingsKey::quizType), QuizKind::typeNames()[static_cast<std::size_t>(typeIndex)]);
        // Past the letter set's box, left at no set.
        key("Tab");
        key("Tab");
        if (vowels)
            key("Space");
        key("Tab");
        if (sofits)
            key("Space");
        key("Tab");
        key("Return");
        s.settle();
        ASSERT_EQ(s.app.scene(), "quizWord");
    }

    // From the home screen: the quiz settings with the review chosen by taps,
    // and the description it shows.
    std::string reviewDescription()
    {
        key("Down");
        key("Return");
        s.settle();
        EXPECT_TRUE(s.app.tap("quizSetting/typeDropdown"));
        EXPECT_TRUE(s.app.tap("quizSetting/typeList/REVIEW QUIZ"));
        return s.app.text("quizSetting/description");
    }

    // The card and kind on screen, told by the choices' pictures, which are
    // each kind's own.
    Card onScreen()
    {
        const std::string choice = s.app.imagePath("quizWord/choice1");
        for (const auto& [kind, owners] : pictures.answers) {
            if (owners.contains(choice))
                return { kind, pictures.questions.at(kind).at(s.app.imagePath("quizWord/question")) };
        }
        ADD_FAILURE() << "choice1 shows " << choice << ", no kind's answer";
        return {};
    }
    // The cards the five places show, in the kind of the question.
    std::array<int, 5> choices(const std::string& kind)
    {
        std::array<int, 5> ids {};
        for (int slot = 1; slot <= 5; ++slot) {
            const std::string name = "quizWord/choice" + std::to_string(slot);
            const auto& owners = pictures.answers.at(kind);
            auto found = owners.find(s.app.isShown(name) ? s.app.imagePath(name) : "");
            ids[static_cast<std::size_t>(slot - 1)] = found == owners.end() ? 0 : found->second;
        }
        return ids;
    }
    int slotOf(const std::array<int, 5>& ids, int card)
    {
        auto found = std::find(ids.begin(), ids.end(), card);
        return found == ids.end() ? 0 : static_cast<int>(found - ids.begin()) + 1;
    }

    // Answers every question, by the keys 1 to 5; question n (from 1) wrongly
    // when `wrong` holds for it, with the first place that is not the answer.
    // Each waits a time of its own first, some past the hesitation that makes
    // a right answer Hard. `check` sees each question before its answer.
    void answerAll(const std::string& quizKind, const std::function<bool(int)>& wrong,
        const std::function<void(int n, const Card&, const std::array<int, 5>&)>& check = {})
    {
        for (int n = 1; s.app.scene() == "quizWord" && n <= 50; ++n) {
            const Millis wait = n % 7 == 0 ? 11'000 : 400 + (n % 5) * 300;
            s.app.advance(wait);
            const Card card = onScreen();
            const std::array<int, 5> ids = choices(card.first);
            if (check)
                check(n, card, ids);
            const QuizKind& kind = *QuizKind::named(card.first);
            const int right = slotOf(ids, kind.answerIdOf(card.second));
            ASSERT_NE(right, 0) << card.first << " card " << card.second;
            const bool answerRight = !wrong(n);
            const int slot = answerRight ? right : (right == 1 ? 2 : 1);
            given.push_back({ quizKind, card, ids[static_cast<std::size_t>(slot - 1)], answerRight, wait, s.app.wallClock().now() });
            key(std::to_string(slot));
            ASSERT_EQ(s.mark().first, answerRight ? "correct" : "incorrect");
            s.app.advance(1000);
        }
        s.settle();
        ASSERT_EQ(s.app.scene(), "quizResult");
    }
    void home()
    {
        key("Escape");
        s.settle();
        ASSERT_EQ(s.app.scene(), "hebrewHomeScene");
    }

    // Each card's state as the scheduler makes it from the answers given.
    std::map<Card, MemoryState> states() const
    {
        std::map<Card, MemoryState> folded;
        for (const Given& g : given) {
            MemoryState& state = folded[g.card];
            state = FsrsScheduler::review(state, AnswerRating::of(g.right, milliseconds(g.time)), floor<milliseconds>(g.at));
        }
        return folded;
    }
    // The cards due at `now`, the most overdue first (by kind, then card, among equals).
    std::vector<Card> dueAt(WallClock::TimePoint now) const
    {
        std::vector<std::tuple<WallClock::TimePoint, Card>> due;
        for (const auto& [card, state] : states()) {
            if (state.due <= now)
                due.emplace_back(state.due, card);
        }
        std::sort(due.begin(), due.end());
        std::vector<Card> cards;
        for (const auto& entry : due)
            cards.push_back(std::get<1>(entry));
        return cards;
    }
    // The cards taken for `card` in its kind, or whose answer was taken for
    // its answer, each as the card whose picture answers it, in the first
    // `answers` given.
    std::set<int> confusedWith(const Card& card, std::size_t answers) const
    {
        const QuizKind& kind = *QuizKind::named(card.first);
        std::set<int> confused;
        for (const Given& g : std::span(given).first(answers)) {
            if (g.right || g.card.first != card.first)
                continue;
            if (g.card.second == card.second)
                confused.insert(g.chosen);
            else if (g.chosen == kind.answerIdOf(card.second) && kind.answerIdOf(g.card.second) != g.chosen)
                confused.insert(kind.answerIdOf(g.card.second));
        }
        return confused;
    }

    QuizSession s;
    Pictures pictures { s.app };
    std::vector<Given> given;
};

std::vector<Card> cardsOf(const std::vector<CardMemory>& memories)
{
    std::vector<Card> cards;
    for (const CardMemory& memory : memories)
        cards.emplace_back(memory.kind, memory.card);
    return cards;
}

// A learner's run, all by keys: three quizzes with wrong answers chosen, a
// day later a review quiz, then the statistics. The cards due, the review's
// questions and their choices, the marks and recordings after its misses,
// what it keeps, and the statistics are exactly what the answers imply.
TEST(ReviewQuiz, ByKeysAfterThreeQuizzesItAsksExactlyTheCardsTheAnswersMadeDue)
{
    KeyLearner l;
    l.startQuiz(0, false, false);
    l.answerAll("CHARACTER QUIZ", [](int n) { return n == 2 || n == 5 || n == 9; });
    l.home();
    l.s.app.wallClock().shift(hours(3));
    l.startQuiz(1, false, true);
    l.answerAll("NAME QUIZ", [](int n) { return n % 4 == 1; });
    l.home();
    l.s.app.wallClock().shift(hours(2));
    l.startQuiz(2, true, false);
    l.answerAll("PRONUNCIATION QUIZ", [](int n) { return n % 3 == 0 || n == 4; });
    l.home();
    ASSERT_EQ(l.given.size(), 22u + 27u + 35u);

    // A day on from the last quiz, the misses and the hesitant right answers are due.
    l.s.app.wallClock().shift(hours(26));
    const WallClock::TimePoint reviewAt = l.s.app.wallClock().now();
    const std::vector<Card> due = l.dueAt(reviewAt);
    ProgressStore& progress = l.s.app.context().progress;
    EXPECT_EQ(cardsOf(progress.dueCards(reviewAt).value()), due);
    ASSERT_GT(due.size(), 20u) << "more due than a review asks";
    const std::vector<Card> expected(due.begin(), due.begin() + std::min<std::size_t>(due.size(), 20));

    // With the sound on, each miss of the review plays the answer's recording.
    ASSERT_TRUE(l.s.app.context().settings.save(settingsKey::isMuted, 0));
    l.startQuiz(3, false, false);
    std::vector<Card> asked;
    std::size_t leaned = 0;
    const std::size_t before = l.given.size();
    const auto wrong = [](int n) { return n % 3 == 1; };
    l.answerAll("REVIEW QUIZ", wrong, [&](int n, const Card& card, const std::array<int, 5>& ids) {
        SCOPED_TRACE("review question " + std::to_string(n));
        asked.push_back(card);
        // Every place shows a card of the question's kind, each once.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 5u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 0);
        // Every card confused with it before the review stands among the
        // choices (none has more than four).
        const std::set<int> confused = l.confusedWith(card, before);
        ASSERT_LE(confused.size(), 4u);
        leaned += confused.size();
        for (int id : confused)
            EXPECT_NE(l.slotOf(ids, id), 0) << card.first << " card " << card.second << " confused with " << id;
    });
    EXPECT_EQ(asked, expected);
    EXPECT_GT(leaned, 10u) << "the review's cards were confused with others";

    // Each of the review's answers is kept in the kind its card was asked in,
    // in one quiz of the review, and its card's state follows from it.
    auto db = Database::open(l.s.app.documents() / std::string(ProgressStore::fileName), OpenMode::ReadOnly);
    ASSERT_TRUE(db);
    const auto rows = db->query("SELECT a.Kind, a.Asked, a.Chosen, a.Correct, q.Kind AS QuizKind, q.FinishedAt IS NOT NULL AS Finished"
                                " FROM Answers AS a JOIN Quizzes AS q ON q.Id = a.QuizId ORDER BY a.Id");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), l.given.size());
    for (std::size_t i = before; i < rows->size(); ++i) {
        const Record& row = (*rows)[i];
        const Given& g = l.given[i];
        EXPECT_EQ(row.text("QuizKind"), "REVIEW QUIZ");
        EXPECT_EQ(row.integer("Finished"), 1);
        EXPECT_EQ(row.text("Kind"), g.card.first);
        EXPECT_EQ(row.integer("Asked"), g.card.second);
        EXPECT_EQ(row.integer("Chosen"), g.chosen);
        EXPECT_EQ(row.integer("Correct"), g.right ? 1 : 0);
    }
    for (const auto& [card, state] : l.states()) {
        const auto memory = db->query("SELECT Due FROM Memory WHERE Kind = ? AND Card = ?", { card.first, std::int64_t { card.second } });
        ASSERT_TRUE(memory && memory->size() == 1u);
        EXPECT_EQ(memory->front().integer("Due"), duration_cast<milliseconds>(state.due.time_since_epoch()).count())
            << card.first << " card " << card.second;
    }

    // The statistics: the three kinds' rows hold their own quizzes only, and
    // the review its own column, with the cards the answers leave due.
    l.key("Tab");
    l.key("Tab");
    l.key("Return");
    l.s.settle();
    ASSERT_EQ(l.s.app.scene(), "quizStats");
    for (const char* column : { "characterQuiz", "nameQuiz", "pronunciationQuiz" })
        EXPECT_EQ(l.s.app.text(std::string("quizStats/") + column + "/quizzesTaken/value"), "1") << column;
    EXPECT_EQ(l.s.app.text("quizStats/globalTotal/quizzesTaken/value"), "3");
    EXPECT_EQ(l.s.app.text("quizStats/reviewQuiz/reviewsDone/value"), "1");
    EXPECT_EQ(l.s.app.text("quizStats/reviewQuiz/cardsDue/value"), std::to_string(l.dueAt(l.s.app.wallClock().now()).size()));
}

// After a wrong answer in a review the right bar is marked beside the wrong
// one and, with the sound on, the recording that says the answer plays; a
// right answer, or a miss with the sound off, plays nothing.
TEST(ReviewQuiz, AMissMarksTheRightBarAndPlaysTheAnswersRecordingWithTheSoundOn)
{
    for (const bool soundOn : { true, false }) {
        SCOPED_TRACE(soundOn ? "sound on" : "muted");
        KeyLearner l;
        // One quiz of each kind, two misses in each, so the review asks all three kinds.
        const auto twoMisses = [](int n) { return n <= 2; };
        l.startQuiz(0, false, false);
        l.answerAll("CHARACTER QUIZ", twoMisses);
        l.home();
        l.startQuiz(1, false, false);
        l.answerAll("NAME QUIZ", twoMisses);
        l.home();
        l.startQuiz(2, false, false);
        l.answerAll("PRONUNCIATION QUIZ", twoMisses);
        l.home();
        l.s.app.wallClock().shift(days(1));
        ASSERT_TRUE(l.s.app.context().settings.save(settingsKey::isMuted, soundOn ? 0 : 1));
        l.startQuiz(3, false, false);

        std::set<std::string> kindsMissed;
        int rightOnes = 0;
        for (int n = 1; l.s.app.scene() == "quizWord" && n <= 20; ++n) {
            const Card card = l.onScreen();
            const std::array<int, 5> ids = l.choices(card.first);
            const QuizKind& kind = *QuizKind::named(card.first);
            const int right = l.slotOf(ids, kind.answerIdOf(card.second));
            // The first question of each kind is missed, and then every other one.
            const bool miss = !kindsMissed.contains(card.first) || n % 2 == 1;
            const int slot = miss ? right % 5 + 1 : right;
            const std::size_t played = l.s.app.audio.played.size();
            l.key(std::to_string(slot));
            EXPECT_EQ(l.s.mark(), (std::pair<std::string, int> { miss ? "incorrect" : "correct", slot }));
            EXPECT_EQ(l.s.app.isShown("quizWord/rightMark"), miss);
            if (miss) {
                EXPECT_EQ(l.s.app.imagePath("quizWord/rightMark"), "Images/QuizSetting/correct.png");
                EXPECT_EQ(l.s.app.bounds("quizWord/rightMark"), l.s.app.bounds(QuizSession::bar(right)));
                kindsMissed.insert(card.first);
            } else {
                ++rightOnes;
            }
            const RecordingKind recording = card.first == "PRONUNCIATION QUIZ" ? RecordingKind::Pronunciation : RecordingKind::Name;
            const std::vector<std::string> expected
                = miss && soundOn ? std::vector<std::string> { LetterAudio::fileOf(card.second, recording) } : std::vector<std::string> {};
            EXPECT_EQ(std::vector<std::string>(l.s.app.audio.played.begin() + static_cast<std::ptrdiff_t>(played), l.s.app.audio.played.end()),
                expected);
            l.s.app.advance(1000);
            EXPECT_FALSE(l.s.app.isShown("quizWord/rightMark"));
        }
        EXPECT_EQ(kindsMissed.size(), 3u);
        EXPECT_GT(rightOnes, 0);
    }
}

// With no card ever answered the review says so and offers the other
// quizzes: Start, by key or tap, opens the list instead of an empty quiz.
// Once a card is answered the review has its own description and starts.
TEST(ReviewQuiz, WithNoCardAnsweredItSaysSoAndOffersTheOtherQuizzes)
{
    KeyLearner l;
    EXPECT_EQ(l.reviewDescription(),
        "No letter has been answered yet, so there is nothing to review. Take a character, name or pronunciation quiz first");
    for (const bool byKey : { true, false }) {
        if (byKey)
            l.key("Return");
        else
            ASSERT_TRUE(l.s.app.tap("quizSetting/start"));
        l.s.settle();
        EXPECT_EQ(l.s.app.scene(), "quizSetting");
        EXPECT_TRUE(l.s.app.isShown("quizSetting/typeList"));
        ASSERT_TRUE(l.s.app.tap("quizSetting/typeDropdown"));
    }
    ASSERT_TRUE(l.s.app.tap("quizSetting/typeDropdown"));
    ASSERT_TRUE(l.s.app.tap("quizSetting/typeList/NAME QUIZ"));
    ASSERT_TRUE(l.s.app.tap("quizSetting/start"));
    l.s.settle();
    ASSERT_EQ(l.s.app.scene(), "quizWord");
    l.answerAll("NAME QUIZ", [](int) { return false; });
    l.home();

    EXPECT_EQ(l.reviewDescription(),
        "View the letters you are due to review, each as its own quiz asks it, and match them to the correct answers");
    l.key("Escape");
    ASSERT_EQ(l.s.app.scene(), "hebrewHomeScene");
    l.startQuiz(3, false, false);
    EXPECT_EQ(l.s.app.scene(), "quizWord");
    // Nothing is due yet: the cards of lowest predicted recall, twenty of the 22.
    int asked = 0;
    l.answerAll("REVIEW QUIZ", [&](int) {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 20);
    EXPECT_EQ(l.s.app.text("quizResult/resultValue"), "100%");
}

}
}
