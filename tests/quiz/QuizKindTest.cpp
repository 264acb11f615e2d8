#include "quiz/QuizKind.h"
#include "tests/quiz/ShippedQuestions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quillora::testing {
namespace {

// The names are kept in the learner's store and the rows in the working copy,
// so neither may change from one version to the next; the share text names the
// kind in small letters.
TEST(QuizKind, TheKindsInTheirOrderWithTheirStoredNameResultsRowAndSharedName)
{
    struct Case {
        std::string name;
        std::int64_t row;
        std::string shared;
    };
    const Case cases[] = {
        { "CHARACTER QUIZ", 1, "character quiz" },
        { "NAME QUIZ", 2, "name quiz" },
        { "PRONUNCIATION QUIZ", 3, "pronunciation quiz" },
    };
    ASSERT_EQ(QuizKind::all().size(), std::size(cases));
    ASSERT_EQ(QuizKind::names().size(), std::size(cases));
    EXPECT_EQ(&QuizKind::first(), &QuizKind::all()[0]);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const QuizKind& kind = QuizKind::all()[i];
        EXPECT_EQ(kind.name, c.name);
        EXPECT_EQ(QuizKind::names()[i], c.name);
        EXPECT_EQ(kind.resultsRowId, c.row);
        EXPECT_EQ(kind.sharedName, c.shared);
        EXPECT_FALSE(kind.whatItAsks.empty());
        EXPECT_EQ(QuizKind::named(c.name), &kind);
    }
}

// The settings' list offers the review and the listening after the kinds;
// neither is a kind of the table, and neither has a Results row.
TEST(QuizKind, TheQuizTypesAreTheKindsThenTheReviewThenTheListening)
{
    const QuizKind& review = QuizKind::review();
    const QuizKind& listening = QuizKind::listening();
    EXPECT_EQ(review.name, "REVIEW QUIZ");
    EXPECT_EQ(review.sharedName, "review quiz");
    EXPECT_EQ(listening.name, "LISTENING QUIZ");
    EXPECT_EQ(listening.sharedName, "listening quiz");
    for (const QuizKind* kind : { &review, &listening }) {
        EXPECT_EQ(kind->resultsRowId, 0);
        EXPECT_FALSE(kind->hasResultsRow());
    }
    for (const QuizKind& kind : QuizKind::all())
        EXPECT_TRUE(kind.hasResultsRow()) << kind.name;
    EXPECT_TRUE(review.isReview());
    EXPECT_TRUE(listening.isListening());
    const struct {
        const char* name;
        const QuizKind* type;
    } cases[] = {
        { "CHARACTER QUIZ", &QuizKind::all()[0] },
        { "NAME QUIZ", &QuizKind::all()[1] },
        { "PRONUNCIATION QUIZ", &QuizKind::all()[2] },
        { "REVIEW QUIZ", &review },
        { "LISTENING QUIZ", &listening },
    };
    ASSERT_EQ(QuizKind::typeNames().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(QuizKind::typeNames()[i], cases[i].name);
        EXPECT_EQ(QuizKind::typeNamed(cases[i].name), cases[i].type);
        EXPECT_EQ(cases[i].type->isReview(), cases[i].type == &review);
        EXPECT_EQ(cases[i].type->isListening(), cases[i].type == &listening);
    }
    EXPECT_EQ(QuizKind::named("REVIEW QUIZ"), nullptr);
    EXPECT_EQ(QuizKind::named("LISTENING QUIZ"), nullptr);
    for (const char* text : { "", "review quiz", "REVIEW", "REVIEW QUIZ ", "listening quiz", "LISTENING" })
        EXPECT_EQ(QuizKind::typeNamed(text), nullptr) << '"' << text << '"';
}

TEST(QuizKind, NoOtherTextNamesAKind)
{
    for (const char* text : { "", "name quiz", "Name Quiz", "NAME QUIZ ", " NAME QUIZ", "NAME", "SPELLING QUIZ", "CHARACTER QUIZ\n" })
        EXPECT_EQ(QuizKind::named(text), nullptr) << '"' << text << '"';
}

// Each kind's statements read its own table, and every card's answer, with the
// choices it may stand among, follows from that table: a card is answered by
// the first card whose picture is its own answer picture, and only pictures
// that answer no other card are offered, so that no two choices say the same.
TEST(QuizKind, AnswersAndChoicesFollowTheShippedPictures)
{
    auto shipped = openShipped();
    ASSERT_TRUE(shipped);
    int sharedInAll = 0;
    for (const QuizKind& kind : QuizKind::all()) {
        SCOPED_TRACE(std::string(kind.name));
        auto rows = shipped->query(std::string(kind.selectQuestions) + "WHERE ID > 0");
        ASSERT_TRUE(rows);
        std::vector<ShippedQuestion> questions = shippedQuestions(*shipped, std::string(kind.name));
        ASSERT_EQ(questions.size(), 40u);
        ASSERT_EQ(rows->size(), questions.size());
        std::map<std::string, int> firstWithPicture;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const ShippedQuestion& card = questions[i];
            EXPECT_EQ((*rows)[i].text("Question"), card.question) << "card " << card.id;
            int owner = firstWithPicture.emplace(card.answer, card.id).first->second;
            EXPECT_EQ(kind.answerIdOf(card.id), owner) << "card " << card.id;
            EXPECT_EQ(kind.offersAsChoice(card.id), owner == card.id) << "card " << card.id;
            sharedInAll += owner != card.id;
        }
    }
    EXPECT_EQ(sharedInAll, 13) << "the pronunciation quiz's thirteen cards that sound like another";
}

}
}
