// The letters missed in a quiz, as its result screen shows them: a real quiz is
// answered by taps, rightly or wrongly as each case chooses, and what the
// learner then sees and can open is checked.

#include "platform/core/Group.h"
#include "platform/core/ImageButton.h"
#include "tests/app/QuizFixture.h"
#include "tests/driver/Places.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

struct Quiz {
    std::string type = "CHARACTER QUIZ";
    bool vowels = false;
    bool sofits = false;
};

// Takes the quiz, answering the questions numbered in `wrong` wrongly and the
// others rightly, until its result is in place; gives the cards asked by the
// questions answered wrongly, in order. With `twice`, each wrong answer is
// followed by a tap on yet another wrong bar, which the pause makes dead.
std::vector<int> takeQuiz(QuizSession& s, const Quiz& quiz, const std::set<int>& wrong, bool twice = false)
{
    std::vector<int> missed;
    s.start(quiz.type, quiz.vowels, quiz.sofits);
    s.answerAll([&](int number) { return !wrong.contains(number); }, [&](int number) {
        if (!wrong.contains(number))
            return;
        missed.push_back(s.questionId());
        if (!twice)
            return;
        // The two bars after the right one, round from the last to the first.
        int first = s.rightSlot() % 5 + 1;
        EXPECT_TRUE(s.app.tap(QuizSession::bar(first)));
        // The bars are dead: the touch reaches none of them.
        EXPECT_FALSE(s.app.tap(QuizSession::bar(first % 5 + 1)));
        EXPECT_EQ(s.mark(), std::make_pair(std::string("incorrect"), first));
    });
    s.settle();
    EXPECT_EQ(s.app.scene(), "quizResult");
    return missed;
}

// The cards whose faces a group shows, in the order it holds them; each face
// is named after its card and shows the card's letter tile.
std::vector<int> facesIn(TestApp& app, const std::string& path)
{
    std::vector<int> ids;
    auto* group = app.find<Group>(path);
    if (!group)
        return ids;
    for (const auto& child : group->children()) {
        auto* face = dynamic_cast<ImageButton*>(child.get());
        const std::string& name = child->name();
        if (!face || name.rfind("card", 0) != 0)
            continue;
        int id = std::stoi(name.substr(4));
        EXPECT_EQ(face->shownImagePath(), "Words/" + std::to_string(id) + ".png") << name;
        EXPECT_TRUE(face->isShown()) << name;
        ids.push_back(id);
    }
    return ids;
}

bool crosses(const Box& a, const Box& b)
{
    constexpr float kTolerance = 0.5f;
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kTolerance &&
        std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kTolerance;
}

TEST(MissedLetters, TheResultShowsExactlyTheCardsMissedInTheOrderMissed)
{
    struct Case {
        Quiz quiz;
        std::set<int> wrong;
        bool twice;
    };
    const Case cases[] = {
        { {}, { 2, 5, 9 }, false },
        // The first question and the last.
        { { "NAME QUIZ", false, true }, { 1, 27 }, false },
        // A card answered by another card's picture is shown as the card asked;
        // a second tap in the pause adds nothing.
        { { "PRONUNCIATION QUIZ", true, true }, { 3, 4, 11, 12, 13, 40 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quiz.type);
        QuizSession s;
        std::vector<int> missed = takeQuiz(s, c.quiz, c.wrong, c.twice);
        ASSERT_EQ(missed.size(), c.wrong.size());
        EXPECT_TRUE(s.app.isShown("quizResult/missed/caption"));
        EXPECT_EQ(facesIn(s.app, "quizResult/missed"), missed);
        EXPECT_EQ(std::set<int>(missed.begin(), missed.end()).size(), missed.size()) << "a card was asked twice";
        // In a row, left to right in the order missed.
        std::vector<Box> boxes;
        for (int id : missed)
            boxes.push_back(s.app.bounds("quizResult/missed/card" + std::to_string(id)));
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].y, boxes[0].y);
            EXPECT_GT(boxes[i].x, boxes[i - 1].x + boxes[i - 1].width);
        }
        EXPECT_FALSE(s.app.find("quizResult/reviewMistakes"));
    }
}

TEST(MissedLetters, AQuizWithoutMissesShowsNothing)
{
    QuizSession s;
    EXPECT_TRUE(takeQuiz(s, {}, {}).empty());
    EXPECT_EQ(s.app.setting(settingsKey::currentQuizResult), "100");
    EXPECT_FALSE(s.app.find("quizResult/missed"));
    EXPECT_FALSE(s.app.find("quizResult/reviewMistakes"));
}

