// The letters page as a learner sees it: answers are kept in the progress
// store of the test's documents folder before the page opens, as quizzes
// would have kept them, and the page is reached by taps from the statistics.
// Tiles are judged by the colour on screen: red below half right, amber below
// four in five, green from four in five, grey when never asked.

#include "platform/core/Text.h"
#include "practice/CardFaces.h"
#include "tests/app/QuizFixture.h"
#include "tests/driver/KeptAnswers.h"
#include "tests/driver/Places.h"
#include "ui/LineChart.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kCharacter = "CHARACTER QUIZ";
constexpr const char* kName = "NAME QUIZ";

class LettersPage : public ::testing::Test {
protected:
    explicit LettersPage(DriverOptions options = {})
        : app(options)
    {
        EXPECT_TRUE(app.context().preferences.write("privacy_policy_seen", "true"));
    }

    ProgressTime now() { return app.engine().wallClock().now(); }
    void keep(const char* kind, const std::vector<Answer>& answers, ProgressTime at)
    {
        ASSERT_TRUE(keepQuiz(app.context().progress, kind, answers, at));
    }

    // From the home screen, by taps: the quiz settings, the statistics, the page.
    void open()
    {
        app.skipSplash();
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/quiz"));
        app.advance(150);
        ASSERT_TRUE(app.tap("quizSetting/statistics"));
        app.advance(150);
        ASSERT_TRUE(app.tap("quizStats/letters"));
        app.advance(150);
        ASSERT_EQ(app.scene(), "quizLetters");
    }

    // The colour a learner sees in the tile's lower left corner, below its face.
    Color tileColour(int id)
    {
        const Box box = app.bounds("quizLetters/cards/card" + std::to_string(id) + "/colour");
        return app.snapshot().at({ box.x + 1, box.y + box.height - 1 });
    }
    std::string answers(int id) { return app.text("quizLetters/cards/card" + std::to_string(id) + "/answers"); }
    std::vector<std::string> pairs()
    {
        std::vector<std::string> lines;
        for (int n = 1; app.find("quizLetters/pairs/pair" + std::to_string(n)); ++n)
            lines.push_back(app.text("quizLetters/pairs/pair" + std::to_string(n)));
        return lines;
    }
    LineChart* chart() { return app.find<LineChart>("quizLetters/scores/chart"); }

    TestApp app;
};

// Three character quizzes of the letters: kaf for bet and resh for dalet each
// time, hey for chet once; and a name quiz that takes dalet for resh.
class LettersPageOfALearner : public LettersPage {
protected:
    void SetUp() override
    {
        keep(kCharacter, answersOf(1, 22, { { 2, 11 }, { 4, 20 } }), now() - 72h);
        keep(kCharacter, answersOf(1, 22, { { 2, 11 }, { 4, 20 }, { 8, 5 } }), now() - 48h);
        keep(kCharacter, answersOf(1, 22, { { 2, 11 }, { 4, 20 } }), now() - 24h);
        keep(kName, answersOf(1, 22, { { 20, 4 } }), now() - 24h);
        open();
    }
};

TEST_F(LettersPageOfALearner, ColoursEachCardByItsShareOfRightAnswersInTheKindOfTheTab)
{
    struct Case {
        int id;
        Color colour;
        const char* answers;
    };
    const Case character[] = {
        { 1, kAccuracyStrong, "3" },  // 3 of 3
        { 8, kAccuracyFair, "3" },    // 2 of 3
        { 2, kAccuracyWeak, "3" },    // 0 of 3
        { 4, kAccuracyWeak, "3" },    // 0 of 3
        { 20, kAccuracyStrong, "3" }, // the character quiz never missed resh
        { 23, kAccuracyUnasked, "0" }, // no vowel sign was asked
        { 40, kAccuracyUnasked, "0" },
    };
    for (const Case& c : character) {
        SCOPED_TRACE("character, card " + std::to_string(c.id));
        EXPECT_EQ(tileColour(c.id), c.colour);
        EXPECT_EQ(answers(c.id), c.answers);
    }

    app.engine().key({ "2" });
    app.present();
    const Case name[] = {
        { 20, kAccuracyWeak, "1" },
        { 4, kAccuracyStrong, "1" },
        { 8, kAccuracyStrong, "1" },
        { 23, kAccuracyUnasked, "0" },
    };
    for (const Case& c : name) {
        SCOPED_TRACE("name, card " + std::to_string(c.id));
        EXPECT_EQ(tileColour(c.id), c.colour);
        EXPECT_EQ(answers(c.id), c.answers);
    }

    ASSERT_TRUE(app.tap("quizLetters/pronunciationTab"));
    app.present();
    for (int id : { 1, 4, 20, 40 }) {
        EXPECT_EQ(tileColour(id), kAccuracyUnasked) << id;
        EXPECT_EQ(answers(id), "0") << id;
    }
}

