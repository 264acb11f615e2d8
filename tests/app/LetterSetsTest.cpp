// The letter sets on both settings screens, driven as a learner drives them:
// a set chosen by tap or by keys builds the flash-card deck and the quiz from
// its cards alone, "My weak letters" follows the answers kept, and no set
// leaves the groups ticked in charge.

#include "data/SettingsKeys.h"
#include "practice/LetterSets.h"
#include "tests/app/QuizFixture.h"
#include "tests/driver/KeptAnswers.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;

// Each family and the card ids of its letters, in the order of its name.
struct FamilyCase {
    std::string name;
    std::vector<int> cards;
};
const std::vector<FamilyCase> kFamilies {
    { "ב כ פ", { 2, 11, 17 } },
    { "ד ר ך", { 4, 20, 36 } },
    { "ה ח ת", { 5, 8, 22 } },
    { "ו ז ן", { 6, 7, 38 } },
    { "ס ם ט", { 15, 37, 9 } },
    { "ג נ", { 3, 14 } },
    { "ע צ", { 16, 18 } },
};
constexpr const char* kWeak = "My weak letters";

// The flash cards a learner walks after choosing on the practice settings.
class Practice {
public:
    Practice() { app.skipSplash(); }

    void open()
    {
        ASSERT_TRUE(app.tap("hebrewHomeScene/menu/practice"));
        ASSERT_EQ(app.scene(), "practiceSetting");
    }
    void chooseSet(const std::string& set)
    {
        ASSERT_TRUE(app.tap("practiceSetting/letterSetDropdown"));
        ASSERT_TRUE(app.tap("practiceSetting/letterSetList/" + set));
    }
    void start()
    {
        ASSERT_TRUE(app.tap("practiceSetting/start"));
        app.advance(150);
        ASSERT_EQ(app.scene(), "practiceWord");
    }
    // The id of the card on screen, read off its face ("Images/Cards/Book/12.png").
    int card()
    {
        if (!app.isShown("practiceWord/wordDisplay"))
            return 0;
        return std::stoi(std::filesystem::path(app.imagePath("practiceWord/wordDisplay")).stem().string());
    }
    // Next until the completion popup shows: the cards on the way.
    std::vector<int> walk()
    {
        std::vector<int> ids { card() };
        for (int step = 0; step < 41 && !app.isShown("practiceWord/completionPopup"); ++step) {
            EXPECT_TRUE(app.tap("practiceWord/next"));
            if (!app.isShown("practiceWord/completionPopup"))
                ids.push_back(card());
        }
        return ids;
    }
    void key(const std::string& name) { app.engine().key(KeyEvent { name }); }

    TestApp app;
};

// The groups' cards with the final forms ticked: the letters, then the final forms.
std::vector<int> lettersAndFinalForms()
{
    std::vector<int> ids;
    for (int id = 1; id <= 22; ++id)
        ids.push_back(id);
    for (int id = 36; id <= 40; ++id)
        ids.push_back(id);
    return ids;
}

