/*
 * Checks the quiz statistics screen: the figures it shows, how times are written, its layout at
 * several window shapes, and its way on to the quiz settings. StatsSession adds to ResultSession a
 * direct route to the screen and reads the figures back by path, so a test fills the Results rows
 * first, calls open(), then compares whole columns as text. Row 1 feeds characterQuiz, row 2
 * nameQuiz and row 3 pronunciationQuiz, and globalTotal adds up the three. Tests that run over
 * kShapes start a new session for each shape.
 */
#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "tests/app/QuizResultFixture.h"
#include "tests/app/TopBarChecks.h"

#include <gtest/gtest.h>

#include <array>

namespace quillora::testing {
namespace {

// Names as they stand in the screen's paths, in the order of the Results rows: row 1 fills the
// first, row 3 the last.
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

// The window shapes the screen is laid out for: 16:9, 4:3 on a tablet and on a
// desktop, wide and large.
const std::vector<DriverOptions> kShapes {
    { .screenWidth = 1136, .screenHeight = 640 },
    { .screenWidth = 1024, .screenHeight = 768, .model = "iPad" },
    { .screenWidth = 1024, .screenHeight = 768 },
    { .screenWidth = 800, .screenHeight = 600 },
    { .screenWidth = 1600, .screenHeight = 600 },
    { .screenWidth = 1920, .screenHeight = 1080 },
};

// The model is part of the text because two of the shapes are both 1024 x 768 and differ just in
// that.
std::string describe(const DriverOptions& shape)
{
    return std::to_string(shape.screenWidth) + " x " + std::to_string(shape.screenHeight) + " " + shape.model;
}

// A ResultSession that can go straight to the statistics. Rows set with setRow() have to be in
// place before open(), since they are read while the screen opens.
class StatsSession : public ResultSession {
public:
    using ResultSession::ResultSession;

    // Goes to the scene by name and lets the slide finish before anything is measured. A failed
    // ASSERT here ends open() but not the calling test, which then runs on.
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
    // The second argument is the result in percent, the third the time in seconds; 7 right out of
    // 22 gives 31.82.
    s.finish("NAME QUIZ", 7 * 100.0 / 22, 95);
    s.leave();
    s.finish("NAME QUIZ", 100, 120);
    ASSERT_TRUE(s.app.tap("quizResult/viewStatistics"));
    s.settle();
    // The average result is (31.82 + 100) / 2 = 65.9, shown as 66, and the average time (95 + 120)
    // / 2 = 107.5 s loses its half second to give 1:47. Best result and best time are kept apart:
    // 100% comes from the second quiz, 1:35 from the first, weaker one. The total of 215 s is
    // 00:03:35.
    EXPECT_EQ(s.column("nameQuiz"), (Column { "66%(1:47)", "100%(1:35)", "00:03:35", "2" }));
    EXPECT_EQ(s.column("characterQuiz"), kNeverTaken);
    EXPECT_EQ(s.column("pronunciationQuiz"), kNeverTaken);
    EXPECT_EQ(s.global(), std::make_pair(std::string("00:03:35"), std::string("2")));
}

TEST(QuizStats, TheGlobalTotalAddsUpTheThreeKinds)
{
    StatsSession s;
    // Fields in order: quizzes taken, total time, average result, average time, best result, best
    // time, with times in seconds.
    s.setRow(1, { 3, 3000, 50, 1000, 80, 700 });
    s.setRow(2, { 4, 600, 70, 150, 90, 100 });
    s.setRow(3, { 5, 125, 60, 25, 100, 20 });
    s.open();
    // 3000 + 600 + 125 = 3725 s, which is 01:02:05, and 3 + 4 + 5 = 12 quizzes.
    EXPECT_EQ(s.global(), std::make_pair(std::string("01:02:05"), std::string("12")));
    EXPECT_EQ(s.column("characterQuiz"), (Column { "50%(16:40)", "80%(11:40)", "00:50:00", "3" }));
}

// The short form has no hours, so its minutes run on past 59: 3600 s is 60:00 and 363599 s is
// 6059:59. The long form pads to two digits but lets the hours grow to three, as in 100:00:00.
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
        // One quiz whose total, average and best time are the same number, so a single value goes
        // through both forms. The other two rows stay at zero, and the global total therefore
        // repeats this row's time.
        s.setRow(3, { 1, c.seconds, 40, c.seconds, 40, c.seconds });
        s.open();
        EXPECT_EQ(s.column("pronunciationQuiz"), (Column { "40%(" + c.shortTime + ")", "40%(" + c.shortTime + ")", c.longTime, "1" }));
        EXPECT_EQ(s.global().first, c.longTime);
    }
}

