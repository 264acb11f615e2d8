#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "quiz/QuizKind.h"
#include "quiz/QuizRun.h"
#include "quiz/ReviewPlan.h"
#include "tests/quiz/ShippedQuestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

// The ids of every question still to come, from the one asked, each answered
// as `place` says; the run is over after it.
std::vector<int> answerAll(QuizRun& run, const std::function<int(const QuizRun&, int number)>& place)
{
    std::vector<int> asked;
    do {
        asked.push_back(run.question()->id);
        EXPECT_TRUE(run.answer(place(run, static_cast<int>(asked.size()))).has_value());
    } while (run.next() && asked.size() < 100);
    return asked;
}

// The place that shows this picture; 0 when none does, -1 when several do.
int placeShowing(const QuizRun& run, const std::string& picture)
{
    int found = 0;
    for (int place = 1; place <= QuizRun::choiceCount; ++place) {
        const auto& choice = run.choices()[static_cast<std::size_t>(place - 1)];
        if (choice && choice->picture == picture)
            found = found ? -1 : place;
    }
    return found;
}

struct Groups {
    bool vowels;
    bool sofits;
};

// Every kind with every choice of groups, on two seeds: each card of the chosen
// groups is asked once, by its own question picture; the five places show five
// cards' own pictures, and exactly one of them is the picture the question's
// row names as its answer, the only place that answers right. A card's picture
// is offered only when it is the first card with that picture, so that no two
// places show the same.
TEST(QuizRun, EachKindAsksEveryCardOfItsGroupsOnceWithFiveChoicesAndOneAnswer)
{
    auto shipped = openShipped();
    ASSERT_TRUE(shipped);
    const Groups groups[] = { { false, false }, { false, true }, { true, false }, { true, true } };
    for (const QuizKind& kind : QuizKind::all()) {
        std::map<int, ShippedQuestion> table;
        std::map<std::string, int> owners; // the first card with each answer picture
        for (const ShippedQuestion& row : shippedQuestions(*shipped, std::string(kind.name))) {
            table[row.id] = row;
            owners.emplace(row.answer, row.id);
        }
        for (const Groups& chosen : groups) {
            std::set<int> pool;
            for (const auto& [id, row] : table) {
                if (id <= 22 || (chosen.vowels && id <= 35) || (chosen.sofits && id > 35))
                    pool.insert(id);
            }
            std::set<int> candidates;
            for (int id : pool) {
                if (owners.at(table.at(id).answer) == id)
                    candidates.insert(id);
            }
            for (std::uint64_t seed : { 1, 2 }) {
                SCOPED_TRACE(std::string(kind.name) + (chosen.vowels ? " with vowels" : "") + (chosen.sofits ? " with sofits" : "")
                    + ", seed " + std::to_string(seed));
                Random random(seed);
                QuizRun run = QuizRun::load(&*shipped, kind, chosen.vowels, chosen.sofits, random);
                ASSERT_EQ(run.questionCount(), static_cast<int>(pool.size()));
                std::set<int> rightPlaces;
                std::vector<int> asked = answerAll(run, [&](const QuizRun& r, int number) {
                    const ShippedQuestion& row = table.at(r.question()->id);
                    EXPECT_EQ(r.question()->question, row.question);
                    std::set<int> shown;
                    for (const auto& choice : r.choices()) {
                        EXPECT_TRUE(choice.has_value()) << "question " << number;
                        if (!choice)
                            continue;
                        shown.insert(choice->id);
                        EXPECT_TRUE(candidates.contains(choice->id)) << "choice " << choice->id << " for card " << row.id;
                        if (candidates.contains(choice->id)) {
                            EXPECT_EQ(choice->picture, table.at(choice->id).answer) << "choice " << choice->id;
                        }
                    }
                    EXPECT_EQ(shown.size(), 5u) << "question " << number;
                    int right = placeShowing(r, row.answer);
                    EXPECT_GE(right, 1) << "card " << row.id << ": its answer picture is shown once";
                    rightPlaces.insert(right);
                    return right;
                });
                EXPECT_EQ(std::set<int>(asked.begin(), asked.end()), pool);
                EXPECT_EQ(asked.size(), pool.size()) << "a card was asked twice";
                EXPECT_EQ(rightPlaces, (std::set<int> { 1, 2, 3, 4, 5 })) << "the answer stood in every place over the quiz";
                EXPECT_EQ(run.score(), static_cast<int>(pool.size()));
                EXPECT_DOUBLE_EQ(run.percentage(), 100);
                EXPECT_EQ(run.question(), nullptr);
            }
        }
    }
}