// Where the row of faces would not fit beside the buttons, the button stands
// there instead; it opens the faces on a popup, in the order missed.
TEST(MissedLetters, MoreThanARowHoldsGoBehindAButtonThatOpensThemAsAGrid)
{
    struct Case {
        int width;
        int height;
        int misses;
        bool button;
    };
    const Case cases[] = {
        { 800, 600, 4, false },
        { 800, 600, 5, true },
        { 1136, 640, 6, false },
        { 1136, 640, 7, true },
        { 800, 600, 22, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.misses) + " missed");
        QuizSession s({ .screenWidth = c.width, .screenHeight = c.height });
        std::set<int> wrong;
        for (int number = 1; number <= c.misses; ++number)
            wrong.insert(number);
        std::vector<int> missed = takeQuiz(s, {}, wrong);
        EXPECT_EQ(s.app.isShown("quizResult/reviewMistakes"), c.button);
        EXPECT_EQ(s.app.isShown("quizResult/missed"), !c.button);
        if (!c.button) {
            EXPECT_EQ(facesIn(s.app, "quizResult/missed"), missed);
            continue;
        }
        EXPECT_FALSE(s.app.isShown("quizResult/mistakesPopup"));
        ASSERT_TRUE(s.app.tap("quizResult/reviewMistakes"));
        s.settle();
        ASSERT_TRUE(s.app.isShown("quizResult/mistakesPopup"));
        EXPECT_EQ(facesIn(s.app, "quizResult/mistakesPopup/popup"), missed);
        // Ten to a row, in reading order, all on the panel.
        Box panel = s.app.bounds("quizResult/mistakesPopup/popup/panel");
        for (std::size_t i = 0; i < missed.size(); ++i) {
            Box face = s.app.bounds("quizResult/mistakesPopup/popup/card" + std::to_string(missed[i]));
            EXPECT_TRUE(face.x >= panel.x && face.y >= panel.y && face.x + face.width <= panel.x + panel.width &&
                face.y + face.height <= panel.y + panel.height) << "card " << missed[i];
            if (i % 10 == 0)
                continue;
            Box before = s.app.bounds("quizResult/mistakesPopup/popup/card" + std::to_string(missed[i - 1]));
            EXPECT_EQ(face.y, before.y);
            EXPECT_GT(face.x, before.x + before.width);
        }
        // OK closes it, and the screen is as it was.
        ASSERT_TRUE(s.app.tap("quizResult/mistakesPopup/popup/ok"));
        EXPECT_FALSE(s.app.isShown("quizResult/mistakesPopup"));
        EXPECT_TRUE(s.app.isShown("quizResult/reviewMistakes"));
    }
}

