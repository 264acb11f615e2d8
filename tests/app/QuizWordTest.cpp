/*
 * Plays whole quizzes through a QuizSession and checks which cards are asked and offered, how an
 * answer is marked, what score and time are stored, and how a quiz can be quit. A test starts a
 * quiz of one kind with or without vowels and sofits, then answers by touch or key, or lets
 * answerAll run it to the end with a callback that looks at each question before it is answered.
 * An answer opens a pause of 1000 ms, and the next question or the result screen comes only when
 * that has run out. The tests therefore move the app's time on by exact amounts, and many expected
 * numbers are counts of such pauses. The score and time are read back from the settings store,
 * which a quit quiz must leave as it was.
 */
#include "tests/app/QuizFixture.h"

#include "data/StoreValue.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace quillora::testing {
namespace {

// Both ends are included. The extra ids come by value, so the set passed in stays as it was, and
// calls can be nested: ids(1, 22, ids(36, 40)) gives 22 + 5 = 27 cards.
std::set<int> ids(int first, int last, std::set<int> more = {})
{
    for (int id = first; id <= last; ++id)
        more.insert(id);
    return more;
}

// One row of the table below: the settings a quiz is started with and the card ids it must then
// keep to. The two sets differ only in the pronunciation quiz, where some cards are asked about
// but never offered.
struct Kind {
    std::string type;
    bool vowels;
    bool sofits;
    std::set<int> pool; // the cards asked about
    std::set<int> candidates; // the cards the choices come from
};

// Lets a Kind be streamed into the trace message, so a failure names the settings of the quiz that
// was running.
std::ostream& operator<<(std::ostream& out, const Kind& k)
{
    return out << k.type << (k.vowels ? " with vowels" : "") << (k.sofits ? " with sofits" : "");
}

// These sets must stand above kKinds, which copies them while the file's constants are initialised
// in the order they are written.
const std::set<int> kLetters = ids(1, 22);
const std::set<int> kLettersAndSofits = ids(1, 22, ids(36, 40));
const std::set<int> kLettersAndVowels = ids(1, 35);
const std::set<int> kAll = ids(1, 40);
const std::set<int> kPronounced = ids(1, 21);
// Of the vowel cards 23 to 35 only those with a pronunciation picture of their own stay. Left out
// are 24, 27 and 31 to 35, and also letter 22, which another card's picture answers. That makes 21
// + 6 = 27 candidates.
const std::set<int> kPronouncedWithVowels = ids(1, 21, { 23, 25, 26, 28, 29, 30 });

// All four settings of vowels and sofits for each of the three quiz types. In the pronunciation
// rows sofits widen the pool from 22 to 27 cards but leave the candidates alone, since each sofit
// is answered by a letter's picture.
const std::vector<Kind> kKinds {
    { "CHARACTER QUIZ", false, false, kLetters, kLetters },
    { "CHARACTER QUIZ", false, true, kLettersAndSofits, kLettersAndSofits },
    { "CHARACTER QUIZ", true, false, kLettersAndVowels, kLettersAndVowels },
    { "CHARACTER QUIZ", true, true, kAll, kAll },
    { "NAME QUIZ", false, false, kLetters, kLetters },
    { "NAME QUIZ", false, true, kLettersAndSofits, kLettersAndSofits },
    { "NAME QUIZ", true, false, kLettersAndVowels, kLettersAndVowels },
    { "NAME QUIZ", true, true, kAll, kAll },
    { "PRONUNCIATION QUIZ", false, false, kLetters, kPronounced },
    { "PRONUNCIATION QUIZ", false, true, kLettersAndSofits, kPronounced },
    { "PRONUNCIATION QUIZ", true, false, kLettersAndVowels, kPronouncedWithVowels },
    { "PRONUNCIATION QUIZ", true, true, kAll, kPronouncedWithVowels },
};

TEST(QuizWord, EachKindAsksEveryCardOfItsGroupsOnceWithFiveChoicesOfItsCandidatesAndOneAnswer)
{
    for (const Kind& kind : kKinds) {
        // Two seeds give two runs of each kind, so the rules are not checked against a single
        // order of cards and choices.
        for (std::uint64_t seed : { 1, 2 }) {
            SCOPED_TRACE(::testing::Message() << kind << ", seed " << seed);
            QuizSession s({ .seed = seed });
            s.start(kind.type, kind.vowels, kind.sofits);
            // A multiset keeps repeats, so its size can show a card asked twice, which a plain set
            // would hide.
            std::multiset<int> asked;
            std::set<int> rightSlots;
            // The callback runs while the question is still open, so the choices and the right
            // slot are read before the answer changes the screen.
            int answered = s.answerAll([](int) { return true; }, [&](int number) {
                int question = s.questionId();
                asked.insert(question);
                auto choices = s.choiceIds();
                // Five distinct ids out of the choices mean that no card is offered twice in one
                // question.
                std::set<int> distinct(choices.begin(), choices.end());
                EXPECT_EQ(distinct.size(), 5u) << "question " << number;
                for (int id : choices)
                    EXPECT_TRUE(kind.candidates.contains(id)) << "choice " << id << " for card " << question;
                int answer = s.answerId();
                // Exactly one choice may be the answer: 0 would leave the question without a right
                // bar.
                EXPECT_EQ(std::count(choices.begin(), choices.end(), answer), 1) << "card " << question;
                rightSlots.insert(s.rightSlot());
            });
            EXPECT_EQ(answered, static_cast<int>(kind.pool.size()));
            // Comparing the sets finds a card left out or one from outside the pool; the size
            // check that follows finds a repeat. Neither would be enough alone.
            EXPECT_EQ(std::set<int>(asked.begin(), asked.end()), kind.pool);
            EXPECT_EQ(asked.size(), kind.pool.size()) << "a card was asked twice";
            EXPECT_EQ(rightSlots.size(), 5u) << "the answer stood in every place over the quiz";
            EXPECT_EQ(s.app.scene(), "quizResult");
            EXPECT_EQ(s.app.setting(settingsKey::currentQuizResult), "100");
        }
    }
}

// Takes a table of cards and the card whose picture must answer each, and presses that bar itself
// instead of asking the fixture which slot is right. Card 22, for instance, must be marked correct
// on the picture of card 9, while card 9 answers itself.
TEST(QuizWord, InThePronunciationQuizSharedPronunciationsAreAnsweredByAnotherCardsPicture)
{
    // The card asked about, the card whose picture answers it.
    const std::map<int, int> kAnswers { { 22, 9 }, { 24, 23 }, { 27, 1 }, { 31, 23 }, { 32, 23 }, { 33, 25 }, { 34, 29 }, { 35, 30 },
        { 36, 11 }, { 37, 13 }, { 38, 14 }, { 39, 17 }, { 40, 18 }, { 1, 1 }, { 9, 9 }, { 23, 23 }, { 30, 30 } };
    QuizSession s;
    // Vowels and sofits together bring all 40 cards into the quiz, so each card of the table comes
    // up.
    s.start("PRONUNCIATION QUIZ", true, true);
    std::set<int> offered;
    std::set<int> checked;
    s.answerAll([](int) { return true; }, [&](int) {
        int question = s.questionId();
        for (int id : s.choiceIds())
            offered.insert(id);
        auto answer = kAnswers.find(question);
        // Cards outside the table are left for answerAll to answer.
        if (answer == kAnswers.end())
            return;
        checked.insert(question);
        int slot = s.slotShowing(answer->second);
        // Slot 0 means that no bar shows the picture. A failed ASSERT here leaves only this
        // callback, not the whole test.
        ASSERT_NE(slot, 0) << "card " << question << " is not answered by card " << answer->second << "'s picture";
        ASSERT_TRUE(s.app.press(QuizSession::bar(slot)));
        EXPECT_EQ(s.mark(), std::make_pair(std::string("correct"), slot)) << "card " << question;
        s.app.release(QuizSession::bar(slot));
        // Answered; the tap that follows finds the bars dead.
    });
    // Shows that the callback did not skip a listed card: without it the test would pass even if
    // none of them had been asked.
    EXPECT_EQ(checked.size(), kAnswers.size());
    for (const auto& [shared, by] : QuizCards::sharedPronunciation())
        EXPECT_FALSE(offered.contains(shared)) << "card " << shared << " was offered as a choice";
}

// The answer column keeps clear of the screen's edges at every shape a window
// or a device takes, its bars stacked with a gap and each choice within its bar.
TEST(QuizWord, TheAnswerBarsKeepAMarginFromTheScreensEdgesAtEveryShape)
{
    constexpr float kLeastMargin = 8;
    struct Shape {
        int width;
        int height;
        std::string model;
    };
    // Wide, narrow and tall areas, and one size under two models, since the layout may depend on
    // the model as well as on the shape.
    const std::vector<Shape> shapes {
        { 1136, 640, "Desktop" }, { 1024, 768, "iPad" }, { 1024, 768, "Desktop" }, { 800, 600, "Desktop" },
        { 1600, 600, "Desktop" }, { 1920, 1080, "Desktop" },
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height << " " << shape.model);
        QuizSession s({ .screenWidth = shape.width, .screenHeight = shape.height, .model = shape.model });
        s.start("NAME QUIZ", false, false);
        Size area = s.app.engine().contentSize();
        // Empty for the top bar, so the gap is checked from the second bar on, each against the
        // one just above it.
        std::optional<Box> above;
        for (int slot = 1; slot <= 5; ++slot) {
            SCOPED_TRACE("bar " + std::to_string(slot));
            Box bar = s.app.bounds(QuizSession::bar(slot));
            EXPECT_GE(bar.y, kLeastMargin);
            EXPECT_LE(bar.x + bar.width, area.width - kLeastMargin);
            EXPECT_LE(bar.y + bar.height, area.height - kLeastMargin);
            if (above) {
                EXPECT_GT(bar.y, above->y + above->height) << "the bars keep a gap";
            }
            above = bar;
            Box choice = s.app.bounds("quizWord/choice" + std::to_string(slot));
            EXPECT_TRUE(choice.x >= bar.x && choice.y >= bar.y && choice.x + choice.width <= bar.x + bar.width
                && choice.y + choice.height <= bar.y + bar.height) << "the choice stays on its bar";
        }
        // The column still stands down the right side, over most of the height.
        Box first = s.app.bounds(QuizSession::bar(1));
        Box last = s.app.bounds(QuizSession::bar(5));
        // With the margin check in the loop this holds the right edge of the first bar between 8
        // and 16 units from the edge of the area.
        EXPECT_GE(first.x + first.width, area.width - 2 * kLeastMargin);
        // The column may leave at most 4 * 8 = 32 units of the height free, its top and bottom
        // margins included.
        EXPECT_GE(last.y + last.height - first.y, area.height - 4 * kLeastMargin);
        // The mark covers the bar it is put on.
        int slot = s.wrongSlot();
        ASSERT_TRUE(s.app.press(QuizSession::bar(slot)));
        EXPECT_EQ(s.app.bounds("quizWord/mark"), s.app.bounds(QuizSession::bar(slot)));
        s.app.release(QuizSession::bar(slot));
        s.app.advance(1000);
    }
}