// The screen's seeded tests and pictures rely on a run drawing only from the
// source it is given.
TEST(QuizRun, TheSameSeedAsksTheSameQuizAndAnotherSeedAnOrderOfItsOwn)
{
    auto shipped = openShipped();
    ASSERT_TRUE(shipped);
    auto record = [&](std::uint64_t seed) {
        Random random(seed);
        QuizRun run = QuizRun::load(&*shipped, *QuizKind::named("NAME QUIZ"), true, false, random);
        std::vector<int> seen;
        do {
            seen.push_back(run.question()->id);
            for (const auto& choice : run.choices())
                seen.push_back(choice ? choice->id : 0);
        } while (run.next());
        return seen;
    };
    EXPECT_EQ(record(7), record(7));
    EXPECT_NE(record(7), record(8));
}

TEST(QuizRun, AQuestionDrawnAheadIsTheOneNextAsksWithTheSameChoices)
{
    auto shipped = openShipped();
    ASSERT_TRUE(shipped);
    // Every question's id, answer place and choices; drawn ahead of each step
    // or not, the same seed asks the same.
    auto record = [&](const QuizKind& kind, bool ahead) {
        Random random(11);
        QuizRun run = QuizRun::load(&*shipped, kind, true, true, random);
        std::vector<int> seen;
        for (;;) {
            seen.push_back(run.question()->id);
            seen.push_back(run.rightPlace());
            for (const auto& choice : run.choices())
                seen.push_back(choice ? choice->id : 0);
            (void)run.answer(1);
            const QuizRun::Upcoming* upcoming = ahead ? run.drawAhead() : nullptr;
            std::vector<int> drawn;
            if (upcoming) {
                drawn.push_back(upcoming->question->id);
                drawn.push_back(upcoming->rightPlace);
                for (const auto& choice : upcoming->choices)
                    drawn.push_back(choice ? choice->id : 0);
                // The question on screen keeps its own choices until the step.
                EXPECT_EQ(run.choices()[0]->id, seen[seen.size() - 5]);
            }
            if (!run.next()) {
                EXPECT_FALSE(upcoming);
                break;
            }
            if (upcoming) {
                std::vector<int> shown { run.question()->id, run.rightPlace() };
                for (const auto& choice : run.choices())
                    shown.push_back(choice ? choice->id : 0);
                EXPECT_EQ(shown, drawn);
            }
        }
        return seen;
    };
    for (const char* kind : { "CHARACTER QUIZ", "PRONUNCIATION QUIZ" }) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(record(*QuizKind::named(kind), true), record(*QuizKind::named(kind), false));
    }
}

