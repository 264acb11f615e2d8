#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "tests/app/QuizResultFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace quillora::testing {
namespace {

const std::array<std::string, 3> kColumns { "characterQuiz", "nameQuiz", "pronunciationQuiz" };

// A column as the learner reads it: average, best, total time, quizzes taken.
struct Column {
    std::string average;
    std::string best;
    std::string totalTime;
    std::string taken;
    bool operator==(const Column&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Column& c)
{
    return out << c.average << " | " << c.best << " | " << c.totalTime << " | " << c.taken;
}

const Column kNeverTaken { "0%(0:00)", "0%(0:00)", "00:00:00", "0" };

class StatsSession : public ResultSession {
public:
    using ResultSession::ResultSession;

    void open()
    {
        app.engine().scenes().gotoScene("quizStats", { .effect = SceneEffect::SlideUp });
        settle();
        ASSERT_EQ(app.scene(), "quizStats");
    }
    std::string value(const std::string& column, const std::string& line) { return app.text("quizStats/" + column + "/" + line + "/value"); }
    Column column(const std::string& name)
    {
        return { value(name, "average"), value(name, "best"), value(name, "totalTime"), value(name, "quizzesTaken") };
    }
    std::pair<std::string, std::string> global() { return { value("globalTotal", "totalTime"), value("globalTotal", "quizzesTaken") }; }
};

TEST(QuizStats, BeforeAnyQuizEveryFigureIsZero)
{
    StatsSession s;
    s.open();
    for (const std::string& column : kColumns)
        EXPECT_EQ(s.column(column), kNeverTaken) << column;
    EXPECT_EQ(s.global(), std::make_pair(std::string("00:00:00"), std::string("0")));
    const std::pair<std::string, std::string> labels[] = { { "average", "Average Result/Time: " }, { "best", "Best Result: " },
        { "totalTime", "Total Time: " }, { "quizzesTaken", "Quizzes Taken: " } };
    for (const auto& [line, label] : labels)
        EXPECT_EQ(s.app.text("quizStats/nameQuiz/" + line + "/label"), label);
    EXPECT_EQ(s.app.text("quizStats/globalTotal/totalTime/label"), "Total Time: ");
    EXPECT_EQ(s.app.text("quizStats/globalTotal/quizzesTaken/label"), "Quizzes Taken: ");
}

TEST(QuizStats, QuizzesOfOneKindChangeOnlyItsColumnAndTheGlobalTotal)
{
    StatsSession s;
    s.noRateUs();
    s.finish("NAME QUIZ", 7 * 100.0 / 22, 95);
    s.leave();
    s.finish("NAME QUIZ", 100, 120);
    ASSERT_TRUE(s.app.tap("quizResult/viewStatistics"));
    s.settle();
    EXPECT_EQ(s.column("nameQuiz"), (Column { "66%(1:47)", "100%(1:35)", "00:03:35", "2" }));
    EXPECT_EQ(s.column("characterQuiz"), kNeverTaken);
    EXPECT_EQ(s.column("pronunciationQuiz"), kNeverTaken);
    EXPECT_EQ(s.global(), std::make_pair(std::string("00:03:35"), std::string("2")));
}

TEST(QuizStats, TheGlobalTotalAddsUpTheThreeKinds)
{
    StatsSession s;
    s.setRow(1, { 3, 3000, 50, 1000, 80, 700 });
    s.setRow(2, { 4, 600, 70, 150, 90, 100 });
    s.setRow(3, { 5, 125, 60, 25, 100, 20 });
    s.open();
    EXPECT_EQ(s.global(), std::make_pair(std::string("01:02:05"), std::string("12")));
    EXPECT_EQ(s.column("characterQuiz"), (Column { "50%(16:40)", "80%(11:40)", "00:50:00", "3" }));
}

TEST(QuizStats, ShortAndLongTimesAtTheirBoundaries)
{
    struct Case {
        std::int64_t seconds;
        std::string shortTime; // the average time
        std::string longTime;  // the total time
    };
    const std::vector<Case> cases {
        { 0, "0:00", "00:00:00" },
        { 59, "0:59", "00:00:59" },
        { 60, "1:00", "00:01:00" },
        { 107, "1:47", "00:01:47" },
        { 3599, "59:59", "00:59:59" },
        { 3600, "60:00", "01:00:00" },
        { 100 * 3600, "6000:00", "100:00:00" },
        { 100 * 3600 + 3599, "6059:59", "100:59:59" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        StatsSession s;
        s.setRow(3, { 1, c.seconds, 40, c.seconds, 40, c.seconds });
        s.open();
        EXPECT_EQ(s.column("pronunciationQuiz"), (Column { "40%(" + c.shortTime + ")", "40%(" + c.shortTime + ")", c.longTime, "1" }));
        EXPECT_EQ(s.global().first, c.longTime);
    }
}

TEST(QuizStats, LabelsEndWhereValuesBeginDownEachColumn)
{
    for (const DriverOptions& shape : { DriverOptions {}, DriverOptions { .screenWidth = 1024, .screenHeight = 768, .model = "iPad" } }) {
        SCOPED_TRACE(shape.model);
        StatsSession s(shape);
        s.setRow(1, { 9, 360000, 100, 36000, 100, 36000 });
        s.open();
        float screenWidth = s.app.engine().contentSize().width;
        std::vector<std::pair<std::string, std::vector<std::string>>> columns;
        for (const std::string& column : kColumns)
            columns.push_back({ column, { "average", "best", "totalTime", "quizzesTaken" } });
        columns.push_back({ "globalTotal", { "totalTime", "quizzesTaken" } });
        for (const auto& [column, lines] : columns) {
            Box header = s.app.find("quizStats/" + column + "/header")->worldBox();
            float point = s.app.find("quizStats/" + column + "/" + lines.front() + "/value")->worldBox().x;
            for (const std::string& line : lines) {
                SCOPED_TRACE(column + "/" + line);
                Box label = s.app.find("quizStats/" + column + "/" + line + "/label")->worldBox();
                Box value = s.app.find("quizStats/" + column + "/" + line + "/value")->worldBox();
                EXPECT_FLOAT_EQ(label.x + label.width, point);
                EXPECT_FLOAT_EQ(value.x, point);
                // The line keeps inside its column, and the column inside the screen.
                EXPECT_GE(label.x, header.x);
                EXPECT_LE(value.x + value.width, header.x + header.width);
            }
            EXPECT_GE(header.x, 0);
            EXPECT_LE(header.x + header.width, screenWidth);
        }
    }
}

TEST(QuizStats, TheHighlightsAreStretchedIntoTheirLinesBoxes)
{
    struct Case {
        std::string line;
        std::string image;
    };
    const std::vector<Case> cases {
        { "characterQuiz/best", "Images/QuizSetting/QuizStats/bestresulbox@4x.png" },
        { "characterQuiz/quizzesTaken", "Images/QuizSetting/QuizStats/bestresulbox@4x.png" },
        { "nameQuiz/best", "Images/QuizSetting/QuizStats/bestresulbox.png" },
        { "nameQuiz/quizzesTaken", "Images/QuizSetting/QuizStats/bestresulbox@4x.png" },
        { "pronunciationQuiz/best", "Images/QuizSetting/QuizStats/bestresulbox@4x.png" },
        { "pronunciationQuiz/quizzesTaken", "Images/QuizSetting/QuizStats/bestresulbox@4x.png" },
        { "globalTotal/quizzesTaken", "Images/QuizSetting/QuizStats/quizztakenbox@4x.png" },
    };
    StatsSession s({ .screenWidth = 1024, .screenHeight = 768, .model = "iPad" });
    s.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto* box = s.app.find<Image>("quizStats/" + c.line + "/highlight");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->imagePath(), c.image);
        EXPECT_TRUE(box->isStretched());
        Box area = box->worldBox();
        Box header = s.app.find("quizStats/" + c.line.substr(0, c.line.find('/')) + "/header")->worldBox();
        Box label = s.app.find("quizStats/" + c.line + "/label")->worldBox();
        EXPECT_FLOAT_EQ(area.x, header.x);
        EXPECT_FLOAT_EQ(area.width, header.width);
        EXPECT_FLOAT_EQ(area.y + area.height / 2, label.y + label.height / 2);
        // Behind the line's texts, not over them.
        const auto& inLine = box->parent()->children();
        EXPECT_EQ(inLine.front().get(), box);
    }
    for (const std::string line : { "characterQuiz/average", "characterQuiz/totalTime", "globalTotal/totalTime" })
        EXPECT_FALSE(s.app.find<Group>("quizStats/" + line)->findDescendant("highlight")) << line;
}

TEST(QuizStats, ItOnlyReadsAndARowItCannotReadShowsDashes)
{
    StatsSession s;
    s.setRow(1, { 2, 200, 50, 100, 60, 90 });
    {
        Database db = s.workingCopy();
        ASSERT_TRUE(db.execute("UPDATE Results SET BestTime = 'never' WHERE Id = 2"));
    }
    log::LogCapture log;
    s.open();
    EXPECT_TRUE(log.contains("Results row 2 holds no whole number from 0 up in BestTime")) << log.text();
    EXPECT_EQ(s.column("characterQuiz"), (Column { "50%(1:40)", "60%(1:30)", "00:03:20", "2" }));
    EXPECT_EQ(s.column("nameQuiz"), (Column { "-", "-", "-", "-" }));
    // Leaving out a row would give a total that looks right and is not.
    EXPECT_EQ(s.global(), std::make_pair(std::string("-"), std::string("-")));
    s.leave("quizStats");
    EXPECT_EQ(s.row(1), (Statistics { 2, 200, 50, 100, 60, 90 }));
}

TEST(QuizStats, TakeThisQuizSlidesDownToFreshQuizSettings)
{
    StatsSession s;
    ASSERT_TRUE(s.app.context().settings.save(settingsKey::quizType, "NAME QUIZ"));
    s.open();
    ASSERT_TRUE(s.app.tap("quizStats/takeThisQuiz"));
    EXPECT_LT(s.app.engine().scenes().loadedScene("quizSetting")->view().y(), 0);
    s.settle();
    EXPECT_EQ(s.app.scene(), "quizSetting");
    EXPECT_EQ(s.app.setting(settingsKey::quizType), "CHARACTER QUIZ");
    EXPECT_EQ(s.app.engine().scenes().loadedSceneNames(), (std::vector<std::string> { "quizSetting", "quizStats" }));
}

}
}