TEST(QuizStats, LabelsEndWhereValuesBeginDownEachColumn)
{
    for (const DriverOptions& shape : kShapes) {
        SCOPED_TRACE(describe(shape));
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
            // The first line's value sets the common point, and the lines below must meet the same
            // x. For that first line the value check compares the point with itself, so there the
            // label check is the one that tells something.
            float point = s.app.find("quizStats/" + column + "/" + lines.front() + "/value")->worldBox().x;
            for (const std::string& line : lines) {
                SCOPED_TRACE(column + "/" + line);
                Box label = s.app.find("quizStats/" + column + "/" + line + "/label")->worldBox();
                Box value = s.app.find("quizStats/" + column + "/" + line + "/value")->worldBox();
                // Labels end at the point and values start from it, with no room between the
                // boxes; the label's own trailing space is what parts the texts.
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
        EXPECT_FLOAT_EQ(area.x, header.x);
        EXPECT_FLOAT_EQ(area.width, header.width);
        // Behind the line's texts, not over them.
        const auto& inLine = box->parent()->children();
        EXPECT_EQ(inLine.front().get(), box);
    }
    for (const std::string line : { "characterQuiz/average", "characterQuiz/totalTime", "globalTotal/totalTime" })
        EXPECT_FALSE(s.app.find<Group>("quizStats/" + line)->findDescendant("highlight")) << line;
}

// The box holding both boxes.
Box unite(const Box& a, const Box& b)
{
    float left = std::min(a.x, b.x);
    float top = std::min(a.y, b.y);
    // The far edges are found first and then turned back into a size: x 10 with width 20 and x 25
    // with width 30 reach to 55, which gives x 10 and width 45.
    return { left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top };
}

// What a person sees of a line's texts (their ink, not their line boxes) sits
// centred from top to bottom in the pill behind it; from side to side the
// texts keep to the column's common point (the test above).
TEST(QuizStats, EachLineSitsCentredInItsPillAtEveryShape)
{
    const std::vector<std::string> pilled { "characterQuiz/best", "characterQuiz/quizzesTaken", "nameQuiz/best", "nameQuiz/quizzesTaken",
        "pronunciationQuiz/best", "pronunciationQuiz/quizzesTaken", "globalTotal/quizzesTaken" };
    for (const DriverOptions& shape : kShapes) {
        SCOPED_TRACE(describe(shape));
        StatsSession s(shape);
        s.setRow(1, { 12, 4000, 87, 95, 100, 61 });
        s.open();
        for (const std::string& line : pilled) {
            SCOPED_TRACE(line);
            std::string path = "quizStats/" + line;
            std::optional<Box> pill = s.app.inkBox(path + "/highlight");
            std::optional<Box> label = s.app.inkBox(path + "/label");
            std::optional<Box> value = s.app.inkBox(path + "/value");
            ASSERT_TRUE(pill && label && value);
            Box texts = unite(*label, *value);
            EXPECT_NEAR(texts.centre().y, pill->centre().y, 1) << "the texts' ink spans " << texts.y << " to " << texts.y + texts.height
                                                                << ", the pill " << pill->y << " to " << pill->y + pill->height;
            // Up and down the ink may touch the pill's edge; from side to side it has to stay
            // strictly inside.
            EXPECT_GE(texts.y, pill->y);
            EXPECT_LE(texts.y + texts.height, pill->y + pill->height);
            EXPECT_GT(texts.x, pill->x);
            EXPECT_LT(texts.x + texts.width, pill->x + pill->width);
        }
    }
}

// The title stays a text in the title face at its own proportions, centred on
// a plain bar that spans the width, whatever the window's shape.
TEST(QuizStats, ItsTitleIsATextCentredOnABarAcrossTheFullWidthAtEveryShape)
{
    for (const DriverOptions& shape : kShapes) {
        SCOPED_TRACE(describe(shape));
        StatsSession s(shape);
        s.open();
        Size area = s.app.engine().contentSize();
        DisplayObject* bar = s.app.find("quizStats/topBar/bar");
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->worldBox(), (Box { 0, 0, area.width, TopBar::height(area.height) }));
        auto* title = s.app.find<Text>("quizStats/topBar/title");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), "Quiz Statistics");
        EXPECT_EQ(title->style().font, "AdobeCaslonPro-Bold.ttf");
        expectTitleFits(s.app, "quizStats/topBar", 30);
        // Drawn at the size its words take in its face: neither squeezed nor stretched.
        Size natural = s.app.engine().stage().assets().measureText(title->text(), title->style());
        Box drawn = title->worldBox();
        EXPECT_FLOAT_EQ(drawn.width, natural.width);
        EXPECT_FLOAT_EQ(drawn.height, natural.height);
        // The ways out are the take-this-quiz button and the bottom bar.
        EXPECT_EQ(s.app.find("quizStats/topBar/back"), nullptr);
    }
}