// An answer counts once, as the finger comes down: a second one for the same
// question, or one at no place, is refused and changes nothing.
TEST(QuizRun, EachQuestionTakesOneAnswerAndTheScoreIsARealPercentage)
{
    auto shipped = openShipped();
    ASSERT_TRUE(shipped);
    struct Case {
        std::string kind;
        bool vowels;
        std::function<bool(int)> right;
        int score;
        double percent;
    };
    const Case cases[] = {
        { "CHARACTER QUIZ", false, [](int) { return true; }, 22, 100 },
        { "CHARACTER QUIZ", false, [](int) { return false; }, 0, 0 },
        { "NAME QUIZ", false, [](int n) { return n <= 7; }, 7, 7 * 100.0 / 22 },
        { "PRONUNCIATION QUIZ", true, [](int n) { return n % 5 == 0; }, 7, 7 * 100.0 / 35 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + std::to_string(c.percent));
        const QuizKind& kind = *QuizKind::named(c.kind);
        std::map<int, std::string> answers;
        for (const ShippedQuestion& row : shippedQuestions(*shipped, c.kind))
            answers[row.id] = row.answer;
        Random random(3);
        QuizRun run = QuizRun::load(&*shipped, kind, c.vowels, false, random);
        run.start();
        int number = 0;
        std::vector<int> missed;
        do {
            ++number;
            if (!c.right(number))
                missed.push_back(run.question()->id);
            int right = placeShowing(run, answers.at(run.question()->id));
            ASSERT_GE(right, 1);
            int place = c.right(number) ? right : right % QuizRun::choiceCount + 1;
            EXPECT_EQ(run.answer(0), std::nullopt);
            EXPECT_EQ(run.answer(QuizRun::choiceCount + 1), std::nullopt);
            int before = run.score();
            EXPECT_EQ(run.answer(place), c.right(number));
            EXPECT_EQ(run.score(), before + (c.right(number) ? 1 : 0));
            EXPECT_EQ(run.answer(right), std::nullopt) << "question " << number << " was answered twice";
            EXPECT_EQ(run.score(), before + (c.right(number) ? 1 : 0));
        } while (run.next());
        EXPECT_EQ(number, run.questionCount());
        EXPECT_EQ(run.score(), c.score);
        EXPECT_DOUBLE_EQ(run.percentage(), c.percent);
        // The cards asked, in the order missed; the refused second answers add none.
        EXPECT_EQ(run.missed().ids(), missed);
        // Over, it asks and takes nothing more.
        EXPECT_EQ(run.question(), nullptr);
        EXPECT_FALSE(run.next());
        EXPECT_EQ(run.answer(1), std::nullopt);
    }
}

TEST(QuizRun, TheStopwatchCountsWholeSecondsFromTheStart)
{
    auto shipped = openShipped();
    ASSERT_TRUE(shipped);
    const QuizKind& kind = QuizKind::first();
    std::map<int, std::string> answers;
    for (const ShippedQuestion& row : shippedQuestions(*shipped, std::string(kind.name)))
        answers[row.id] = row.answer;
    Random random(1);
    QuizRun run = QuizRun::load(&*shipped, kind, false, false, random);
    for (int i = 0; i < 4; ++i)
        run.countSecond();
    ASSERT_EQ(run.answer(placeShowing(run, answers.at(run.question()->id))), true);
    ASSERT_TRUE(run.next());
    int right = placeShowing(run, answers.at(run.question()->id));
    ASSERT_EQ(run.answer(right % QuizRun::choiceCount + 1), false);
    EXPECT_EQ(run.seconds(), 4);
    EXPECT_EQ(run.score(), 1);
    EXPECT_EQ(run.missed().size(), 1u);
    // The quiz begins as its screen comes into place: what came before counts for nothing.
    run.start();
    EXPECT_EQ(run.seconds(), 0);
    EXPECT_EQ(run.score(), 0);
    EXPECT_TRUE(run.missed().empty());
    run.countSecond();
    EXPECT_EQ(run.seconds(), 1);
}

