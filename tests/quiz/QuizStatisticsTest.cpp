#include "data/Database.h"
#include "platform/core/Log.h"
#include "quiz/QuizStatistics.h"
#include "tests/driver/TempFolder.h"
#include "tests/quiz/PrintStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quillora::testing {
namespace {

using Statistics = QuizStatistics;

// A working copy of the test's own: the shipped file, copied as the first
// launch copies it.
struct WorkingCopy {
    WorkingCopy()
    {
        std::filesystem::copy_file(QUILLORA_TEST_CONTENT_DB, file);
        auto opened = Database::open(file, OpenMode::ReadWrite);
        EXPECT_TRUE(opened);
        if (opened)
            db.emplace(std::move(*opened));
    }

    void setRow(std::int64_t id, const Statistics& s)
    {
        ASSERT_TRUE(db->execute("UPDATE Results SET Attempts = ?, TotalTime = ?, AvgResult = ?, AvgTime = ?, BestResult = ?, BestTime = ? "
                                "WHERE Id = ?",
            { s.attempts, s.totalTime, s.avgResult, s.avgTime, s.bestResult, s.bestTime ? SqlValue(*s.bestTime) : SqlValue(), id }));
    }

    TempFolder folder;
    std::filesystem::path file = folder.path() / "hebrewDB";
    std::optional<Database> db;
};

TEST(QuizStatistics, AScoreIsItsPercentageRoundedUpAndNothingNoQuizCouldScore)
{
    struct Case {
        double percentage;
        std::optional<std::int64_t> score;
    };
    const Case cases[] = {
        { 0, 0 },
        { 100, 100 },
        { 7 * 100.0 / 22, 32 },
        { 10 * 100.0 / 27, 38 },
        { 99.01, 100 },
        // A whole percent that floating point left a hair above itself.
        { 50 + 1e-12, 50 },
        { 50.001, 51 },
        { -1e-12, std::nullopt },
        { -1, std::nullopt },
        { 100.0001, std::nullopt },
        { std::nan(""), std::nullopt },
        { std::numeric_limits<double>::infinity(), std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuizStatistics::scoreOf(c.percentage), c.score) << c.percentage;
}

// A real number without a fraction is still a whole number; anything else, or
// a row that is not there, is not read, and the log says which column or row.
TEST(QuizStatistics, ARowIsReadOnlyWhenEveryColumnHoldsAWholeNumberFromZeroUp)
{
    struct Case {
        std::string update; // of row 2, before the read
        std::int64_t row;
        std::optional<Statistics> read;
        std::string logged;
    };
    const Case cases[] = {
        { "", 2, Statistics {}, "" },
        { "TotalTime = 2.0, BestTime = 7", 2, Statistics { 0, 2, 0, 0, 0, 7 }, "" },
        { "Attempts = -1", 2, std::nullopt, "Results row 2 holds no whole number from 0 up in Attempts" },
        { "BestTime = 2.5", 2, std::nullopt, "Results row 2 holds no whole number from 0 up in BestTime" },
        { "AvgResult = 'soon'", 2, std::nullopt, "Results row 2 holds no whole number from 0 up in AvgResult" },
        { "", 4, std::nullopt, "Results row 4 is missing" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update + " read " + std::to_string(c.row));
        WorkingCopy copy;
        ASSERT_TRUE(copy.db);
        if (!c.update.empty()) {
            ASSERT_TRUE(copy.db->execute("UPDATE Results SET " + c.update + " WHERE Id = 2"));
        }
        log::LogCapture log;
        EXPECT_EQ(QuizStatistics::read(*copy.db, c.row), c.read);
        if (c.logged.empty())
            EXPECT_EQ(log.text(), "");
        else
            EXPECT_TRUE(log.contains("quizResult: " + c.logged)) << log.text();
    }
}

// A best time that is none (a column gained by an older working copy after
// more than one quiz) is read as none, and the next quiz sets it whatever its
// time, slow or quick; the other columns fold as ever.
TEST(QuizStatistics, ABestTimeThatIsNoneIsSetByTheNextQuiz)
{
    WorkingCopy copy;
    ASSERT_TRUE(copy.db);
    // The form an older copy has once the column was added to it.
    ASSERT_TRUE(copy.db->execute("ALTER TABLE Results DROP COLUMN BestTime"));
    ASSERT_TRUE(copy.db->execute("ALTER TABLE Results ADD COLUMN BestTime INTEGER DEFAULT 0"));
    const Statistics played { 5, 230, 64, 46, 90, std::nullopt };
    copy.setRow(2, played);
    ASSERT_EQ(QuizStatistics::read(*copy.db, 2), played);
    struct Case {
        std::int64_t seconds;
        Statistics after;
    };
    const Case cases[] = {
        { 20, { 6, 250, 61, 41, 90, 20 } },
        { 1000, { 6, 1230, 61, 205, 90, 1000 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        copy.setRow(2, played);
        EXPECT_EQ(QuizStatistics::record(*copy.db, 2, { 50, c.seconds }), played);
        EXPECT_EQ(QuizStatistics::read(*copy.db, 2), c.after);
    }
}

// A quiz that a column cannot take is not counted at all: the row keeps every
// column as it was, rather than a count that went round to a negative.
TEST(QuizStatistics, AQuizThatASumCannotTakeLeavesTheWholeRowAsItIs)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::string what;
        Statistics row;
        QuizStatistics::Quiz quiz;
        std::optional<Statistics> after;
    };
    const Case cases[] = {
        { "the attempts", { most, 100, 50, 0, 90, 10 }, { 60, 20 }, std::nullopt },
        { "the total time", { 3, most - 19, 50, most / 3, 90, 10 }, { 60, 20 }, std::nullopt },
        { "the total time, just", { 3, most - 20, 50, most / 3, 90, 10 }, { 60, 20 }, Statistics { 4, most, 52, most / 4, 90, 10 } },
        { "the sum of the scores", { most / 50, 100, 51, 0, 90, 10 }, { 60, 20 }, std::nullopt },
        { "the sum of the scores with this one", { most / 50, 100, 50, 0, 90, 10 }, { 100, 20 }, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.row.folded(c.quiz), c.after);
        WorkingCopy copy;
        ASSERT_TRUE(copy.db);
        copy.setRow(2, c.row);
        log::LogCapture log;
        std::optional<Statistics> before = QuizStatistics::record(*copy.db, 2, c.quiz);
        EXPECT_EQ(before.has_value(), c.after.has_value());
        EXPECT_EQ(QuizStatistics::read(*copy.db, 2), c.after ? *c.after : c.row);
        EXPECT_EQ(log.contains("quizResult: Results row 2 cannot take this quiz: a sum would not fit"), !c.after) << log.text();
    }
}

// The quiz kinds' rows take a quiz each in turn; the score and the time of the
// quiz a row is given depend on how many it has, so every row that a whole
// number of updates can leave is known.
QuizStatistics::Quiz nthQuiz(std::int64_t taken)
{
    return { (taken * 37) % 101, (taken * 53) % 400 };
}

Statistics afterQuizzes(std::int64_t count)
{
    Statistics row;
    for (std::int64_t taken = 0; taken < count; ++taken)
        row = *row.folded(nthQuiz(taken));
    return row;
}

// A process that is killed in the middle of an update, at any point of it,
// leaves the row as it was before that update or as it is after, never a mix
// of the two: a torn row would corrupt every later average.
//
// The child says when each of its updates is done, and the kill comes only
// after the first of them, at a random moment of the ones that follow: on a
// loaded machine the child may be slow to start, but each run still kills it
// with its work under way.
TEST(QuizStatistics, AKilledUpdateLeavesTheWholeOldRowOrTheWholeNewOne)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "hebrewDB";
    std::filesystem::copy_file(QUILLORA_TEST_CONTENT_DB, file);
    // The working copy's rollback journal is there only while a change is
    // under way, so a kill inside an update leaves it behind.
    const std::filesystem::path journal = folder.path() / "hebrewDB-journal";

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    constexpr int kRuns = 40;
    std::int64_t lastCount = 0;
    int killedInsideAnUpdate = 0;
    for (int run = 0; run < kRuns; ++run) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            auto db = Database::open(file, OpenMode::ReadWrite);
            if (!db)
                _exit(1);
            // Updates one after the other until it is killed; the bound only
            // keeps a child that was never killed from running for ever.
            for (int i = 0; i < 1'000'000; ++i) {
                auto row = QuizStatistics::read(*db, 2);
                if (!row || !QuizStatistics::record(*db, 2, nthQuiz(row->attempts)))
                    _exit(2);
                // Only the first is awaited; once the pipe is full the child
                // waits here, between updates, which is a fair moment too.
                const char one = 'u';
                if (::write(done[1], &one, 1) != 1)
                    _exit(3);
            }
            _exit(0);
        }
        ::close(done[1]);
        char first = 0;
        ASSERT_EQ(::read(done[0], &first, 1), 1) << "the child ended before its first update was done";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ::close(done[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
        std::error_code ignored;
        if (std::filesystem::file_size(journal, ignored) > 0)
            ++killedInsideAnUpdate;

        auto db = Database::open(file, OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        auto row = QuizStatistics::read(*db, 2);
        ASSERT_TRUE(row);
        ASSERT_EQ(*row, afterQuizzes(row->attempts)) << "run " << run;
        // At least the update that was awaited is in the row.
        EXPECT_GT(row->attempts, lastCount) << "run " << run;
        lastCount = row->attempts;
    }
    // Some kills fell inside an update, where a torn row could have been left.
    EXPECT_GT(killedInsideAnUpdate, 0);
}

}
}
