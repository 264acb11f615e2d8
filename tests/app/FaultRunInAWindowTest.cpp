// A fault-injection run of the real app in a real window, seeded so that every
// run is the same: launches killed at once by SIGKILL at moments of their first
// seconds (splash, the copy of the content database, the stores opening),
// quizzes killed around their end, and two copies of the app on the same
// stores. After each the stores are whole, and at the end every Results row
// is what the quizzes that were counted make it.

#include "data/Database.h"
#include "tests/app/RealWindow.h"
#include "tests/app/WindowLearner.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kSeed = 2312;
// A quiz of the letters alone, as the quiz settings start.
constexpr int kQuestions = 22;
constexpr std::array<std::int64_t, 3> kRowIds { 1, 2, 3 };
const std::map<std::string, std::int64_t> kRowOf { { kCharacter, 1 }, { kName, 2 }, { kPronunciation, 3 } };

// One Results row, its six whole numbers in the table's order. A value that is
// not a whole number reads as -1, which no quiz makes.
struct Row {
    std::int64_t attempts = 0;
    std::int64_t totalTime = 0;
    std::int64_t avgResult = 0;
    std::int64_t avgTime = 0;
    std::int64_t bestResult = 0;
    std::int64_t bestTime = 0;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << "{ Attempts " << row.attempts << ", TotalTime " << row.totalTime << ", AvgResult " << row.avgResult << ", AvgTime " << row.avgTime
         << ", BestResult " << row.bestResult << ", BestTime " << row.bestTime << " }";
}

using Rows = std::map<std::int64_t, Row>;

void PrintTo(const Rows& rows, std::ostream* out)
{
    for (const auto& [id, row] : rows) {
        *out << "\n  row " << id << " ";
        PrintTo(row, out);
    }
}

// The row with one more quiz of score `score` (whole percent) and `seconds`
// in it, by the statistics' rules, worked out here on their own: the average
// score is a running mean over the stored, rounded-down average; the average
// time comes from the total; the best score and the best time are each the
// best of its own.
Row counted(const Row& before, std::int64_t score, std::int64_t seconds)
{
    Row after;
    after.attempts = before.attempts + 1;
    after.totalTime = before.totalTime + seconds;
    after.avgResult = (before.avgResult * before.attempts + score) / after.attempts;
    after.avgTime = after.totalTime / after.attempts;
    after.bestResult = score > before.bestResult ? score : before.bestResult;
    after.bestTime = before.attempts == 0 || seconds < before.bestTime ? seconds : before.bestTime;
    return after;
}

// The score a quiz of `right` right answers of `questions` is counted as: its
// percentage rounded up.
std::int64_t scoreOf(int right, int questions)
{
    return (right * 100 + questions - 1) / questions;
}

// The three rows as the file holds them; read while no copy of the app runs.
Rows readRows(const std::filesystem::path& file)
{
    Rows rows;
    auto db = Database::open(file, OpenMode::ReadOnly);
    EXPECT_TRUE(db) << file;
    if (!db)
        return rows;
    auto records = db->query("SELECT * FROM Results ORDER BY Id");
    EXPECT_TRUE(records) << "no Results in " << file;
    if (!records)
        return rows;
    for (const Record& record : *records) {
        auto number = [&](const char* column) { return record.integer(column).value_or(-1); };
        rows[number("Id")] = { number("Attempts"), number("TotalTime"), number("AvgResult"), number("AvgTime"), number("BestResult"),
            number("BestTime") };
    }
    return rows;
}

bool isDatabase(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string header(16, '\0');
    in.read(header.data(), 16);
    return in && header == std::string("SQLite format 3\0", 16);
}

// Whether SQLite finds the file whole.
void expectWhole(const std::filesystem::path& file)
{
    auto db = Database::open(file, OpenMode::ReadOnly);
    ASSERT_TRUE(db) << file << " does not open";
    auto check = db->query("PRAGMA integrity_check");
    ASSERT_TRUE(check && !check->empty()) << file;
    EXPECT_EQ(check->front().text("integrity_check").value_or(""), "ok") << file;
}