TEST_F(LettersPageOfALearner, NamesThePairsMostOftenConfusedByTheirHebrewLetters)
{
    // Most often first; of as many times, by the card asked.
    EXPECT_EQ(pairs(), (std::vector<std::string> { "כ chosen for ב, 3 times", "ר chosen for ד, 3 times", "ה chosen for ח, once" }));
    ASSERT_TRUE(app.tap("quizLetters/nameTab"));
    EXPECT_EQ(pairs(), (std::vector<std::string> { "ד chosen for ר, once" }));
    app.engine().key({ "3" });
    EXPECT_TRUE(pairs().empty());
    EXPECT_EQ(app.text("quizLetters/pairs/none"), "No letter confused in this quiz yet.");
}

TEST_F(LettersPageOfALearner, ChartsTheScoresOfTheKindOldestAtTheLeft)
{
    // 20, 19 and 20 right of 22.
    ASSERT_NE(chart(), nullptr);
    ASSERT_EQ(chart()->pointCount(), 3u);
    const Box first = app.bounds("quizLetters/scores/chart/point1");
    const Box second = app.bounds("quizLetters/scores/chart/point2");
    const Box third = app.bounds("quizLetters/scores/chart/point3");
    EXPECT_LT(first.x, second.x);
    EXPECT_LT(second.x, third.x);
    EXPECT_GT(second.y, first.y) << "the second quiz scored lower, so stands lower";
    EXPECT_FLOAT_EQ(third.y, first.y);
    EXPECT_NE(app.find("quizLetters/scores/chart/segment2"), nullptr);
    EXPECT_EQ(app.find("quizLetters/scores/chart/segment3"), nullptr);

    app.engine().key({ "2" });
    ASSERT_NE(chart(), nullptr);
    EXPECT_EQ(chart()->pointCount(), 1u);
    app.engine().key({ "3" });
    EXPECT_EQ(chart(), nullptr);
    EXPECT_EQ(app.text("quizLetters/scores/none"), "No quiz of this kind finished yet.");
}

TEST_F(LettersPageOfALearner, KeysMoveOverTheCardsAndOpenOneAsATapDoes)
{
    // Tab puts the focus on aleph, Left moves to bet (rows run right to left),
    // Down a row to card 10.
    for (const char* key : { "Tab", "Left", "Down" })
        app.engine().key({ key });
    app.present();
    ASSERT_TRUE(app.isShown("quizLetters/cards/focusFrame"));
    const Box frame = app.bounds("quizLetters/cards/focusFrame/top");
    const Box card = app.bounds("quizLetters/cards/card10/colour");
    EXPECT_NEAR(frame.x + 2, card.x, 0.01f);
    app.engine().key({ "Return" });
    app.advance(150);
    EXPECT_EQ(app.scene(), "practiceWord");
    EXPECT_EQ(app.setting("word_id"), "10");
}

TEST_F(LettersPageOfALearner, ATappedCardOpensOnTheFlashCards)
{
    ASSERT_TRUE(app.tap("quizLetters/cards/card4/face"));
    app.advance(150);
    EXPECT_EQ(app.scene(), "practiceWord");
    EXPECT_EQ(app.setting("word_id"), "4");
}

TEST_F(LettersPageOfALearner, BackAndEscapeReturnToTheStatistics)
{
    ASSERT_TRUE(app.tap("quizLetters/topBar/back"));
    app.advance(150);
    EXPECT_EQ(app.scene(), "quizStats");
    ASSERT_TRUE(app.tap("quizStats/letters"));
    app.advance(150);
    ASSERT_EQ(app.scene(), "quizLetters");
    app.engine().key({ "Escape" });
    app.advance(150);
    EXPECT_EQ(app.scene(), "quizStats");
}

TEST_F(LettersPage, WithNoAnswersYetSaysSoAndShowsEveryCardAsNeverAsked)
{
    open();
    EXPECT_EQ(app.text("quizLetters/noAnswers"), "No answers yet. Take a quiz, and this page shows how well you know each letter.");
    EXPECT_EQ(app.find("quizLetters/pairs"), nullptr);
    EXPECT_EQ(app.find("quizLetters/scores"), nullptr);
    app.present();
    for (int id = 1; id <= 40; ++id) {
        EXPECT_EQ(tileColour(id), kAccuracyUnasked) << id;
        EXPECT_EQ(answers(id), "0") << id;
    }
}

TEST_F(LettersPage, ChartsOnlyTheLastThirtyQuizzes)
{
    // Quiz n (from 1) gets n % 11 wrong: the chart's first point is quiz 3's.
    for (int n = 1; n <= 32; ++n) {
        std::vector<Answer> answers = answersOf(1, 22);
        for (int wrong = 0; wrong < n % 11; ++wrong)
            answers[static_cast<std::size_t>(wrong)].chosen = 22;
        keep(kCharacter, answers, now() - std::chrono::hours(100 - n));
    }
    open();
    ASSERT_NE(chart(), nullptr);
    ASSERT_EQ(chart()->pointCount(), 30u);
    // Quiz 3 has 3 wrong, quiz 11 none: the eighth point after the first is the highest of them.
    const float plotTop = chart()->pointAt(0).y - (chart()->size().height - 2 * LineChart::kMargin) * 3 / 22;
    EXPECT_NEAR(chart()->pointAt(8).y, plotTop, 0.01f);
    for (std::size_t i = 1; i < 30; ++i)
        EXPECT_LT(chart()->pointAt(i - 1).x, chart()->pointAt(i).x) << i;
}

