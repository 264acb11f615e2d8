#include "data/ProgressStore.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

namespace quillora {

// Rows print as what they say, so a failed comparison reads as one.
inline void PrintTo(const AnswerRow& a, std::ostream* out)
{
    *out << "{" << a.answeredAt.time_since_epoch().count() << " " << a.kind << " quiz " << a.quizId << ": " << a.asked
         << " -> " << a.chosen << (a.right ? " right" : " wrong") << " in " << a.answerTime.count() << " ms}";
}
inline void PrintTo(const CardTally& t, std::ostream* out)
{
    *out << "{" << t.kind << " card " << t.card << ": " << t.right << " of " << t.answers << "}";
}
inline void PrintTo(const ConfusedPair& p, std::ostream* out)
{
    *out << "{" << p.chosen << " for " << p.asked << ", " << p.times << " times}";
}
inline void PrintTo(const QuizScore& s, std::ostream* out)
{
    *out << "{quiz " << s.quizId << ": " << s.right << " right of " << s.answers << " answers, " << s.questions
         << " questions}";
}
inline void PrintTo(const CardMemory& m, std::ostream* out)
{
    *out << "{" << m.kind << " card " << m.card << ": S " << m.stability << " D " << m.difficulty << " due "
         << m.due.time_since_epoch().count() << ", " << m.reviews << " reviews}";
}

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using test::TempFolder;

const ProgressTime kMonday = sys_days{2026y / March / 2} + 8h;
constexpr std::string_view kCharacter = "CHARACTER QUIZ";
constexpr std::string_view kName = "NAME QUIZ";

// A schedule of the test's own, plain enough to be checked by eye: every
// answer counts a review, a wrong one a lapse; a right answer is next due two
// days on, a wrong one an hour on.
CardMemory plainSchedule(const CardMemory& before, const AnswerRow& answer)
{
    CardMemory after = before;
    after.stability = before.stability + (answer.right ? 1.0 : 0.5);
    after.difficulty = 5.0;
    after.lastReview = answer.answeredAt;
    after.due = answer.answeredAt + (answer.right ? hours(48) : hours(1));
    after.reviews = before.reviews + 1;
    after.lapses = before.lapses + (answer.right ? 0 : 1);
    return after;
}

bool keepPlain(ProgressStore& store, const AnswerRow& answer)
{
    return store.keep(answer, [&answer](const CardMemory& before) { return plainSchedule(before, answer); });
}

std::optional<Database> openFile(const TempFolder& documents)
{
    return Database::open(documents.path() / std::string(ProgressStore::fileName), OpenMode::ReadWrite);
}

TEST(ProgressStore, ANewFileHasItsSchemaVersionAWriteAheadLogAndKeepsAnAnswerForTheNextLaunch)
{
    TempFolder documents;
    std::int64_t quiz = 0;
    const AnswerRow answer{kMonday + 1500ms, std::string(kName), 0, 4, 7, false, 2300ms};
    {
        ProgressStore store(documents);
        const auto begun = store.beginQuiz(kName, 22, kMonday);
        ASSERT_TRUE(begun);
        quiz = *begun;
        AnswerRow kept = answer;
        kept.quizId = quiz;
        EXPECT_TRUE(keepPlain(store, kept));
        EXPECT_TRUE(store.isPersistent());
    }
    auto file = openFile(documents);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->query("PRAGMA user_version")->front().integer("user_version"), ProgressStore::schemaVersion);
    EXPECT_EQ(file->query("PRAGMA journal_mode")->front().text("journal_mode"), "wal");

    ProgressStore next(documents);
    AnswerRow expected = answer;
    expected.quizId = quiz;
    EXPECT_EQ(next.answersOf(quiz), std::vector<AnswerRow>{expected});
    const auto memories = next.memories();
    ASSERT_TRUE(memories);
    ASSERT_EQ(memories->size(), 1u);
    EXPECT_EQ(memories->front(), plainSchedule(CardMemory{4, std::string(kName)}, expected));
}