// A file with few rows, or rows that cannot serve, still gives a quiz of what
// it has, with a line in the debug log for each thing it had to do without.
TEST(QuizRun, AFileWithFewOrBrokenRowsAsksWhatItHas)
{
    struct Row {
        std::int64_t id;
        SqlValue question;
        std::string answer;
    };
    // A row of card n: its question and its own answer picture.
    auto card = [](std::int64_t id) { return Row { id, "q" + std::to_string(id), "a" + std::to_string(id) }; };
    struct Case {
        std::string what;
        std::string kind;
        std::string table;
        std::vector<Row> rows;
        std::vector<int> asked; // the ids, in any order
        int shown; // places that show a choice
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases {
        { "three letters", "CHARACTER QUIZ", "Character", { card(1), card(2), card(3) }, { 1, 2, 3 }, 3,
            { "quizWord: only 3 choices to draw from" } },
        { "a row without its question", "NAME QUIZ", "NAME", { card(1), { 2, {}, "a2" }, card(4), card(5), card(6), card(7), card(8) },
            { 1, 4, 5, 6, 7, 8 }, 5, { "quizWord: a row of SELECT * FROM NAME lacks its Id, Question or Answer; it is left out" } },
        { "a card whose answering card is missing", "PRONUNCIATION QUIZ", "PRONUNCIATION", { { 22, "q22", "a9" } }, { 22 }, 1,
            { "quizWord: only 0 choices to draw from", "quizWord: no row for answer 9; the question's own answer picture is shown" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto db = Database::openInMemory();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute("CREATE TABLE " + c.table + " (Id INTEGER, Question TEXT, Answer TEXT)"));
        std::map<int, std::string> answers;
        for (const Row& row : c.rows) {
            ASSERT_TRUE(db->execute("INSERT INTO " + c.table + " VALUES (?, ?, ?)", { row.id, row.question, row.answer }));
            answers[static_cast<int>(row.id)] = row.answer;
        }
        log::LogCapture log;
        Random random(5);
        QuizRun run = QuizRun::load(&*db, *QuizKind::named(c.kind), true, true, random);
        std::vector<int> asked = answerAll(run, [&](const QuizRun& r, int) {
            int shown = static_cast<int>(std::count_if(r.choices().begin(), r.choices().end(), [](const auto& choice) { return choice.has_value(); }));
            EXPECT_EQ(shown, c.shown);
            // The places that show something come first, from the top.
            for (int place = 1; place <= QuizRun::choiceCount; ++place)
                EXPECT_EQ(r.choices()[static_cast<std::size_t>(place - 1)].has_value(), place <= c.shown) << "place " << place;
            int right = placeShowing(r, answers.at(r.question()->id));
            EXPECT_GE(right, 1) << "card " << r.question()->id;
            return right;
        });
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(run.score(), static_cast<int>(c.asked.size()));
        for (const std::string& line : c.logged)
            EXPECT_TRUE(log.contains(line)) << line << "\n" << log.text();
    }
}

TEST(QuizRun, WithoutTheShippedFileItAsksNothing)
{
    Random random(1);
    QuizRun run = QuizRun::load(nullptr, QuizKind::first(), true, true, random);
    EXPECT_TRUE(run.empty());
    EXPECT_EQ(run.questionCount(), 0);
    EXPECT_EQ(run.question(), nullptr);
    EXPECT_EQ(run.answer(1), std::nullopt);
    EXPECT_FALSE(run.next());
    EXPECT_DOUBLE_EQ(run.percentage(), 0);
}

// A review asks the plan's cards in the plan's order, each by its own kind's
// question picture, with one place showing its kind's answer picture and the
// wrong choices drawn from the groups the learner met in that kind: first the
// cards leaned toward (those that may stand as choices, at most four), then
// others at random. Every place may hold the answer.
TEST(QuizRun, AReviewAsksThePlansCardsEachInItsKindLeaningTowardTheCardsConfused)
{
    auto shipped = openShipped();
    ASSERT_TRUE(shipped);
    const QuizKind& character = *QuizKind::named("CHARACTER QUIZ");
    const QuizKind& name = *QuizKind::named("NAME QUIZ");
    const QuizKind& pronunciation = *QuizKind::named("PRONUNCIATION QUIZ");
    struct Case {
        const QuizKind* kind;
        int card;
        std::vector<int> leaning;
        // Of the leaning, the cards the choices must show.
        std::vector<int> shown;
    };
    const Case cases[] = {
        { &name, 7, {}, {} },
        { &character, 3, { 20 }, { 20 } },
        { &pronunciation, 36, { 14, 17 }, { 14, 17 } },
        // The answer itself, a card of a group not met, and a picture that
        // answers another card are passed over.
        { &name, 4, { 4, 38, 9, 12, 2 }, { 9, 12, 2 } },
        { &pronunciation, 22, { 9, 24, 31, 5 }, { 5 } },
        { &character, 25, { 1, 2, 3, 5, 6, 7 }, { 1, 2, 3, 5 } },
    };
    ReviewPlan plan;
    for (const Case& c : cases)
        plan.items.push_back({ c.card, c.kind, c.leaning });
    // Vowel signs met in the character quiz only, final forms in none.
    plan.groups = { ReviewPlan::Groups { true, false }, ReviewPlan::Groups { false, false }, ReviewPlan::Groups { false, false } };

    std::set<int> answerPlaces;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        QuizRun run = QuizRun::loadReview(&*shipped, plan, random);
        ASSERT_EQ(run.questionCount(), static_cast<int>(std::size(cases)));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind->name) + " card " + std::to_string(c.card));
            ASSERT_NE(run.question(), nullptr);
            const std::vector<ShippedQuestion> table = shippedQuestions(*shipped, std::string(c.kind->name));
            const auto rowOf = [&](int id) { return *std::find_if(table.begin(), table.end(), [id](const auto& q) { return q.id == id; }); };
            EXPECT_EQ(run.question()->id, c.card);
            EXPECT_EQ(run.question()->kind, c.kind);
            EXPECT_EQ(run.question()->question, rowOf(c.card).question);
            const int answer = c.kind->answerIdOf(c.card);
            std::set<int> ids;
            for (int place = 1; place <= QuizRun::choiceCount; ++place) {
                const auto& choice = run.choices()[static_cast<std::size_t>(place - 1)];
                ASSERT_TRUE(choice);
                ids.insert(choice->id);
                EXPECT_EQ(choice->picture, rowOf(choice->id).answer);
                EXPECT_TRUE(c.kind->offersAsChoice(choice->id) || choice->id == answer) << choice->id;
                const bool metGroup = choice->id <= 22 || (c.kind == &character && choice->id <= 35);
                EXPECT_TRUE(metGroup || choice->id == answer) << choice->id;
                EXPECT_EQ(choice->id == answer, place == run.rightPlace());
            }
            EXPECT_EQ(ids.size(), 5u) << "five cards, each once";
            for (int leaned : c.shown)
                EXPECT_TRUE(ids.contains(leaned)) << leaned;
            answerPlaces.insert(run.rightPlace());
            const int wrong = run.rightPlace() % QuizRun::choiceCount + 1;
            EXPECT_EQ(run.answer(wrong), false);
            run.next();
        }
        EXPECT_EQ(run.question(), nullptr);
        EXPECT_EQ(run.missed().size(), 6u);
    }
    EXPECT_EQ(answerPlaces.size(), 5u) << "the answer stands in every place";
}

TEST(QuizRun, AReviewWithoutTheShippedFileOrOfAnEmptyPlanAsksNothing)
{
    auto shipped = openShipped();
    ASSERT_TRUE(shipped);
    ReviewPlan plan;
    plan.items.push_back({ 3, QuizKind::named("NAME QUIZ"), {} });
    Random random(1);
    EXPECT_TRUE(QuizRun::loadReview(nullptr, plan, random).empty());
    QuizRun run = QuizRun::loadReview(&*shipped, ReviewPlan {}, random);
    EXPECT_TRUE(run.empty());
    EXPECT_EQ(run.question(), nullptr);
    EXPECT_EQ(run.rightPlace(), 0);
}

}
}