// Follows one wrong answer through its pause to the millisecond, then one right answer, and checks
// by the final score that the touches made in the pause were not counted.
TEST(QuizWord, AnAnswerCountsOnTouchDownOnceAndItsMarkStaysForTheWholePause)
{
    QuizSession s;
    s.start("CHARACTER QUIZ", false, false);
    int first = s.questionId();
    int wrong = s.wrongSlot();
    int right = s.rightSlot();
    // Only a press, with no release yet: the mark checked next must already be there.
    ASSERT_TRUE(s.app.press(QuizSession::bar(wrong)));
    EXPECT_EQ(s.mark(), std::make_pair(std::string("incorrect"), wrong));
    EXPECT_TRUE(s.app.isShown(QuizSession::bar(right))) << "a wrong answer reveals nothing";
    s.app.release(QuizSession::bar(wrong));
    // A second touch in the pause, on the right bar or the same one, counts for nothing.
    for (int again : { right, wrong }) {
        // A tap returns false when nothing takes it. The number keys must be as dead as the bars,
        // so both ways are tried.
        EXPECT_FALSE(s.app.tap(QuizSession::bar(again)));
        s.key(std::to_string(again));
        EXPECT_EQ(s.mark(), std::make_pair(std::string("incorrect"), wrong));
    }
    // The pause is 1000 ms long: at 999 the mark and the question still stand, and the single
    // millisecond after that brings the next question.
    s.app.advance(999);
    EXPECT_EQ(s.mark(), std::make_pair(std::string("incorrect"), wrong));
    EXPECT_EQ(s.questionId(), first);
    s.app.advance(1);
    // An empty name with slot 0 is how the fixture reports that no mark is shown.
    EXPECT_EQ(s.mark(), std::make_pair(std::string(""), 0));
    EXPECT_NE(s.questionId(), first);
    EXPECT_NE(s.questionId(), 0);

    // A right answer shows its own mark; the rest are answered wrong.
    ASSERT_TRUE(s.app.press(QuizSession::bar(s.rightSlot())));
    EXPECT_EQ(s.mark().first, "correct");
    s.app.release(QuizSession::bar(1));
    s.app.advance(1000);
    s.answerAll([](int) { return false; });
    ASSERT_EQ(s.app.scene(), "quizResult");
    // One right answer of 22 is about 4.55 percent. The fallback of -1 lies outside the range of
    // scores, so text that is not a number cannot pass.
    EXPECT_DOUBLE_EQ(numberFromText(s.app.setting(settingsKey::currentQuizResult)).value_or(-1), 100.0 / 22);
}