// The schedule hears the state the card had: none for a card never answered in
// that kind, else the state the answer before it left.
TEST(ProgressStore, EachAnswerIsScheduledFromTheStateTheAnswerBeforeLeft)
{
    TempFolder documents;
    ProgressStore store(documents);
    const std::int64_t quiz = store.beginQuiz(kCharacter, 22, kMonday).value();
    std::vector<CardMemory> heard;
    for (int n = 0; n < 3; ++n) {
        const AnswerRow answer{kMonday + minutes(n), std::string(kCharacter), quiz, 9, n == 1 ? 3 : 9, n != 1, 1s};
        ASSERT_TRUE(store.keep(answer, [&](const CardMemory& before) {
            heard.push_back(before);
            return plainSchedule(before, answer);
        }));
    }
    // The same card in another kind has a state of its own.
    ASSERT_TRUE(keepPlain(store, {kMonday, std::string(kName), quiz, 9, 9, true, 1s}));

    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], (CardMemory{9, std::string(kCharacter)}));
    EXPECT_EQ(heard[1].reviews, 1);
    EXPECT_EQ(heard[2].reviews, 2);
    EXPECT_EQ(heard[2].lapses, 1);
    EXPECT_EQ(heard[2].stability, 1.5);
    const auto character = store.memories(kCharacter);
    ASSERT_TRUE(character && character->size() == 1u);
    EXPECT_EQ(character->front().reviews, 3);
    EXPECT_EQ(character->front().due, kMonday + 2min + 48h);
    EXPECT_EQ(store.memories()->size(), 2u);
}

// The answer and the state are one transaction: when the state cannot be
// written, the answer is not kept either, and the store goes on.
TEST(ProgressStore, AnAnswerWhoseStateCannotBeWrittenIsNotKeptAndTheNextOneIs)
{
    TempFolder documents;
    std::int64_t quiz = 0;
    {
        ProgressStore store(documents);
        quiz = store.beginQuiz(kCharacter, 22, kMonday).value();
    }
    {
        auto file = openFile(documents);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->execute("CREATE TRIGGER NoCardFive BEFORE INSERT ON Memory WHEN new.Card = 5"
                                  " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    }
    ProgressStore store(documents);
    log::LogCapture log;
    EXPECT_FALSE(keepPlain(store, {kMonday, std::string(kCharacter), quiz, 5, 5, true, 1s}));
    EXPECT_TRUE(log.contains("refused by the test")) << log.text();
    EXPECT_TRUE(keepPlain(store, {kMonday + 1s, std::string(kCharacter), quiz, 6, 6, true, 1s}));
    const auto answers = store.answersOf(quiz);
    ASSERT_TRUE(answers);
    ASSERT_EQ(answers->size(), 1u);
    EXPECT_EQ(answers->front().asked, 6);
    EXPECT_EQ(store.memories()->size(), 1u);
}

// A fixture of two kinds and five quizzes, for the read side.
class ProgressReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three character quizzes finished, one quit; one name quiz finished.
        c1 = take(kCharacter, kMonday, {{1, 1}, {2, 4}, {3, 3}}, true);
        c2 = take(kCharacter, kMonday + 24h, {{1, 4}, {2, 4}, {4, 4}}, true);
        cQuit = take(kCharacter, kMonday + 25h, {{2, 4}}, false);
        c3 = take(kCharacter, kMonday + 50h, {{1, 1}, {2, 2}, {3, 1}}, true);
        n1 = take(kName, kMonday + 51h, {{2, 4}, {5, 5}}, true);
    }

    // A quiz of three questions; each answer is { asked, chosen }, a minute
    // after the one before.
    std::int64_t take(std::string_view kind, ProgressTime at, std::vector<std::pair<int, int>> answers, bool finish)
    {
        const std::int64_t quiz = store.beginQuiz(kind, 3, at).value();
        ProgressTime when = at;
        for (auto [asked, chosen] : answers) {
            when += 1min;
            EXPECT_TRUE(keepPlain(store, {when, std::string(kind), quiz, asked, chosen, asked == chosen, 800ms}));
        }
        if (finish) {
            EXPECT_TRUE(store.finishQuiz(quiz, when));
        }
        return quiz;
    }

    TempFolder documents;
    ProgressStore store{documents};
    std::int64_t c1 = 0, c2 = 0, cQuit = 0, c3 = 0, n1 = 0;
};

