// A quiz that ends while another copy of the app holds the statistics: the
// window goes on at once, the learner is told, and the result is counted once
// the file is free, in this run or, if the app ends first, at the next launch,
// and never twice.

#include "data/Database.h"
#include "quiz/PendingResults.h"
#include "tests/app/QuizFixture.h"
#include "tests/app/QuizResultFixture.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quillora::testing {
namespace {

const Statistics kNone { 0, 0, 0, 0, 0, 0 };
const Statistics kOneRightQuiz { 1, 22, 100, 22, 100, 22 };

// Another copy of the app in a long write: it holds the working copy's write
// lock until it lets go.
class OtherCopyWriting {
public:
    explicit OtherCopyWriting(const std::filesystem::path& workingCopy)
        : m_db(Database::open(workingCopy, OpenMode::ReadWrite))
    {
        EXPECT_TRUE(m_db && m_db->execute("BEGIN IMMEDIATE")) << "the lock could not be taken";
    }
    ~OtherCopyWriting() { letGo(); }
    void letGo()
    {
        if (m_db && !m_done) {
            EXPECT_TRUE(m_db->execute("COMMIT"));
        }
        m_done = true;
    }

private:
    std::optional<Database> m_db;
    bool m_done = false;
};

std::size_t waiting(const std::filesystem::path& documents)
{
    return PendingResults(documents).all().size();
}

// Ends a character quiz of the letters, all answered right, while `other` writes.
void endQuiz(QuizSession& s)
{
    s.start("CHARACTER QUIZ", false, false);
    s.answerAll([](int) { return true; });
    s.settle();
}

TEST(BusyStatistics, AResultThatFindsThemBusyIsShownAtOnceAndCountedOnceTheyAreFree)
{
    QuizSession s;
    OtherCopyWriting other(s.app.context().content.workingCopyPath());
    endQuiz(s);
    ASSERT_EQ(s.app.scene(), "quizResult");
    EXPECT_EQ(s.app.text("quizResult/timeValue"), "0:22");
    ASSERT_TRUE(s.app.isShown("quizResult/messagePopup/message"));
    EXPECT_EQ(s.app.text("quizResult/messagePopup/message"), "Your statistics are busy. This result will be counted as soon as they are free.");
    EXPECT_EQ(resultsRow(s.app, 1), kNone);
    EXPECT_EQ(waiting(s.app.documents()), 1u) << "the waiting result is not kept for a launch to come";

    other.letGo();
    ASSERT_TRUE(s.app.awaitUntil([&] { return s.app.context().statistics.idle() && resultsRow(s.app, 1) == kOneRightQuiz; }))
        << "the result was not counted once the file was free";
    s.app.advance(100);
    EXPECT_EQ(resultsRow(s.app, 1), kOneRightQuiz);
    EXPECT_EQ(waiting(s.app.documents()), 0u);
    EXPECT_EQ(s.events("User quiz stats").size(), 1u);
}

TEST(BusyStatistics, AResultStillWaitingWhenTheAppEndsIsCountedAtTheNextLaunchAndNeverTwice)
{
    TempFolder documents;
    std::filesystem::path workingCopy;
    std::filesystem::path kept = documents.path() / "kept-pending";
    {
        // Made before the app and so gone after it: the app ends while the
        // other copy still writes.
        std::optional<OtherCopyWriting> other;
        QuizSession s({ .documents = documents.path() });
        workingCopy = s.app.context().content.workingCopyPath();
        other.emplace(workingCopy);
        endQuiz(s);
        ASSERT_EQ(s.app.scene(), "quizResult");
        ASSERT_EQ(waiting(documents.path()), 1u);
        std::filesystem::copy_file(documents.path() / PendingResults::fileName, kept);
    }
    EXPECT_EQ(waiting(documents.path()), 1u);

    auto launch = [&] {
        TestApp app({ .documents = documents.path() });
        app.skipSplash();
        EXPECT_TRUE(app.awaitUntil([&] { return app.context().statistics.idle() && waiting(documents.path()) == 0; }))
            << "the waiting result was not tried";
        return resultsRow(app, 1);
    };
    EXPECT_EQ(launch(), kOneRightQuiz);

    // A kill after the count but before the pending file was cleared leaves it
    // as it was: the next launch tries the result again and counts it no more.
    std::filesystem::copy_file(kept, documents.path() / PendingResults::fileName);
    EXPECT_EQ(launch(), kOneRightQuiz);
}

}
}