// The stored percentage is not rounded: 7 right of 22 must be kept as 31.818..., and every fifth
// answer right of 35 gives 7 right, which is 20.
TEST(QuizWord, TheScoreIsHeldAsARealPercentage)
{
    struct Case {
        std::string type;
        bool vowels;
        std::function<bool(int)> right;
        double percent;
    };
    const std::vector<Case> cases {
        { "CHARACTER QUIZ", false, [](int) { return true; }, 100 },
        { "CHARACTER QUIZ", false, [](int) { return false; }, 0 },
        { "NAME QUIZ", false, [](int n) { return n <= 7; }, 7 * 100.0 / 22 },
        { "PRONUNCIATION QUIZ", true, [](int n) { return n % 5 == 0; }, 7 * 100.0 / 35 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.percent));
        QuizSession s;
        s.start(c.type, c.vowels, false);
        s.answerAll(c.right);
        ASSERT_EQ(s.app.scene(), "quizResult");
        EXPECT_DOUBLE_EQ(numberFromText(s.app.setting(settingsKey::currentQuizResult)).value_or(-1), c.percent);
    }
}

// The stopwatch runs on through pauses and under the quit popup, and parts of a second are dropped
// only from the total. The 22 pauses give 22 s; 999 ms more is still 22, 1000 ms more is 23, and
// 5.5 s under the popup makes 27.5, stored as 27.
TEST(QuizWord, TheStopwatchCountsWholeSecondsFromEnteringToTheLastPausesEnd)
{
    struct Case {
        std::string what;
        Millis waitFirst; // before the first answer
        Millis popupOpen; // the quit popup held open at the third question, then cancelled
        std::int64_t seconds;
    };
    const std::vector<Case> cases {
        { "answers at once", 0, 0, 22 },
        { "999 ms before the first answer", 999, 0, 22 },
        { "a second before the first answer", 1000, 0, 23 },
        { "the quit popup held 5.5 s and cancelled", 0, 5500, 27 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuizSession s;
        s.start("CHARACTER QUIZ", false, false);
        s.answerAll([](int) { return true; }, [&](int number) {
            if (number == 1)
                s.app.advance(c.waitFirst);
            // The third question is still unanswered here, so the popup's time adds to the quiz
            // and does not overlap a pause.
            if (number == 3 && c.popupOpen) {
                ASSERT_TRUE(s.app.tap("quizWord/menu"));
                s.app.advance(c.popupOpen);
                ASSERT_TRUE(s.app.tap("quizWord/quitPopup/cancel"));
                EXPECT_FALSE(s.app.find("quizWord/quitPopup") != nullptr);
            }
        });
        ASSERT_EQ(s.app.scene(), "quizResult");
        EXPECT_EQ(s.app.context().settings.readInteger(settingsKey::currentQuizTime, 0, 1000), c.seconds);
    }
}

TEST(QuizWord, TheQuitPopupTakesEveryTouchAndItsOkIsRefusedDuringAPause)
{
    QuizSession s;
    // Values this quiz could not have scored itself: of its 27 questions 11 right give 40.7 and 12
    // give 44.4. Finding 42.5 at the end therefore proves that nothing was written.
    ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::currentQuizResult, 42.5 }, { settingsKey::currentQuizTime, 80 } }));
    s.start("NAME QUIZ", false, true);
    ASSERT_TRUE(s.app.tap(QuizSession::bar(s.rightSlot())));
    ASSERT_TRUE(s.app.tap("quizWord/menu"));
    // Settling uses 150 ms of the pause, and the 850 ms further down complete the 1000.
    s.settle();
    EXPECT_TRUE(s.app.isShown("quizWord/quitPopup"));
    EXPECT_EQ(s.app.text("quizWord/quitPopup/message"), "Are you sure you want to quit? Your quiz results will be lost.");
    // In the pause OK does nothing and the popup stays.
    EXPECT_TRUE(s.app.tap("quizWord/quitPopup/ok"));
    s.key("Return");
    EXPECT_EQ(s.app.scene(), "quizWord");
    EXPECT_TRUE(s.app.isShown("quizWord/quitPopup"));

    // The next question comes up under the popup, which covers the bars.
    s.app.advance(850);
    EXPECT_NE(s.questionId(), 0);
    // The right bar is open for answers again, but the popup lies over it, so the tap must not
    // reach it and no mark may appear.
    EXPECT_FALSE(s.app.tap(QuizSession::bar(s.rightSlot())));
    EXPECT_EQ(s.mark().first, "");
    // The same OK that did nothing in the pause now quits, as the new question is waiting for its
    // answer.
    ASSERT_TRUE(s.app.tap("quizWord/quitPopup/ok"));
    EXPECT_EQ(s.app.scene(), "hebrewHomeScene");
    EXPECT_FALSE(s.hasContent("quizWord"));
    // Nothing of the quit quiz is kept.
    EXPECT_EQ(s.app.setting(settingsKey::currentQuizResult), "42.5");
    EXPECT_EQ(s.app.setting(settingsKey::currentQuizTime), "80");
    auto started = s.events("Quiz started");
    auto cancelled = s.events("Quiz cancelled");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(cancelled.size(), 1u);
    // The cancel event must carry the same data as the start event, so the two can be matched.
    EXPECT_EQ(cancelled[0], started[0]);
    EXPECT_EQ(started[0], nlohmann::json::parse(R"({"quiz_type":"NAME QUIZ","include_sofits":"true","include_vowels":"false"})"));
}

