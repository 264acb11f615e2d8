// How long the review quiz takes to draw its next question, on a learner's
// progress of some months: three thousand answers over the cards of the three
// kinds, a quiz a day, so that the review has twenty cards due, most of them
// with cards confused with them.
//
// - reviewNextQuestion: the run alone, from one answered question to the next
//   one's choices drawn, the wrong ones leaning toward the cards confused.
// - reviewPauseEndToQuestion: the real app at 1136 x 640 pixels with SDL's
//   software renderer, from the end of a pause to the next question drawn.

#include "bench/AppFrames.h"
#include "data/ProgressStore.h"
#include "data/SettingsKeys.h"
#include "platform/core/Random.h"
#include "quiz/AnswerKeeper.h"
#include "quiz/QuizKind.h"
#include "quiz/QuizRun.h"
#include "quiz/ReviewPlan.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace quillora {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kHistory = 3000;
constexpr int kCards = 40;

// The history, kept through the app's own store: each day a quiz of the next
// kind over all 40 cards, every card taken for a neighbour now and then. The
// last day's quiz is a month before the app's today.
void keepHistory(testing::TestApp& app)
{
    VirtualClock clock;
    VirtualWallClock wall(clock, app.wallClock().now() - std::chrono::days(kHistory / kCards + 30));
    const auto kinds = QuizKind::all();
    for (int answered = 0; answered < kHistory;) {
        const QuizKind& kind = kinds[static_cast<std::size_t>(answered / kCards) % kinds.size()];
        AnswerKeeper quiz(app.context().progress, wall, kind, kCards);
        quiz.start(clock.now());
        for (int card = 1; card <= kCards; ++card, ++answered) {
            clock.set(clock.now() + 2000);
            quiz.questionShown(clock.now());
            const bool right = (card + answered / kCards) % 4 != 0;
            const int confused = (card + answered / kCards) % 7 + 1;
            (void)quiz.keep(kind, card, right ? kind.answerIdOf(card) : confused, right, clock.now() + 1500);
        }
        quiz.finish();
        wall.shift(std::chrono::days(1));
    }
}

void reviewNextQuestion(benchmark::State& state)
{
    testing::TestApp app;
    keepHistory(app);
    const std::optional<ReviewPlan> plan = ReviewPlan::read(app.context().progress, app.wallClock().now());
    std::optional<Database> shipped = app.context().content.openShipped();
    if (!plan || plan->items.size() != static_cast<std::size_t>(ReviewPlan::longest) || !shipped) {
        state.SkipWithError("no review of twenty cards to draw");
        return;
    }
    Random random(7);
    std::optional<QuizRun> run = QuizRun::loadReview(&*shipped, *plan, random);
    for (auto _ : state) {
        (void)run->answer(1);
        if (!run->next()) {
            state.PauseTiming();
            run = QuizRun::loadReview(&*shipped, *plan, random);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(run->choices());
    }
    state.SetLabel("an answered question to the next one's choices drawn, 20 due of 3000 answers");
}
BENCHMARK(reviewNextQuestion)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The app in a review quiz of the history's twenty cards due.
class ReviewFrames : public bench::AppFrames {
public:
    ReviewFrames()
        : AppFrames(kWidth, kHeight)
    {
        keepHistory(app);
        (void)app.context().settings.save(settingsKey::quizResultEnter, "close");
        app.skipSplash();
        app.tap("hebrewHomeScene/menu/quiz");
        app.tap("quizSetting/typeDropdown");
        app.tap("quizSetting/typeList/REVIEW QUIZ");
        app.tap("quizSetting/start");
        app.advance(150);
        frame();
    }
};

void reviewPauseEndToQuestion(benchmark::State& state)
{
    ReviewFrames review;
    if (review.app.scene() != "quizWord") {
        state.SkipWithError("the review did not start");
        return;
    }
    bench::timePauseEnds(state, review);
    state.SetLabel("review: pause's end to the next question drawn, 1136x640, software renderer");
}
BENCHMARK(reviewPauseEndToQuestion)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}
}