// A letter missed opens its flash card as a letter of the alphabet does: all 40
// cards from that one, in book script, without the practice settings. The
// result is gone: the card's menu leads home, and the next quiz's result is
// built afresh.
TEST(MissedLetters, ALetterMissedOpensItsFlashCardByTapOrByKeys)
{
    struct Case {
        const char* how;
        int width;
        int height;
        int misses;
        // Opens the `n`th letter missed, from 0.
        std::function<void(QuizSession&, const std::vector<int>&)> open;
        std::size_t opened;
    };
    const Case cases[] = {
        { "a tap on a face", 1136, 640, 3, [](QuizSession& s, const std::vector<int>& missed) {
             EXPECT_TRUE(s.app.tap("quizResult/missed/card" + std::to_string(missed[1])));
         }, 1 },
        // Tab passes the two buttons and the share row's three, then the faces.
        { "Tab and Return", 1136, 640, 3, [](QuizSession& s, const std::vector<int>&) {
             for (int tab = 0; tab < 7; ++tab)
                 s.key("Tab");
             s.key("Return");
         }, 1 },
        { "a tap on the popup", 800, 600, 8, [](QuizSession& s, const std::vector<int>& missed) {
             EXPECT_TRUE(s.app.tap("quizResult/reviewMistakes"));
             s.settle();
             EXPECT_TRUE(s.app.tap("quizResult/mistakesPopup/popup/card" + std::to_string(missed[7])));
         }, 7 },
        { "the keys on the popup", 800, 600, 8, [](QuizSession& s, const std::vector<int>&) {
             for (int tab = 0; tab < 6; ++tab)
                 s.key("Tab");
             s.key("Return");
             s.settle();
             s.key("Tab");
             s.key("Tab");
             s.key("Tab");
             s.key("Return");
         }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QuizSession s({ .screenWidth = c.width, .screenHeight = c.height });
        std::set<int> wrong;
        for (int number = 1; number <= c.misses; ++number)
            wrong.insert(number * 2);
        std::vector<int> missed = takeQuiz(s, {}, wrong);
        ASSERT_EQ(missed.size(), static_cast<std::size_t>(c.misses));
        ASSERT_TRUE(s.app.context().settings.save(settingsKey::scriptType, "CURSIVE"));
        c.open(s, missed);
        s.settle();
        ASSERT_EQ(s.app.scene(), "practiceWord");
        const int id = missed[c.opened];
        EXPECT_EQ(s.app.setting(settingsKey::word_id), std::to_string(id));
        auto db = s.app.context().content.openWorkingCopy();
        ASSERT_TRUE(db);
        auto rows = db->query("SELECT Book FROM Cards WHERE Id = ?", { static_cast<std::int64_t>(id) });
        ASSERT_TRUE(rows && rows->size() == 1);
        EXPECT_EQ(s.app.imagePath("practiceWord/wordDisplay"), rows->front().text("Book").value_or("?"));
        EXPECT_FALSE(s.app.isShown("practiceWord/practiceSettings"));
        EXPECT_TRUE(s.app.isShown("practiceWord/fullAlphabet"));
        EXPECT_FALSE(s.hasContent("quizResult"));
        // The whole deck from that card: the next card is the one after it.
        if (id < 40) {
            ASSERT_TRUE(s.app.tap("practiceWord/next"));
            auto next = db->query("SELECT Book FROM Cards WHERE Id = ?", { static_cast<std::int64_t>(id + 1) });
            ASSERT_TRUE(next && next->size() == 1);
            EXPECT_EQ(s.app.imagePath("practiceWord/wordDisplay"), next->front().text("Book").value_or("?"));
        }
        ASSERT_TRUE(s.app.tap("practiceWord/menu"));
        s.settle();
        EXPECT_EQ(s.app.scene(), "hebrewHomeScene");
        // The statistics counted the quiz once.
        auto attempts = db->query("SELECT Attempts FROM Results WHERE Id = 1");
        ASSERT_TRUE(attempts && attempts->size() == 1);
        EXPECT_EQ(attempts->front().integer("Attempts"), 1);
    }
}

// At every shape, the row (or the button) lies on screen and clear of every
// object of the screen's own, which stand where they stand without it.
TEST(MissedLetters, TheLettersMissedKeepClearOfTheScreensObjectsAtEveryShape)
{
    const std::vector<std::string> kOwn { "logo", "timeLabel", "timeValue", "resultLabel", "resultValue", "takeAgain", "viewStatistics",
        "shareRow/text", "shareRow/facebook", "shareRow/twitter", "shareRow/email", "threeButtons/menu", "threeButtons/practice",
        "threeButtons/quiz" };
    // Where the labels and buttons stand on a result with nothing missed.
    const std::vector<std::string> kFixed { "logo", "timeLabel", "resultLabel", "takeAgain", "viewStatistics", "shareRow/text",
        "shareRow/facebook", "shareRow/twitter", "shareRow/email", "threeButtons/menu", "threeButtons/practice", "threeButtons/quiz" };
    for (const WindowShape& shape : everyShape()) {
        std::map<std::string, Box> plain;
        {
            QuizSession s(shape.options());
            takeQuiz(s, {}, {});
            for (const std::string& name : kFixed)
                plain[name] = s.app.bounds("quizResult/" + name);
        }
        for (int misses : { 4, 12 }) {
            SCOPED_TRACE(std::string(shape.tag) + ", " + std::to_string(misses) + " missed");
            QuizSession s(shape.options());
            std::set<int> wrong;
            for (int number = 1; number <= misses; ++number)
                wrong.insert(number + 5);
            std::vector<int> missed = takeQuiz(s, {}, wrong);
            std::vector<std::string> added;
            if (misses == 4) {
                added.push_back("missed/caption");
                for (int id : missed)
                    added.push_back("missed/card" + std::to_string(id));
            } else {
                added.push_back("reviewMistakes");
            }
            const Size area = s.app.engine().contentSize();
            for (const std::string& name : added) {
                ASSERT_TRUE(s.app.isShown("quizResult/" + name)) << name;
                Box box = s.app.bounds("quizResult/" + name);
                EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= area.width && box.y + box.height <= area.height)
                    << name << " leaves the screen";
                for (const std::string& own : kOwn)
                    EXPECT_FALSE(crosses(box, s.app.bounds("quizResult/" + own))) << name << " crosses " << own;
            }
            for (const std::string& name : kFixed)
                EXPECT_EQ(s.app.bounds("quizResult/" + name), plain[name]) << name << " moved";
        }
    }
}

}
}