// The quiz may end while the popup is asking about quitting it. The result then wins: the score is
// kept, no cancel is recorded and the popup goes.
TEST(QuizWord, AQuitPopupOpenWhenTheLastPauseEndsGoesWithTheQuiz)
{
    QuizSession s;
    s.start("CHARACTER QUIZ", false, false);
    s.answerAll([](int) { return true; }, [&](int number) {
        if (number < 22)
            return;
        // The popup comes up over the last pause; the quiz ends under it.
        s.app.press(QuizSession::bar(s.rightSlot()));
        s.app.release(QuizSession::bar(s.rightSlot()));
        ASSERT_TRUE(s.app.tap("quizWord/menu"));
        s.settle();
        // Settling took 150 ms, so this reaches 999 ms of the last pause, and the quiz must still
        // be on screen.
        s.app.advance(849);
        ASSERT_EQ(s.app.scene(), "quizWord");
        EXPECT_TRUE(s.app.isShown("quizWord/quitPopup"));
        s.app.advance(1);
        ASSERT_EQ(s.app.scene(), "quizResult");
        // The search covers the whole stage and not just the quiz scene, so a popup left above the
        // next scene would be found.
        EXPECT_EQ(s.app.engine().stage().findDescendant("quitPopup"), nullptr) << "the popup is still over the result screen";
    });
    ASSERT_EQ(s.app.scene(), "quizResult");
    EXPECT_EQ(s.app.setting(settingsKey::currentQuizResult), "100");
    s.settle();
    EXPECT_EQ(s.app.engine().stage().findDescendant("quitPopup"), nullptr);
    EXPECT_FALSE(s.hasContent("quizWord"));
    EXPECT_TRUE(s.events("Quiz cancelled").empty());
}