TEST_F(ProgressReads, TheAnswersOfOneQuizInTheOrderGiven)
{
    const std::string kind(kCharacter);
    EXPECT_EQ(store.answersOf(c2), (std::vector<AnswerRow>{
                                       {kMonday + 24h + 1min, kind, c2, 1, 4, false, 800ms},
                                       {kMonday + 24h + 2min, kind, c2, 2, 4, false, 800ms},
                                       {kMonday + 24h + 3min, kind, c2, 4, 4, true, 800ms},
                                   }));
    EXPECT_EQ(store.answersOf(cQuit)->size(), 1u);
    EXPECT_EQ(store.answersOf(999), std::vector<AnswerRow>{});
}

TEST_F(ProgressReads, PerCardAndKindTheAnswersAndTheRightOnes)
{
    const std::string c(kCharacter);
    const std::string n(kName);
    EXPECT_EQ(store.tallies(kCharacter),
              (std::vector<CardTally>{{1, c, 3, 2}, {2, c, 4, 1}, {3, c, 2, 1}, {4, c, 1, 1}}));
    EXPECT_EQ(store.tallies(),
              (std::vector<CardTally>{{1, c, 3, 2}, {2, c, 4, 1}, {3, c, 2, 1}, {4, c, 1, 1}, {2, n, 1, 0}, {5, n, 1, 1}}));
}

TEST_F(ProgressReads, TheMostConfusedPairsOfAKindMostOftenFirst)
{
    // 4 was chosen for 2 three times; 4 for 1 and 1 for 3 once each, the
    // lower card asked first.
    EXPECT_EQ(store.confusedPairs(kCharacter, 5), (std::vector<ConfusedPair>{{2, 4, 3}, {1, 4, 1}, {3, 1, 1}}));
    EXPECT_EQ(store.confusedPairs(kCharacter, 2), (std::vector<ConfusedPair>{{2, 4, 3}, {1, 4, 1}}));
    EXPECT_EQ(store.confusedPairs(kName, 5), (std::vector<ConfusedPair>{{2, 4, 1}}));
}

TEST_F(ProgressReads, TheLastFinishedQuizzesOfAKindOldestFirstWithoutTheQuitOne)
{
    EXPECT_EQ(store.recentScores(kCharacter, 30),
              (std::vector<QuizScore>{{c1, kMonday, 3, 3, 2}, {c2, kMonday + 24h, 3, 3, 1}, {c3, kMonday + 50h, 3, 3, 2}}));
    EXPECT_EQ(store.recentScores(kCharacter, 2),
              (std::vector<QuizScore>{{c2, kMonday + 24h, 3, 3, 1}, {c3, kMonday + 50h, 3, 3, 2}}));
    EXPECT_NEAR(store.recentScores(kCharacter, 1)->front().percentage(), 200.0 / 3, 1e-12);
    EXPECT_EQ(store.recentScores(kName, 30), (std::vector<QuizScore>{{n1, kMonday + 51h, 3, 2, 1}}));
}