// Whole seconds "m:ss" as the result screen shows them; -1 for anything else.
std::int64_t secondsShown(const std::string& text)
{
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || text.size() != colon + 3)
        return -1;
    try {
        return std::stoll(text.substr(0, colon)) * 60 + std::stoll(text.substr(colon + 1));
    } catch (const std::exception&) {
        return -1;
    }
}

int drawn(std::mt19937& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// Up to `most` question numbers from 1 to `last`, drawn.
std::set<int> drawMisses(std::mt19937& rng, int most, int last)
{
    std::set<int> misses;
    for (int count = drawn(rng, 0, most); count > 0; --count)
        misses.insert(drawn(rng, 1, last));
    return misses;
}

class FaultRunInAWindow : public ::testing::Test {
protected:
    FaultRunInAWindow()
        : m_server(1280, 800)
        , m_shipped(Database::open(QUILLORA_TEST_CONTENT_DB, OpenMode::ReadOnly))
    {
    }

    std::filesystem::path workingCopy() const { return m_home.path() / "Quillora" / "Quillora" / "hebrewDB"; }

    // Launches the app, waits for the home screen and closes it cleanly, so
    // that what a kill left is played back by the app itself before the files
    // are read.
    void launchToHome(WindowedApp& app, WindowLearner& learner)
    {
        ASSERT_TRUE(app.launch());
        learner.awaitHome();
        ASSERT_TRUE(app.close());
    }

    XServer m_server;
    TempFolder m_home;
    std::optional<Database> m_shipped;
    std::mt19937 m_rng { kSeed };
};

TEST_F(FaultRunInAWindow, KilledLaunchesAndQuizEndsAndTwoCopiesLeaveEveryResultsRowAsTheCountedQuizzesMakeIt)
{
    ASSERT_TRUE(m_server.running()) << "Xvfb did not start";
    ASSERT_TRUE(m_shipped);
    WindowedApp app(m_server, m_home.path());
    WindowLearner learner(app, *m_shipped);
    Rows expected = readRows(QUILLORA_TEST_CONTENT_DB);
    ASSERT_EQ(expected.size(), kRowIds.size());

    // Launches killed within their first 2.5 s, the first of them before any
    // working copy exists; a normal launch now and then in between. Every
    // other kill falls in the first 150 ms, where the content database is
    // copied and the stores are opened, which a draw over the whole 2.5 s
    // would seldom hit.
    constexpr int kKilledLaunches = 20;
    for (int launch = 1; launch <= kKilledLaunches; ++launch) {
        auto moment = std::chrono::milliseconds(drawn(m_rng, 0, launch % 2 == 1 ? 150 : 2500));
        SCOPED_TRACE("launch " + std::to_string(launch) + ", killed at " + std::to_string(moment.count()) + " ms");
        ASSERT_TRUE(app.start());
        std::this_thread::sleep_for(moment);
        ASSERT_TRUE(app.kill());
        if (launch % 7 == 0)
            launchToHome(app, learner);
    }
    {
        SCOPED_TRACE("the launch after the killed ones");
        launchToHome(app, learner);
    }
    ASSERT_TRUE(std::filesystem::exists(workingCopy()));
    for (const auto& entry : std::filesystem::directory_iterator(workingCopy().parent_path())) {
        std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with("-journal")) << "a clean close left " << name;
        if (entry.is_regular_file() && isDatabase(entry.path()))
            expectWhole(entry.path());
    }
    EXPECT_EQ(readRows(workingCopy()), expected) << "the killed launches changed the statistics";

    // Quizzes killed from just before the last answer to 1.5 s after it: the
    // result is counted when the result screen comes, in a pass that is whole
    // or not made at all.
    constexpr int kKilledQuizzes = 4;
    for (int quiz = 1; quiz <= kKilledQuizzes; ++quiz) {
        const std::string kind = kKinds[static_cast<std::size_t>(drawn(m_rng, 0, 2))];
        // Misses only up to question 20: a pronunciation card that sounds as
        // another's moves its miss on to the next, which stays before the last.
        const std::set<int> wrongAt = drawMisses(m_rng, 5, kQuestions - 2);
        const bool lastWrong = drawn(m_rng, 0, 1) == 1;
        const int killAfterMs = drawn(m_rng, -300, 1500);
        SCOPED_TRACE("killed quiz " + std::to_string(quiz) + ", " + kind + ", killed " + std::to_string(killAfterMs) + " ms after the last answer");

        ASSERT_TRUE(app.launch());
        learner.awaitHome();
        auto started = Clock::now();
        learner.startQuiz(kind);
        std::vector<int> missed = learner.answerQuiz(kind, wrongAt, nullptr, kQuestions - 1);
        int right = kQuestions - 1 - static_cast<int>(missed.size());
        if (killAfterMs >= 0) {
            auto last = learner.answerNext(kind, lastWrong, false);
            ASSERT_TRUE(last) << "no last question";
            right += last->right ? 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        }
        ASSERT_TRUE(app.kill());
        auto wallSeconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count() + 1;
        launchToHome(app, learner);

        Rows now = readRows(workingCopy());
        const std::int64_t id = kRowOf.at(kind);
        for (std::int64_t other : kRowIds) {
            if (other != id) {
                EXPECT_EQ(now[other], expected[other]) << "a quiz of another kind changed row " << other;
            }
        }
        if (now[id] == expected[id]) {
            // Not counted: the kill came before the result screen.
            continue;
        }
        EXPECT_GE(killAfterMs, 0) << "a quiz killed before its last answer was counted";
        // Counted: the row is the one before with this quiz in it, whole. The
        // time is the app's own count; the stopwatch ran through the pause of
        // every question and at most for as long as the quiz was up.
        std::int64_t seconds = now[id].totalTime - expected[id].totalTime;
        EXPECT_GE(seconds, kQuestions - 1);
        EXPECT_LE(seconds, wallSeconds);
        EXPECT_EQ(now[id], counted(expected[id], scoreOf(right, kQuestions), seconds)) << "row " << id << " is not whole";
        expected[id] = counted(expected[id], scoreOf(right, kQuestions), seconds);
    }

    // Two copies on the same stores: while the first answers the last question
    // of a name quiz, the second opens the quiz settings, which store the first
    // kind of quiz as the type. The name quiz is counted in its own row.
    {
        SCOPED_TRACE("two copies");
        const std::set<int> wrongAt = drawMisses(m_rng, 5, kQuestions - 2);
        const bool lastWrong = drawn(m_rng, 0, 1) == 1;
        ASSERT_TRUE(app.launch());
        learner.awaitHome();
        learner.startQuiz(kName);
        std::vector<int> missed = learner.answerQuiz(kName, wrongAt, nullptr, kQuestions - 1);
        int right = kQuestions - 1 - static_cast<int>(missed.size());

        TempFolder otherOwn;
        WindowedApp other(m_server, m_home.path(), otherOwn.path());
        WindowLearner otherLearner(other, *m_shipped);
        ASSERT_TRUE(other.launch());
        otherLearner.awaitHome();
        ASSERT_TRUE(other.focus("menu/quiz", "Down"));
        other.press("Return");
        ASSERT_TRUE(other.awaitScene("quizSetting"));

        app.bringForward();
        auto last = learner.answerNext(kName, lastWrong);
        ASSERT_TRUE(last) << "no last question";
        right += last->right ? 1 : 0;
        auto result = learner.awaitResult();
        ASSERT_TRUE(result);
        const auto* time = result->find("timeValue");
        const auto* score = result->find("resultValue");
        ASSERT_TRUE(time && score);
        EXPECT_EQ(score->shows, std::to_string(scoreOf(right, kQuestions)) + "%");
        std::int64_t seconds = secondsShown(time->shows);
        EXPECT_GE(seconds, kQuestions - 1) << time->shows;
        ASSERT_TRUE(other.close());
        ASSERT_TRUE(app.close());
        expected[kRowOf.at(kName)] = counted(expected[kRowOf.at(kName)], scoreOf(right, kQuestions), seconds);
        Rows now = readRows(workingCopy());
        EXPECT_EQ(now[kRowOf.at(kName)], expected[kRowOf.at(kName)]) << "the name quiz is not counted in the name row";
        EXPECT_EQ(now[kRowOf.at(kCharacter)], expected[kRowOf.at(kCharacter)]) << "the name quiz is counted in the character row";
    }

    // Every row is what the quizzes counted make it, and no other quiz is in any.
    EXPECT_EQ(readRows(workingCopy()), expected);
}

}
}