// The window closed during a quiz quits it as OK on the quit popup does, even
// in a pause, where OK is refused; a quiz that has ended is not quit.
TEST(QuizWord, ClosingTheWindowDuringTheQuizQuitsItAndKeepsNothing)
{
    struct Case {
        std::string when;
        std::function<void(QuizSession&)> before;
        bool quits;
    };
    // Each of the first `count` questions answered right, each with its pause but the last.
    auto answer = [](int count) {
        // Captures the count by value, because the returned function runs after this call has
        // ended.
        return [count](QuizSession& s) {
            for (int question = 1; question <= count; ++question) {
                ASSERT_TRUE(s.app.tap(QuizSession::bar(s.rightSlot()))) << "question " << question;
                // The last answer's pause is not waited out, so answer(1) stops inside the first
                // pause and answer(22) inside the last. answer(0) touches nothing and leaves the
                // first question open.
                if (question < count)
                    s.app.advance(1000);
            }
        };
    };
    const std::vector<Case> cases {
        { "asking the first question", answer(0), true },
        { "in the first pause", answer(1), true },
        { "asking the second question", [&](QuizSession& s) { answer(1)(s); s.app.advance(1000); }, true },
        { "with the quit popup open", [](QuizSession& s) { ASSERT_TRUE(s.app.tap("quizWord/menu")); s.settle(); }, true },
        { "in the last pause", answer(22), true },
        { "on the result", [&](QuizSession& s) { answer(22)(s); s.app.advance(1000); ASSERT_EQ(s.app.scene(), "quizResult"); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        QuizSession s;
        ASSERT_TRUE(s.app.context().settings.save({ { settingsKey::currentQuizResult, 42.5 }, { settingsKey::currentQuizTime, 80 } }));
        s.start("CHARACTER QUIZ", false, false);
        c.before(s);
        s.app.closeWindow();
        auto started = s.events("Quiz started");
        auto cancelled = s.events("Quiz cancelled");
        ASSERT_EQ(started.size(), 1u);
        // A quiz that reached its result must record no cancel, even though the window is closed
        // in the same way.
        ASSERT_EQ(cancelled.size(), c.quits ? 1u : 0u);
        if (c.quits) {
            EXPECT_EQ(cancelled[0], started[0]);
            EXPECT_EQ(s.app.setting(settingsKey::currentQuizResult), "42.5");
            EXPECT_EQ(s.app.setting(settingsKey::currentQuizTime), "80");
        }
        // The statistics count only a quiz whose result screen was built.
        auto db = s.app.context().content.openWorkingCopy();
        ASSERT_TRUE(db);
        // Row 1 holds the character quiz, the kind started in each of these cases.
        auto rows = db->query("SELECT Attempts FROM Results WHERE Id = 1");
        ASSERT_TRUE(rows && rows->size() == 1);
        EXPECT_EQ(rows->front().integer("Attempts"), c.quits ? 0 : 1);
    }
}

TEST(QuizWord, KeysAnswerWithTheBarsFromTheTopAndWorkTheQuitPopup)
{
    QuizSession s;
    s.start("CHARACTER QUIZ", true, false);
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        // Read before the key is sent, while the question is still open.
        bool right = s.rightSlot() == slot;
        s.key(std::to_string(slot));
        EXPECT_EQ(s.mark(), std::make_pair(std::string(right ? "correct" : "incorrect"), slot));
        s.app.advance(1000);
    }
    // Keys that are no bar answer nothing.
    for (const char* other : { "0", "6", "A" }) {
        s.key(other);
        EXPECT_EQ(s.mark().first, "") << other;
    }
    // Escape opens the popup; its Escape is Cancel, and the quiz goes on.
    s.key("Escape");
    EXPECT_TRUE(s.app.isShown("quizWord/quitPopup"));
    // Key 1 would answer the question if the popup let it through.
    s.key("1");
    EXPECT_EQ(s.mark().first, "") << "the popup takes the keys";
    s.key("Escape");
    EXPECT_FALSE(s.app.find("quizWord/quitPopup") != nullptr);
    // The question takes keys again once the popup is cancelled, and it is still waiting for its
    // answer.
    s.key("2");
    EXPECT_EQ(s.mark().second, 2);
    // The pause has to end before the popup's Return is tried, since OK is refused during a pause.
    s.app.advance(1000);
    // Return on the popup is OK.
    s.key("Escape");
    s.key("Return");
    EXPECT_EQ(s.app.scene(), "hebrewHomeScene");
    EXPECT_EQ(s.events("Quiz cancelled").size(), 1u);
}

TEST(QuizWord, EnteringCountsAStartBelowFour)
{
    struct Case {
        std::optional<std::string> before;
        std::string after;
    };
    // A count below four goes up by one and then stays: 3 becomes 4, while 4 and 9 are left alone.
    // A negative count or text that is no number is reset to 0 and not counted up to 1.
    const std::vector<Case> cases { { "0", "1" }, { "3", "4" }, { "4", "4" }, { "9", "9" }, { "-2", "0" }, { "many", "0" }, { std::nullopt, "0" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or("absent"));
        QuizSession s;
        // The overlay, due at four, would cover Start; switched off, the count still runs.
        ASSERT_TRUE(s.app.context().preferences.write(settingsKey::showOverlay, 1));
        if (c.before)
            ASSERT_TRUE(s.app.context().preferences.write(settingsKey::session_count, *c.before));
        else
            ASSERT_TRUE(s.app.context().preferences.write(settingsKey::session_count, ""));
        s.start("CHARACTER QUIZ", false, false);
        EXPECT_EQ(s.app.preference(settingsKey::session_count), c.after);
        // No question has been answered, so no pause stands in the way of OK.
        ASSERT_TRUE(s.app.tap("quizWord/menu"));
        ASSERT_TRUE(s.app.tap("quizWord/quitPopup/ok"));
    }
}

// Take again must keep the type and the vowels setting without going through the settings screen,
// and must count as a new quiz with its own start event and score.
TEST(QuizWord, TakeAgainAsksTheSameKindInANewOrder)
{
    QuizSession s;
    s.start("NAME QUIZ", true, false);
    std::vector<int> first;
    s.answerAll([](int) { return true; }, [&](int) { first.push_back(s.questionId()); });
    ASSERT_EQ(s.app.scene(), "quizResult");
    s.settle();
    ASSERT_TRUE(s.app.tap("quizResult/takeAgain"));
    s.settle();
    ASSERT_EQ(s.app.scene(), "quizWord");
    std::vector<int> second;
    s.answerAll([](int n) { return n > 10; }, [&](int) { second.push_back(s.questionId()); });
    EXPECT_EQ(second.size(), 35u);
    // Both runs must hold the same cards, but two shuffles of 35 cards agreeing by chance is too
    // unlikely to matter.
    EXPECT_NE(first, second);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), std::set<int>(second.begin(), second.end()));
    // The second run is right from question 11 on, so 25 of 35, and that score replaces the first
    // run's 100.
    EXPECT_DOUBLE_EQ(numberFromText(s.app.setting(settingsKey::currentQuizResult)).value_or(-1), 25 * 100.0 / 35);
    EXPECT_EQ(s.events("Quiz started").size(), 2u);
}