TEST_F(ProgressReads, TheQuizzesOfAKindThatRanToTheirEnd)
{
    const struct {
        std::string_view kind;
        int finished;
    } cases[] = {{kCharacter, 3}, {kName, 1}, {"PRONUNCIATION QUIZ", 0}, {"REVIEW QUIZ", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(store.finishedQuizzes(c.kind), c.finished) << c.kind;
    // Finishing the quit one counts it; a quiz begun and not finished does not.
    ASSERT_TRUE(store.finishQuiz(cQuit, kMonday + 60h));
    ASSERT_TRUE(store.beginQuiz(kName, 3, kMonday + 61h));
    EXPECT_EQ(store.finishedQuizzes(kCharacter), 4);
    EXPECT_EQ(store.finishedQuizzes(kName), 1);
}

TEST_F(ProgressReads, TheCardsDueAtAMomentMostOverdueFirst)
{
    auto cards = [](const std::optional<std::vector<CardMemory>>& due) {
        std::vector<std::pair<std::string, int>> found;
        for (const CardMemory& card : due.value())
            found.emplace_back(card.kind, card.card);
        return found;
    };
    using Found = std::vector<std::pair<std::string, int>>;
    const std::string c(kCharacter);
    const std::string n(kName);
    // The last answers: character 4 right at 24h+3min (due 72h+3min), 1 and 2
    // right at 50h+1min and 50h+2min (due 98h+1min, 98h+2min), 3 wrong at
    // 50h+3min (due 51h+3min); name 2 wrong at 51h+1min (due 52h+1min), 5
    // right at 51h+2min (due 99h+2min).
    EXPECT_EQ(cards(store.dueCards(kMonday + 51h)), Found{});
    EXPECT_EQ(cards(store.dueCards(kMonday + 51h + 3min)), (Found{{c, 3}}));
    EXPECT_EQ(cards(store.dueCards(kMonday + 53h)), (Found{{c, 3}, {n, 2}}));
    EXPECT_EQ(cards(store.dueCards(kMonday + 53h, kName)), (Found{{n, 2}}));
    EXPECT_EQ(cards(store.dueCards(kMonday + 100h)), (Found{{c, 3}, {n, 2}, {c, 4}, {c, 1}, {c, 2}, {n, 5}}));
    EXPECT_EQ(cards(store.dueCards(kMonday + 100h, kCharacter)), (Found{{c, 3}, {c, 4}, {c, 1}, {c, 2}}));
}

TEST_F(ProgressReads, ARowNoAnswerCouldHaveLeftIsSkippedWithALogLine)
{
    {
        auto file = openFile(documents);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->execute("UPDATE Answers SET Correct = 5 WHERE QuizId = ? AND Asked = 4", {c2}));
        ASSERT_TRUE(file->execute("UPDATE Memory SET Stability = 'much' WHERE Card = 4"));
    }
    log::LogCapture log;
    EXPECT_EQ(store.answersOf(c2)->size(), 2u);
    EXPECT_TRUE(log.contains("a row of Answers holds what no answer could have left")) << log.text();
    EXPECT_EQ(store.memories(kCharacter)->size(), 3u);
    EXPECT_TRUE(log.contains("a row of Memory")) << log.text();
}

// Another connection's write lock, let go well within the busy time-out, is
// waited for: the answer is kept.
TEST(ProgressStore, ALockLetGoWithinTheBusyTimeOutIsWaitedFor)
{
    TempFolder documents;
    ProgressStore store(documents);
    const std::int64_t quiz = store.beginQuiz(kName, 22, kMonday).value();
    auto other = openFile(documents);
    ASSERT_TRUE(other && other->execute("BEGIN IMMEDIATE"));
    std::thread letGo([&other] {
        std::this_thread::sleep_for(300ms);
        (void)other->execute("COMMIT");
    });
    log::LogCapture log;
    const bool kept = keepPlain(store, {kMonday, std::string(kName), quiz, 3, 3, true, 1s});
    letGo.join();
    EXPECT_TRUE(kept) << log.text();
    EXPECT_EQ(store.answersOf(quiz)->size(), 1u);
}

// A process killed at any moment of its writes leaves every answer with its
// card's state: each card's reviews are exactly its answers kept. The kill
// comes at a random moment after the child's first answer; nothing depends on
// how far the child got.
TEST(ProgressStore, AKilledWriteLeavesEveryKeptAnswerWithItsState)
{
    TempFolder documents;
    std::mt19937 random(20260302);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    constexpr int kRuns = 20;
    for (int run = 0; run < kRuns; ++run) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ProgressStore store(documents);
            const auto quiz = store.beginQuiz(kCharacter, 40, kMonday);
            if (!quiz)
                _exit(1);
            for (int i = 0; i < 1'000'000; ++i) {
                const int card = 1 + i % 40;
                if (!keepPlain(store, {kMonday + seconds(i), std::string(kCharacter), *quiz, card, card, i % 3 != 0, 1s}))
                    _exit(2);
                const char said = 'y';
                if (i == 0 && ::write(ready[1], &said, 1) != 1)
                    _exit(3);
            }
            _exit(0);
        }
        ::close(ready[1]);
        char said = 0;
        ASSERT_EQ(::read(ready[0], &said, 1), 1) << "the child kept no first answer";
        ::close(ready[0]);
        std::this_thread::sleep_for(microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
    }
    ProgressStore store(documents);
    const auto tallies = store.tallies(kCharacter);
    const auto memories = store.memories(kCharacter);
    ASSERT_TRUE(tallies && memories);
    std::map<int, int> answers;
    for (const CardTally& tally : *tallies)
        answers[tally.card] = tally.answers;
    std::map<int, int> reviews;
    for (const CardMemory& memory : *memories)
        reviews[memory.card] = memory.reviews;
    EXPECT_EQ(reviews, answers);
    EXPECT_GE(answers.size(), 1u);
    auto file = openFile(documents);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->query("PRAGMA integrity_check")->front().text("integrity_check"), "ok");
}

}
}