TEST(QuizStats, ItOnlyReadsAndARowItCannotReadShowsDashes)
{
    StatsSession s;
    s.setRow(1, { 2, 200, 50, 100, 60, 90 });
    {
        // The copy goes out of scope at the end of this block, before the screen reads the rows.
        Database db = s.workingCopy();
        ASSERT_TRUE(db.execute("UPDATE Results SET BestTime = 'never' WHERE Id = 2"));
    }
    // Has to start before open(), because the message is logged while the screen opens.
    log::LogCapture log;
    s.open();
    EXPECT_TRUE(log.contains("Results row 2 holds no whole number from 0 up in BestTime")) << log.text();
    EXPECT_EQ(s.column("characterQuiz"), (Column { "50%(1:40)", "60%(1:30)", "00:03:20", "2" }));
    // One bad field turns the whole column to dashes, though BestTime is the only one changed.
    EXPECT_EQ(s.column("nameQuiz"), (Column { "-", "-", "-", "-" }));
    // Leaving out a row would give a total that looks right and is not.
    EXPECT_EQ(s.global(), std::make_pair(std::string("-"), std::string("-")));
    s.leave("quizStats");
    // Row 1 still holds what was set above, so opening and leaving the screen wrote nothing to it.
    EXPECT_EQ(s.row(1), (Statistics { 2, 200, 50, 100, 60, 90 }));
}

TEST(QuizStats, TakeThisQuizSlidesDownToFreshQuizSettings)
{
    StatsSession s;
    // A stored choice other than the default, so that the reset to CHARACTER QUIZ checked below
    // can be seen.
    ASSERT_TRUE(s.app.context().settings.save(settingsKey::quizType, "NAME QUIZ"));
    s.open();
    ASSERT_TRUE(s.app.tap("quizStats/takeThisQuiz"));
    // Checked before settle(): a negative y means the settings are still above their resting
    // place, on the way down.
    EXPECT_LT(s.app.engine().scenes().loadedScene("quizSetting")->view().y(), 0);
    s.settle();
    EXPECT_EQ(s.app.scene(), "quizSetting");
    EXPECT_EQ(s.app.setting(settingsKey::quizType), "CHARACTER QUIZ");
    EXPECT_EQ(s.app.engine().scenes().loadedSceneNames(), (std::vector<std::string> { "quizSetting", "quizStats" }));
}

}
}