// A learner's whole run: a name quiz with the final forms, answered by the
// keys, its result, the statistics, take this quiz, the same quiz again, and
// the statistics agreeing with both after the app is started again.
TEST(QuizWord, AFullRunByTheKeysAgreesWithTheStatisticsAcrossARestart)
{
    // Declared outside the block so that the folder outlives the first session. The block's end
    // destroys that session before the second one opens the same documents, which stands for the
    // restart.
    TempFolder documents;
    {
        QuizSession s({ .documents = documents.path() });
        s.start("NAME QUIZ", false, true);
        auto answerByKeys = [&s](int rightOnes) {
            int asked = 0;
            // The limit of 100 ends the loop should the quiz never leave its scene; the count
            // returned then fails against the expected 27.
            while (s.app.scene() == "quizWord" && asked < 100) {
                // The count starts at 0, so 27 makes all 27 answers right (22 letters and 5
                // sofits) and 0 makes them all wrong.
                int slot = asked < rightOnes ? s.rightSlot() : s.wrongSlot();
                s.key(std::to_string(slot));
                ++asked;
                s.app.advance(1000);
            }
            s.settle();
            return asked;
        };
        ASSERT_EQ(answerByKeys(27), 27);
        ASSERT_EQ(s.app.scene(), "quizResult");
        EXPECT_EQ(s.app.text("quizResult/resultValue"), "100%");

        ASSERT_TRUE(s.app.tap("quizResult/viewStatistics"));
        s.settle();
        ASSERT_EQ(s.app.scene(), "quizStats");
        EXPECT_EQ(s.app.text("quizStats/nameQuiz/quizzesTaken/value"), "1");
        ASSERT_TRUE(s.app.tap("quizStats/takeThisQuiz"));
        s.settle();
        ASSERT_EQ(s.app.scene(), "quizSetting");
        // Take this quiz comes back to fresh settings: the same quiz is chosen again.
        ASSERT_TRUE(s.app.tap("quizSetting/typeDropdown"));
        ASSERT_TRUE(s.app.tap("quizSetting/typeList/NAME QUIZ"));
        ASSERT_TRUE(s.app.tap("quizSetting/includeSofits"));
        ASSERT_TRUE(s.app.tap("quizSetting/start"));
        s.settle();
        ASSERT_EQ(s.app.scene(), "quizWord");
        ASSERT_EQ(answerByKeys(0), 27);
        EXPECT_EQ(s.app.text("quizResult/resultValue"), "0%");
    }
    QuizSession again({ .documents = documents.path() });
    ASSERT_TRUE(again.app.tap("hebrewHomeScene/menu/quiz"));
    ASSERT_TRUE(again.app.tap("quizSetting/statistics"));
    again.settle();
    ASSERT_EQ(again.app.scene(), "quizStats");
    EXPECT_EQ(again.app.text("quizStats/nameQuiz/quizzesTaken/value"), "2");
    // The later run with 0 percent must not replace the best one. Its time is 27 pauses of one
    // second, with no waiting before the answers.
    EXPECT_EQ(again.app.text("quizStats/nameQuiz/best/value"), "100%(0:27)");
    EXPECT_EQ(again.app.text("quizStats/characterQuiz/quizzesTaken/value"), "0");
}

