#include "data/Database.h"
#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "platform/core/Folder.h"
#include "platform/core/Log.h"
#include "tests/app/QuizFixture.h"
#include "tests/app/QuizResultFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillora::testing {
namespace {

// A quiz of the letters answered rightly throughout: 22 questions, each with
// its pause of a second, so the stopwatch has counted 22 seconds at its end.
const Statistics kAllRightOfTheLetters { 1, 22, 100, 22, 100, 22 };

std::int64_t rowOf(const std::string& kind)
{
    return kind == "CHARACTER QUIZ" ? 1 : kind == "NAME QUIZ" ? 2 : 3;
}

// Another copy of the app shares the store: its quiz settings screen stores its
// own kind on every entry, here while this copy's quiz is half done. The result
// counts the quiz that was asked.
TEST(QuizResult, AQuizIsCountedUnderItsOwnKindWhateverAnotherCopyStoresMeanwhile)
{
    struct Case {
        std::string asked;
        std::string storedMeanwhile;
    };
    const std::vector<Case> cases {
        { "NAME QUIZ", "CHARACTER QUIZ" },
        { "PRONUNCIATION QUIZ", "CHARACTER QUIZ" },
        { "CHARACTER QUIZ", "NAME QUIZ" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked + " while the other copy stores " + c.storedMeanwhile);
        QuizSession s;
        s.start(c.asked, false, false);
        SettingsStore otherCopy { DiskFolder(s.app.documents()) };
        s.answerAll([](int) { return true; }, [&](int number) {
            if (number == 11) {
                ASSERT_TRUE(otherCopy.save(settingsKey::quizType, c.storedMeanwhile));
            }
        });
        ASSERT_EQ(s.app.scene(), "quizResult");
        EXPECT_EQ(s.app.text("quizResult/resultValue"), "100%");
        EXPECT_EQ(resultsRow(s.app, rowOf(c.asked)), kAllRightOfTheLetters);
        EXPECT_EQ(resultsRow(s.app, rowOf(c.storedMeanwhile)), Statistics {});
        s.settle();
    }
}

// The store refuses the result (a full disk, a lock, no right to write) while
// the working copy takes it: what the store still holds is an earlier quiz's,
// and it must not be counted again. The result shown and counted is the quiz's own.
TEST(QuizResult, AResultTheStoreCouldNotKeepIsStillShownAndCountedAsTheQuizEnded)
{
    QuizSession s;
    // An earlier quiz left 77 % in 33 seconds.
    ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::currentQuizResult, 77 }, { settingsKey::currentQuizTime, 33 } }));
    {
        auto store = Database::open(s.app.documents() / std::string(SettingsStore::fileName), OpenMode::ReadWrite);
        ASSERT_TRUE(store);
        for (const std::string when : { "INSERT", "UPDATE" }) {
            ASSERT_TRUE(store->execute("CREATE TRIGGER Refuse" + when + " BEFORE " + when
                + " ON Entries WHEN NEW.Key IN ('currentQuizResult', 'currentQuizTime')"
                  " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        }
    }
    log::LogCapture log;
    s.start("CHARACTER QUIZ", false, false);
    s.answerAll([](int) { return true; });
    ASSERT_EQ(s.app.scene(), "quizResult");
    EXPECT_TRUE(log.contains("could not store the quiz result")) << log.text();
    // The store kept the earlier quiz's values: the write did fail.
    EXPECT_EQ(s.app.setting(settingsKey::currentQuizTime), "33");
    EXPECT_EQ(s.app.text("quizResult/timeValue"), "0:22");
    EXPECT_EQ(s.app.text("quizResult/resultValue"), "100%");
    EXPECT_EQ(resultsRow(s.app, 1), kAllRightOfTheLetters);
    s.settle();
}

}
}