std::vector<int> sorted(std::vector<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(LetterSetsPractice, EachFamilyBuildsADeckOfExactlyItsCardsInItsOrderOrShuffled)
{
    for (const FamilyCase& family : kFamilies) {
        for (const char* sequence : { "IN ORDER", "AT RANDOM" }) {
            Practice p;
            p.open();
            p.chooseSet(family.name);
            EXPECT_EQ(p.app.text("practiceSetting/letterSetDropdown/text"), family.name);
            EXPECT_EQ(p.app.setting(settingsKey::practiceLetterSet), family.name);
            ASSERT_TRUE(p.app.tap("practiceSetting/sequenceDropdown"));
            ASSERT_TRUE(p.app.tap(std::string("practiceSetting/sequenceList/") + sequence));
            // A set takes the place of the groups: the ticked vowel signs join nothing.
            ASSERT_TRUE(p.app.tap("practiceSetting/includeVowels"));
            p.start();
            const std::vector<int> walked = p.walk();
            if (std::string(sequence) == "IN ORDER")
                EXPECT_EQ(walked, family.cards) << family.name;
            else
                EXPECT_EQ(sorted(walked), sorted(family.cards)) << family.name;
        }
    }
}

TEST(LetterSetsPractice, NoSetLeavesTheGroupsTickedAndIsWhatEveryNewVisitShows)
{
    Practice p;
    p.open();
    EXPECT_EQ(p.app.text("practiceSetting/letterSetDropdown/text"), LetterSet::noSet());
    EXPECT_EQ(p.app.setting(settingsKey::practiceLetterSet), LetterSet::noSet());
    p.chooseSet("ג נ");
    p.chooseSet(std::string(LetterSet::noSet()));
    ASSERT_TRUE(p.app.tap("practiceSetting/includeSofits"));
    p.start();
    const std::vector<int> expected = lettersAndFinalForms();
    EXPECT_EQ(p.walk(), expected);
}

TEST(LetterSetsPractice, KeysChooseTheSetThroughTheSameListAsTaps)
{
    Practice p;
    p.open();
    // The set's box is the first stop of the focus; Down opens its list on
    // "No set", Down again moves to the first family and Return picks it.
    p.key("Tab");
    p.key("Down");
    ASSERT_TRUE(p.app.isShown("practiceSetting/letterSetList"));
    p.key("Down");
    p.key("Return");
    EXPECT_FALSE(p.app.isShown("practiceSetting/letterSetList"));
    EXPECT_EQ(p.app.setting(settingsKey::practiceLetterSet), kFamilies.front().name);
    // The focus stays on the box, so Return would open the list again: Start by its button.
    p.start();
    EXPECT_EQ(p.walk(), kFamilies.front().cards);
}

TEST(LetterSetsPractice, TheWeakLettersAreTheCardsOfLowestRecallWeakestFirst)
{
    Practice p;
    const auto now = p.app.engine().wallClock().now();
    ProgressStore& progress = p.app.context().progress;
    // Cards 12 and 13 were last answered a month ago, 2 to 7 yesterday: eight
    // cards, the two older ones the least likely to be recalled.
    ASSERT_TRUE(keepQuiz(progress, "CHARACTER QUIZ", answersOf(12, 13), now - 24h * 30));
    ASSERT_TRUE(keepQuiz(progress, "NAME QUIZ", answersOf(2, 7), now - 24h));
    p.open();
    p.chooseSet(kWeak);
    p.start();
    const std::vector<int> walked = p.walk();
    ASSERT_EQ(walked.size(), 8u);
    EXPECT_EQ(sorted({ walked[0], walked[1] }), (std::vector<int> { 12, 13 }));
    EXPECT_EQ(sorted(walked), (std::vector<int> { 2, 3, 4, 5, 6, 7, 12, 13 }));
}

TEST(LetterSetsPractice, FewerThanFiveAnsweredAreFilledUpWithTheFirstLettersNeverAnswered)
{
    for (int answered : { 0, 2 }) {
        Practice p;
        if (answered) {
            ASSERT_TRUE(keepQuiz(p.app.context().progress, "CHARACTER QUIZ", { { { 1, 9 }, { 3, 3 } } }, p.app.engine().wallClock().now() - 1h));
        }
        p.open();
        p.chooseSet(kWeak);
        p.start();
        const std::vector<int> walked = p.walk();
        if (answered)
            EXPECT_EQ(sorted(walked), (std::vector<int> { 1, 2, 3, 4, 5 }));
        else
            EXPECT_EQ(walked, (std::vector<int> { 1, 2, 3, 4, 5 }));
    }
}

TEST(LetterSetsPractice, BackFromTheFlashCardsTheSetIsKeptAndFromElsewhereItIsNoSetAgain)
{
    Practice p;
    p.open();
    p.chooseSet("ע צ");
    p.start();
    ASSERT_TRUE(p.app.tap("practiceWord/practiceSettings"));
    p.app.advance(150);
    ASSERT_EQ(p.app.scene(), "practiceSetting");
    EXPECT_EQ(p.app.text("practiceSetting/letterSetDropdown/text"), "ע צ");
    ASSERT_TRUE(p.app.tap("practiceSetting/start"));
    p.app.advance(150);
    EXPECT_EQ(p.walk(), (std::vector<int> { 16, 18 }));
}

// The quiz on a set: its questions are the set's cards, once each.
void expectQuizOf(QuizSession& s, const std::vector<int>& cards, bool othersAmongChoices)
{
    std::vector<int> asked;
    while (s.app.scene() == "quizWord" && asked.size() < 45) {
        const int question = s.questionId();
        asked.push_back(question);
        const auto choices = s.choiceIds();
        std::set<int> shown(choices.begin(), choices.end());
        EXPECT_EQ(shown.size(), 5u) << "question " << question;
        EXPECT_EQ(shown.count(0), 0u) << "an empty place for question " << question;
        if (othersAmongChoices) {
            // The look-alikes stand side by side: every other card of the set is offered.
            for (int other : cards) {
                const int answer = QuizSession::expectedAnswer("CHARACTER QUIZ", other);
                EXPECT_EQ(shown.count(answer), 1u) << "card " << other << " missing beside " << question;
            }
        }
        ASSERT_TRUE(s.app.tap(QuizSession::bar(s.rightSlot())));
        s.app.advance(1000);
    }
    EXPECT_EQ(sorted(asked), sorted(cards));
}

TEST(LetterSetsQuiz, EachFamilyAsksExactlyItsCardsWithItsOtherCardsAmongTheChoices)
{
    for (const FamilyCase& family : kFamilies) {
        QuizSession s;
        s.start("CHARACTER QUIZ", true, false, family.name);
        EXPECT_EQ(s.app.setting(settingsKey::quizLetterSet), family.name);
        expectQuizOf(s, family.cards, true);
        EXPECT_EQ(s.app.scene(), "quizResult");
    }
}

TEST(LetterSetsQuiz, ThePronunciationQuizOnAFamilyAnswersAFinalFormByItsBaseLetter)
{
    QuizSession s;
    s.start("PRONUNCIATION QUIZ", false, false, "ד ר ך");
    std::vector<int> asked;
    while (s.app.scene() == "quizWord" && asked.size() < 5) {
        asked.push_back(s.questionId());
        const int slot = s.rightSlot();
        ASSERT_NE(slot, 0) << "no place shows the answer to " << asked.back();
        ASSERT_TRUE(s.app.tap(QuizSession::bar(slot)));
        s.app.advance(1000);
    }
    EXPECT_EQ(sorted(asked), (std::vector<int> { 4, 20, 36 }));
    EXPECT_EQ(s.app.setting(settingsKey::currentQuizResult), "100");
}

TEST(LetterSetsQuiz, TheWeakLettersFollowTheAnswersKept)
{
    QuizSession s;
    const auto now = s.app.engine().wallClock().now();
    ASSERT_TRUE(keepQuiz(s.app.context().progress, "NAME QUIZ", answersOf(14, 19, { { 15, 9 } }), now - 2h));
    s.start("NAME QUIZ", false, false, kWeak);
    expectQuizOf(s, { 14, 15, 16, 17, 18, 19 }, false);
}

TEST(LetterSetsQuiz, NoSetAsksTheGroupsTickedAndEveryVisitStartsFromNoSet)
{
    QuizSession s;
    s.openSettings();
    EXPECT_EQ(s.app.text("quizSetting/letterSetDropdown/text"), LetterSet::noSet());
    ASSERT_TRUE(s.app.tap("quizSetting/letterSetDropdown"));
    ASSERT_TRUE(s.app.tap("quizSetting/letterSetList/ג נ"));
    EXPECT_EQ(s.app.setting(settingsKey::quizLetterSet), "ג נ");
    ASSERT_TRUE(s.app.tap("quizSetting/back"));
    s.start("CHARACTER QUIZ", false, true);
    EXPECT_EQ(s.app.setting(settingsKey::quizLetterSet), LetterSet::noSet());
    const std::vector<int> expected = lettersAndFinalForms();
    expectQuizOf(s, expected, false);
}

TEST(LetterSetsQuiz, KeysChooseTheSetThroughTheSameListAsTaps)
{
    QuizSession s;
    s.openSettings();
    // After the quiz-type box, the set's box; Down opens its list on "No
    // set", Down moves to the first family, Return picks it.
    s.key("Tab");
    s.key("Tab");
    s.key("Down");
    ASSERT_TRUE(s.app.isShown("quizSetting/letterSetList"));
    s.key("Down");
    s.key("Return");
    EXPECT_FALSE(s.app.isShown("quizSetting/letterSetList"));
    EXPECT_EQ(s.app.text("quizSetting/letterSetDropdown/text"), kFamilies.front().name);
    EXPECT_EQ(s.app.setting(settingsKey::quizLetterSet), kFamilies.front().name);
}

}
}