// While a pause runs, the pictures of the next question are decoded in advance. The test counts
// them when they are ready and again after drawing, so one decoded but not used, or drawn without
// being ready, shows up.
TEST(QuizWord, ThePausesPicturesDecodedAheadAreTheOnesTheNextQuestionDraws)
{
    QuizSession s;
    s.start("CHARACTER QUIZ", false, false);
    for (int question = 1; question <= 3; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(s.app.tap(QuizSession::bar(s.rightSlot())));
        // Waits for the decoding to finish, or the number ready would depend on how fast it ran.
        s.app.waitForPictures();
        // The question and its five choices.
        const std::size_t ready = s.app.media().worker().readyCount();
        EXPECT_EQ(ready, 6u);
        // The count of pictures handed over runs on from question to question, so only its growth
        // over this one is compared.
        const std::size_t before = s.app.media().worker().handedOver();
        s.app.advance(1000);
        ASSERT_NE(s.questionId(), 0);
        (void)s.app.snapshot();
        // Each was taken as it was drawn: the sizes and variants asked for are those drawn.
        EXPECT_EQ(s.app.media().worker().handedOver() - before, ready);
        // Nothing may be left over: a picture still waiting here was decoded for a question that
        // did not draw it.
        EXPECT_EQ(s.app.media().worker().readyCount(), 0u);
    }
}

}
}