// A real character quiz answered by taps, the first three questions with a
// wrong picture: the page shows those cards red with their one answer, each
// pair once, and one point; a day on, the home screen finds them due.
TEST(LettersPageAfterARealQuiz, ShowsWhatTheAnswersGivenImply)
{
    QuizSession s;
    ASSERT_TRUE(s.app.context().preferences.write("privacy_policy_seen", "true"));
    s.start("CHARACTER QUIZ", false, false);
    struct Miss {
        int asked;
        int chosen;
    };
    std::vector<Miss> misses;
    std::vector<int> rightly;
    s.answerAll([](int number) { return number > 3; }, [&](int number) {
        if (number > 3) {
            rightly.push_back(s.questionId());
            return;
        }
        const int slot = s.wrongSlot();
        misses.push_back({ s.questionId(), s.choiceIds()[static_cast<std::size_t>(slot - 1)] });
        EXPECT_TRUE(s.app.tap(s.bar(slot)));
    });
    s.settle();
    ASSERT_EQ(s.app.scene(), "quizResult");
    ASSERT_EQ(misses.size(), 3u);
    ASSERT_TRUE(s.app.tap("quizResult/viewStatistics"));
    s.settle();
    ASSERT_TRUE(s.app.tap("quizStats/letters"));
    s.settle();
    ASSERT_EQ(s.app.scene(), "quizLetters");
    s.app.present();

    auto tile = [&](int id) {
        const Box box = s.app.bounds("quizLetters/cards/card" + std::to_string(id) + "/colour");
        return s.app.snapshot().at({ box.x + 1, box.y + box.height - 1 });
    };
    auto shipped = s.app.context().content.openShipped();
    ASSERT_TRUE(shipped);
    const auto faces = CardFaces::read(*shipped);
    ASSERT_TRUE(faces);
    std::vector<std::string> expectedPairs;
    for (const Miss& miss : misses) {
        EXPECT_EQ(tile(miss.asked), kAccuracyWeak) << miss.asked;
        EXPECT_EQ(s.app.text("quizLetters/cards/card" + std::to_string(miss.asked) + "/answers"), "1");
        expectedPairs.push_back(faces->of(miss.chosen) + " chosen for " + faces->of(miss.asked) + ", once");
    }
    for (int id : rightly)
        EXPECT_EQ(tile(id), kAccuracyStrong) << id;
    std::vector<std::string> shown;
    for (int n = 1; s.app.find("quizLetters/pairs/pair" + std::to_string(n)); ++n)
        shown.push_back(s.app.text("quizLetters/pairs/pair" + std::to_string(n)));
    // Of as many times, by the card asked.
    std::sort(expectedPairs.begin(), expectedPairs.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expectedPairs);
    auto* chart = s.app.find<LineChart>("quizLetters/scores/chart");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->pointCount(), 1u);

    // A card missed is due a day on, one answered right two days or more on.
    s.app.wallClock().shift(std::chrono::hours(25));
    s.key("Escape");
    s.settle();
    ASSERT_EQ(s.app.scene(), "quizStats");
    ASSERT_TRUE(s.app.tap("quizStats/threeButtons/menu"));
    s.settle();
    ASSERT_EQ(s.app.scene(), "hebrewHomeScene");
    EXPECT_EQ(s.app.text("hebrewHomeScene/dueNote/text"), "3 cards to review");
}

// The way here, at every shape: the statistics' letters button stands on the
// screen, clear of everything the statistics place.
class LettersButton : public ::testing::TestWithParam<WindowShape> { };

TEST_P(LettersButton, StandsClearOfTheStatisticsAtEveryShape)
{
    TestApp app(GetParam().options());
    app.skipSplash();
    app.engine().scenes().gotoScene("quizStats");
    app.advance(150);
    ASSERT_EQ(app.scene(), "quizStats");
    const Box button = app.bounds("quizStats/letters");
    const Size area = app.engine().contentSize();
    EXPECT_GE(button.x, 0);
    EXPECT_LE(button.x + button.width, area.width);
    auto apart = [](const Box& a, const Box& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    };
    for (const char* other : { "takeThisQuiz", "characterQuiz/header", "characterQuiz/quizzesTaken/highlight", "globalTotal/header",
             "globalTotal/quizzesTaken/highlight", "threeButtons/menu" })
        EXPECT_TRUE(apart(button, app.bounds(std::string("quizStats/") + other))) << other;
}

INSTANTIATE_TEST_SUITE_P(EveryShape, LettersButton, ::testing::ValuesIn(everyShape()),
    [](const ::testing::TestParamInfo<WindowShape>& shape) { return shape.param.testName(); });

}
}
