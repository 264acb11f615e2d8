/*
 * Finishes quizzes in the running app and checks what follows: the texts and layout of the result
 * screen, the Results row of the quiz's kind, the analytics events and the ways out of the screen.
 * A ResultSession's finish hands over a score and a time, row reads the database with SQL of its
 * own, and leave goes home so that another quiz can follow. A row is folded from its own earlier
 * values, so the order of the quizzes in a test decides the numbers expected. Where a test needs
 * an unusual row or a trigger, it changes the working copy before the quiz ends.
 */
#include "data/Database.h"
#include "platform/core/Log.h"
#include "quiz/FinishedQuiz.h"
#include "quiz/QuizKind.h"
#include "tests/app/QuizResultFixture.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace quillora::testing {
namespace {

// Equal to the row of a kind no quiz has counted yet. Its best time is 0 and not none, which is
// why a fresh row reports best_time as "0" while an unknown one reports an empty string.
const Statistics kUntouched {};

// One quiz as handed over and what must come of it. The percent keeps its fraction, while
// shownResult and the row hold whole percents, so 7 of 22 goes in as 31.81... and comes out as 32.
struct Quiz {
    std::string what;
    double percent;
    long long seconds;
    std::string shownTime;
    std::string shownResult;
    Statistics after; // the row of its kind once it is counted
};

// Compares the four texts with the quiz's shown fields and nothing else; the percent, seconds and
// row of the Quiz are not looked at, so a caller that has no use for them may pass placeholders.
void expectShown(ResultSession& s, const Quiz& quiz)
{
    EXPECT_EQ(s.app.text("quizResult/timeLabel"), "Time: ");
    EXPECT_EQ(s.app.text("quizResult/timeValue"), quiz.shownTime);
    EXPECT_EQ(s.app.text("quizResult/resultLabel"), "Result: ");
    EXPECT_EQ(s.app.text("quizResult/resultValue"), quiz.shownResult);
}

TEST(QuizResult, SuccessiveQuizzesOfOneKindFoldIntoItsRowAndNoOther)
{
    // Scores are rounded up (10 of 27 is 37.04 and shows as 38%), averages are cut down. The
    // average result comes from the stored whole average, not from the scores: the third quiz
    // gives (66 * 2 + 100) / 3 = 77.3, kept as 77, and the fifth (67 * 4 + 50) / 5 = 63.6, kept as
    // 63. The average time is the total over the attempts, so 215 / 2 is 107. A time of 0 is a
    // real best time, which the last quiz's 4502 seconds must leave in place.
    const std::vector<Quiz> quizzes {
        { "7 of 22 in 95 s, the first", 7 * 100.0 / 22, 95, "1:35", "32%", { 1, 95, 32, 95, 32, 95 } },
        { "100 % in 120 s", 100, 120, "2:00", "100%", { 2, 215, 66, 107, 100, 95 } },
        { "a score and a time equal to the best", 100, 95, "1:35", "100%", { 3, 310, 77, 103, 100, 95 } },
        { "a quick poor quiz: 10 of 27 in 30 s", 10 * 100.0 / 27, 30, "0:30", "38%", { 4, 340, 67, 85, 100, 30 } },
        { "11 of 22 in no time", 11 * 100.0 / 22, 0, "0:00", "50%", { 5, 340, 63, 68, 100, 0 } },
        { "none right in over an hour", 0, 4502, "75:02", "0%", { 6, 4842, 52, 807, 100, 0 } },
    };
    ResultSession s;
    s.noRateUs();
    for (const Quiz& quiz : quizzes) {
        SCOPED_TRACE(quiz.what);
        // The session outlives the loop's turns on purpose: each expected row contains the quizzes
        // before it, so neither the order of the list nor a single entry can change without
        // working out the later rows again.
        s.finish("NAME QUIZ", quiz.percent, quiz.seconds);
        expectShown(s, quiz);
        EXPECT_EQ(s.row(2), quiz.after);
        EXPECT_EQ(s.row(1), kUntouched);
        EXPECT_EQ(s.row(3), kUntouched);
        s.leave();
    }
}

// A review's result is shown and reported like any quiz's, but no Results
// row counts it: its answers are in the learner's progress. Quizzes of the
// kinds around it fold into their rows as if it had not been.
TEST(QuizResult, AReviewIsShownButCountedInNoResultsRow)
{
    ResultSession s;
    s.noRateUs();
    s.finish("NAME QUIZ", 7 * 100.0 / 22, 95);
    s.leave();
    // Capturing starts after the name quiz, whose own lines would otherwise be searched as well.
    log::LogCapture log;
    s.finish("REVIEW QUIZ", 15 * 100.0 / 20, 64);
    // The two zeros and the empty row are not compared. 64 seconds must read 1:04, with the
    // seconds padded to two digits, and 15 of 20 is 75%.
    expectShown(s, { "a review of 20", 0, 0, "1:04", "75%", {} });
    // Known as the review, not taken for a kind the app does not know, and
    // no row is looked for.
    EXPECT_FALSE(log.contains("no finished quiz was handed over")) << log.text();
    EXPECT_FALSE(log.contains("Results row")) << log.text();
    EXPECT_EQ(s.row(1), kUntouched);
    EXPECT_EQ(s.row(2), (Statistics { 1, 95, 32, 95, 32, 95 }));
    EXPECT_EQ(s.row(3), kUntouched);
    EXPECT_EQ(s.events("Quiz Results").size(), 2u);
    EXPECT_EQ(s.events("User quiz stats").size(), 1u) << "only the name quiz's row was read and updated";
    s.leave();
    s.finish("NAME QUIZ", 100, 120);
    // The same numbers as two name quizzes in a row give: (32 + 100) / 2 = 66 and 215 / 2 = 107.
    // Had the review been folded in, the attempts would be 3 and the total time 279.
    EXPECT_EQ(s.row(2), (Statistics { 2, 215, 66, 107, 100, 95 }));
    EXPECT_EQ(s.row(1), kUntouched);
    EXPECT_EQ(s.row(3), kUntouched);
}

// A fresh row holds zeros, and its best time of 0 must not be taken for a time to beat: a first
// quiz of 40 seconds sets the best time to 40. The case of a time of 0 shows the opposite end,
// where the 0 is the quiz's own.
TEST(QuizResult, TheFirstQuizOfAKindSetsEveryColumnFromItselfAlone)
{
    struct Case {
        std::string kind;
        std::int64_t row;
        Quiz quiz;
    };
    // The cases cover all three rows. An hour stays in minutes, 3600 seconds being 60:00, for the
    // time text has no hours part.
    const std::vector<Case> cases {
        { "CHARACTER QUIZ", 1, { "a score of 0", 0, 40, "0:40", "0%", { 1, 40, 0, 40, 0, 40 } } },
        { "PRONUNCIATION QUIZ", 3, { "a time of 0", 100, 0, "0:00", "100%", { 1, 0, 100, 0, 100, 0 } } },
        { "NAME QUIZ", 2, { "an hour exactly", 27 * 100.0 / 27, 3600, "60:00", "100%", { 1, 3600, 100, 3600, 100, 3600 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quiz.what);
        ResultSession s;
        s.noRateUs();
        s.finish(c.kind, c.quiz.percent, c.quiz.seconds);
        expectShown(s, c.quiz);
        EXPECT_EQ(s.row(c.row), c.quiz.after);
    }
}

TEST(QuizResult, TheLabelsEndWhereTheValuesBeginJustRightOfTheCentre)
{
    // The shapes are the driver's default, a tablet and a desktop window of the same 4:3
    // proportions, so a place worked out for one width alone would show up here.
    for (const DriverOptions& shape : { DriverOptions {}, DriverOptions { .screenWidth = 1024, .screenHeight = 768, .model = "iPad" }, DriverOptions { .screenWidth = 800, .screenHeight = 600 } }) {
        ResultSession s(shape);
        s.noRateUs();
        s.finish("CHARACTER QUIZ", 7 * 100.0 / 22, 95);
        float centre = s.app.engine().contentSize().width / 2;
        for (const std::string line : { "time", "result" }) {
            Box label = s.app.find("quizResult/" + line + "Label")->worldBox();
            Box value = s.app.find("quizResult/" + line + "Value")->worldBox();
            // The label's right edge and the value's left edge are one and the same line; the gap
            // the learner sees comes from the space that ends the label's text.
            EXPECT_FLOAT_EQ(label.x + label.width, value.x) << line;
            EXPECT_GT(value.x, centre) << line;
            EXPECT_LT(value.x, centre + 30) << line;
        }
        EXPECT_FLOAT_EQ(s.app.find("quizResult/timeValue")->worldBox().x, s.app.find("quizResult/resultValue")->worldBox().x);
        // As drawn, the two colons end within a unit of each other.
        std::optional<Box> timeInk = s.app.inkBox("quizResult/timeLabel");
        // The boxes include that closing space, so equal boxes do not prove that the colons line
        // up. The ink box covers what is really drawn and so ends at the colon.
        std::optional<Box> resultInk = s.app.inkBox("quizResult/resultLabel");
        ASSERT_TRUE(timeInk && resultInk);
        EXPECT_NEAR(timeInk->x + timeInk->width, resultInk->x + resultInk->width, 1);
    }
}

// Top to bottom the rows keep apart from each other and from the bottom bar,
// and stay on the screen, at every shape from 4:3 to 8:3.
TEST(QuizResult, EveryRowKeepsClearOfTheNextAndOfTheBottomBarAtEveryShape)
{
    struct Shape {
        int width;
        int height;
        std::string model;
    };
    const std::vector<Shape> shapes {
        { 1136, 640, "Desktop" }, { 1024, 768, "iPad" }, { 800, 600, "Desktop" }, { 1600, 600, "Desktop" }, { 1920, 1080, "Desktop" },
    };
    // Rows from top to bottom, and the objects of a row from left to right. Both orders matter,
    // since the loop compares each object with the one before it and each row with the row before
    // it.
    const std::vector<std::vector<std::string>> rows {
        { "logo" },
        { "timeLabel", "timeValue" },
        { "resultLabel", "resultValue" },
        { "takeAgain" },
        { "viewStatistics" },
        { "shareRow/text" },
        { "shareRow/facebook", "shareRow/twitter", "shareRow/email" },
        { "threeButtons/menu", "threeButtons/practice", "threeButtons/quiz" },
    };
    constexpr float kLeastGap = 8;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + shape.model);
        ResultSession s({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        s.noRateUs();
        // Long values for both texts, 75:02 and 100%, so that the row is tested near its full
        // width.
        s.finish("CHARACTER QUIZ", 100, 4502);
        Size area = s.app.engine().contentSize();
        // -1 means that there is no row above yet. The first row is therefore not measured against
        // the top of the screen, where any gap from 0 up will do.
        float previousBottom = -1;
        std::string previous;
        for (const auto& row : rows) {
            // Start values that the first object of the row replaces: y grows downwards, so the
            // top is the smallest y and the bottom the largest y plus height. A row of unequal
            // heights is thus measured at its outermost edges.
            float top = area.height;
            float bottom = 0;
            float previousRight = -1;
            for (const std::string& name : row) {
                auto* object = s.app.find("quizResult/" + name);
                ASSERT_NE(object, nullptr) << name;
                Box b = object->worldBox();
                EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= area.width && b.y + b.height <= area.height)
                    << name << " at " << b.x << "," << b.y << " " << b.width << "x" << b.height << " in " << area.width << "x" << area.height;
                // Side by side within a row, left to right.
                EXPECT_GE(b.x, previousRight) << name;
                previousRight = b.x + b.width;
                top = std::min(top, b.y);
                bottom = std::max(bottom, b.y + b.height);
            }
            if (previousBottom >= 0) {
                // The gap runs from the lowest edge of the row above to the highest edge of this
                // one, so an overlap gives a negative number and fails too.
                EXPECT_GE(top - previousBottom, kLeastGap) << previous << " to " << row.front();
            }
            previousBottom = bottom;
            previous = row.front();
        }
        Box timeLabel = s.app.find("quizResult/timeLabel")->worldBox();
        Box resultLabel = s.app.find("quizResult/resultLabel")->worldBox();
        EXPECT_FLOAT_EQ(timeLabel.x + timeLabel.width, resultLabel.x + resultLabel.width);
        EXPECT_FLOAT_EQ(s.app.find("quizResult/timeValue")->worldBox().x, s.app.find("quizResult/resultValue")->worldBox().x);
    }
}

// However the learner leaves, the row takes each finished quiz once: a
// second update of the same quiz would count it twice.
TEST(QuizResult, EachFinishedQuizIsCountedOnceWhicheverWayTheLearnerGoesOn)
{
    ResultSession s;
    s.noRateUs();
    std::int64_t finished = 0;
    // Finishes a quiz and checks that the count has already gone up on arrival at the result
    // screen, before any button is pressed. The checks after a button then show that leaving adds
    // nothing.
    auto finishOne = [&] {
        s.finish("CHARACTER QUIZ", 50, 60);
        ++finished;
        EXPECT_EQ(s.row(1).attempts, finished);
    };

    finishOne();
    // Read before settle, while the slide is still running: a negative y places the quiz above the
    // screen, and after settle it is the current scene.
    ASSERT_TRUE(s.app.tap("quizResult/takeAgain"));
    // The same quiz comes down from the top.
    EXPECT_LT(s.app.engine().scenes().loadedScene("quizWord")->view().y(), 0);
    s.settle();
    EXPECT_EQ(s.app.scene(), "quizWord");
    EXPECT_EQ(s.row(1).attempts, finished);

    finishOne();
    ASSERT_TRUE(s.app.tap("quizResult/viewStatistics"));
    // The statistics come from the other side: a positive y, below the screen, right after the
    // tap.
    EXPECT_GT(s.app.engine().scenes().loadedScene("quizStats")->view().y(), 0);
    s.settle();
    EXPECT_EQ(s.app.scene(), "quizStats");
    EXPECT_EQ(s.app.text("quizStats/characterQuiz/quizzesTaken/value"), "2");
    s.leave("quizStats");

    for (const std::string button : { "menu", "practice", "quiz" }) {
        SCOPED_TRACE(button);
        finishOne();
        ASSERT_TRUE(s.app.tap("quizResult/threeButtons/" + button));
        s.settle();
        EXPECT_EQ(s.row(1).attempts, finished);
    }
    // Five quizzes have been finished by now, one before taking it again, one before the
    // statistics and one for each of the three buttons, so the row is 5 attempts and 300 seconds.
    EXPECT_EQ(s.row(1), (Statistics { finished, 60 * finished, 50, 60, 50, 60 }));
}

TEST(QuizResult, TheSixColumnsAreSetOneStatementEachInTheirOrder)
{
    ResultSession s;
    s.noRateUs();
    {
        // The block ends the use of this handle before the quiz is finished, and the app then
        // writes through its own.
        Database db = s.workingCopy();
        ASSERT_TRUE(db.execute("CREATE TABLE Noted (Seq INTEGER PRIMARY KEY, Col TEXT)"));
        for (const std::string column : { "Attempts", "TotalTime", "AvgResult", "AvgTime", "BestResult", "BestTime" }) {
            // The trigger fires for an update that names the column, even if the value stays the
            // same, and notes one line per row changed. A column set twice, or set in a second row
            // as well, would therefore appear as an extra entry in Noted.
            ASSERT_TRUE(db.execute("CREATE TRIGGER Note" + column + " AFTER UPDATE OF " + column
                + " ON Results BEGIN INSERT INTO Noted (Col) VALUES ('" + column + "'); END"));
        }
    }
    s.finish("PRONUNCIATION QUIZ", 80, 47);
    Database db = s.workingCopy();
    auto rows = db.query("SELECT Col FROM Noted ORDER BY Seq");
    ASSERT_TRUE(rows);
    std::vector<std::string> noted;
    for (const Record& r : *rows)
        noted.push_back(r.text("Col").value_or("?"));
    EXPECT_EQ(noted, (std::vector<std::string> { "Attempts", "TotalTime", "AvgResult", "AvgTime", "BestResult", "BestTime" }));
}

TEST(QuizResult, ItReportsTheResultAndTheRowAsItWasBeforeTheQuiz)
{
    ResultSession s;
    s.noRateUs();
    s.finish("NAME QUIZ", 7 * 100.0 / 22, 75);
    s.leave();
    s.finish("NAME QUIZ", 100, 600);

    auto results = s.events("Quiz Results");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["quiz_completion_time"], "1:15");
    // Not rounded, unlike what the screen shows.
    EXPECT_DOUBLE_EQ(results[0]["quiz_result_percentage"].get<double>(), 7 * 100.0 / 22);
    EXPECT_EQ(results[1]["quiz_completion_time"], "10:00");
    EXPECT_DOUBLE_EQ(results[1]["quiz_result_percentage"].get<double>(), 100);

    auto stats = s.events("User quiz stats");
    ASSERT_EQ(stats.size(), 2u);
    // The values are strings, and JSON equality tells "0" from 0, so a change to numbers would
    // fail here. The first event describes the row before any quiz, the second the row after the
    // first quiz alone; the 100% in 600 seconds appears in neither.
    const nlohmann::json first = { { "attempt_count", "0" }, { "total_quiz_time_consumed", "0" }, { "average_result", "0" },
        { "average_time", "0" }, { "best_result", "0" }, { "best_time", "0" } };
    const nlohmann::json second = { { "attempt_count", "1" }, { "total_quiz_time_consumed", "75" }, { "average_result", "32" },
        { "average_time", "75" }, { "best_result", "32" }, { "best_time", "75" } };
    EXPECT_EQ(stats[0]["stats"], first);
    EXPECT_EQ(stats[1]["stats"], second);
}

// Only a quiz handed over is shown and counted: a result screen reached
// without one shows dashes whatever the store holds, and a part that no quiz
// could produce is a dash. Nothing of either is counted or reported, the debug
// log has a line, and the screen still works.
TEST(QuizResult, OnlyAWholeResultHandedOverByItsQuizIsCounted)
{
    struct Handed {
        double percent;
        long long seconds;
    };
    struct Case {
        std::string what;
        std::optional<Handed> handed;
        std::string shownTime;
        std::string shownResult;
        std::string logged;
    };
    // Nothing handed over gives two dashes. Otherwise the two parts are judged apart: a bad score
    // leaves the time readable as 0:30, and a bad time leaves the score readable as 50%, but one
    // bad part is enough to keep the whole quiz out of the row.
    const std::vector<Case> cases {
        { "nothing handed over", std::nullopt, "-", "-", "no finished quiz was handed over" },
        { "a score over 100", Handed { 100.5, 30 }, "0:30", "-", "the quiz scored 100.5 %" },
        { "a negative score", Handed { -1, 30 }, "0:30", "-", "the quiz scored -1 %" },
        { "a score that is no number", Handed { std::nan(""), 30 }, "0:30", "-", "the quiz scored nan %" },
        { "a negative time", Handed { 50, -3 }, "-", "50%", "the quiz took -3 seconds" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultSession s;
        s.noRateUs();
        // What an earlier quiz left in the store, which is not this result.
        ASSERT_TRUE(s.app.context().settings.save(
            { { settingsKey::quizType, "NAME QUIZ" }, { settingsKey::currentQuizResult, 50 }, { settingsKey::currentQuizTime, 30 } }));
        log::LogCapture log;
        // Stays empty in the first case, which is how the screen is reached with no quiz behind
        // it. The scene is entered directly here, as the values must arrive unchanged.
        SceneParams params;
        if (c.handed)
            params = FinishedQuiz::of(*QuizKind::named("NAME QUIZ"), c.handed->percent, c.handed->seconds, {});
        s.app.engine().scenes().gotoScene("quizResult", { .effect = SceneEffect::SlideDown, .params = std::move(params) });
        s.settle();
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        EXPECT_EQ(s.app.text("quizResult/timeValue"), c.shownTime);
        EXPECT_EQ(s.app.text("quizResult/resultValue"), c.shownResult);
        for (std::int64_t id : { 1, 2, 3 })
            EXPECT_EQ(s.row(id), kUntouched);
        EXPECT_TRUE(s.events("User quiz stats").empty());
        s.leave();
        EXPECT_EQ(s.app.scene(), "hebrewHomeScene");
    }
}

// A row whose best time is not known (an older working copy gained the
// column after more than one quiz) shows none, and the next quiz sets it
// whatever its time; the other columns fold as ever.
TEST(QuizResult, ABestTimeNotKnownIsShownAsNoneAndTheNextQuizSetsIt)
{
    // Declared before both sessions because they share it: the second app opens the working copy
    // that the first one left, and the folder must outlast them both.
    TempFolder documents;
    {
        // An older app's working copy, played five times, without the column.
        ResultSession older({ .documents = documents.path() });
        Database db = older.workingCopy();
        ASSERT_TRUE(db.execute("UPDATE Results SET Attempts = 5, TotalTime = 230, AvgResult = 64, AvgTime = 46, BestResult = 90 WHERE Id = 1"));
        ASSERT_TRUE(db.execute("ALTER TABLE Results DROP COLUMN BestTime"));
    }
    ResultSession s({ .documents = documents.path() });
    s.noRateUs();
    ASSERT_TRUE(s.app.tap("hebrewHomeScene/menu/quiz"));
    s.settle();
    ASSERT_TRUE(s.app.tap("quizSetting/statistics"));
    s.settle();
    ASSERT_EQ(s.app.scene(), "quizStats");
    EXPECT_EQ(s.app.text("quizStats/characterQuiz/best/value"), "90%(-)");
    EXPECT_EQ(s.app.text("quizStats/characterQuiz/quizzesTaken/value"), "5");
    s.leave("quizStats");

    s.finish("CHARACTER QUIZ", 50, 75);
    // (64 * 5 + 50) / 6 = 61.7 is kept as 61, and 305 / 6 = 50.8 as 50. The best time becomes 75
    // although the score of 50 is below the best of 90, for the two bests are kept apart; the
    // statistics then show them side by side as 90%(1:15).
    EXPECT_EQ(s.row(1), (Statistics { 6, 305, 61, 50, 90, 75 }));
    auto stats = s.events("User quiz stats");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0]["stats"]["best_time"], "");
    ASSERT_TRUE(s.app.tap("quizResult/viewStatistics"));
    s.settle();
    EXPECT_EQ(s.app.text("quizStats/characterQuiz/best/value"), "90%(1:15)");
}

TEST(QuizResult, ARowThatHoldsNoNumbersIsLeftAsItIs)
{
    ResultSession s;
    s.noRateUs();
    {
        Database db = s.workingCopy();
        // SQLite keeps a text that is no number as text, whatever the column's declared type, so
        // the row really holds the word.
        ASSERT_TRUE(db.execute("UPDATE Results SET AvgTime = 'soon' WHERE Id = 2"));
    }
    log::LogCapture log;
    s.finish("NAME QUIZ", 50, 30);
    EXPECT_TRUE(log.contains("Results row 2 holds no whole number from 0 up in AvgTime")) << log.text();
    EXPECT_EQ(s.app.text("quizResult/resultValue"), "50%");
    Database db = s.workingCopy();
    auto rows = db.query("SELECT Attempts, AvgTime FROM Results WHERE Id = 2");
    ASSERT_TRUE(rows && rows->size() == 1);
    // Still 0, though this column was sound: one unreadable column stops the whole update, not
    // just its own part. The row is read by hand because the fixture's row would turn the word
    // into -1.
    EXPECT_EQ(rows->front().integer("Attempts"), 0);
    EXPECT_EQ(rows->front().text("AvgTime"), "soon");
}

}
}
