// How long the quiz takes from an answer's touch-down to its mark drawn, and
// from the end of a pause to the next question drawn: the real app on a
// character quiz over all 40 cards, at 1136 x 640 pixels with SDL's software
// renderer. Each iteration answers one question and steps over its pause; only
// the touch-down with its frame, or the pause's end with its frame, is timed.
// answerToMarkInPart draws the answer's frame only where the stage changed, as
// the window does with the software renderer.

#include "bench/AppFrames.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace quillora {
namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// The app in a character quiz over all 40 cards.
class QuizFrames : public bench::AppFrames {
public:
    explicit QuizFrames(bool ahead = false)
        : AppFrames(kWidth, kHeight, ahead)
    {
        app.skipSplash();
        app.tap("hebrewHomeScene/menu/quiz");
        app.tap("quizSetting/includeVowels");
        app.tap("quizSetting/includeSofits");
        app.tap("quizSetting/start");
        app.advance(150);
        frame();
    }
};

using Clock = std::chrono::steady_clock;

void timeAnswers(benchmark::State& state, bool partial)
{
    QuizFrames quiz;
    quiz.partial = partial;
    for (auto _ : state) {
        if (quiz.app.scene() != "quizWord")
            quiz.again();
        std::string bar = "quizWord/bar" + std::to_string(quiz.bar++ % 5 + 1);
        auto began = Clock::now();
        quiz.app.press(bar);
        quiz.frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        quiz.app.release(bar);
        quiz.app.advance(1000);
        quiz.frame();
    }
}

void answerToMark(benchmark::State& state)
{
    timeAnswers(state, false);
    state.SetLabel("touch-down to the mark drawn, 1136x640, software renderer");
}
BENCHMARK(answerToMark)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same, the frame drawn only where the stage changed, as the window draws
// with the software renderer.
void answerToMarkInPart(benchmark::State& state)
{
    timeAnswers(state, true);
    state.SetLabel("touch-down to the mark drawn where it changed, 1136x640, software renderer");
}
BENCHMARK(answerToMarkInPart)->UseManualTime()->Unit(benchmark::kMillisecond);

void pauseEndToQuestion(benchmark::State& state)
{
    QuizFrames quiz;
    bench::timePauseEnds(state, quiz);
    state.SetLabel("pause's end to the next question drawn, 1136x640, software renderer");
}
BENCHMARK(pauseEndToQuestion)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same where the canvas draws from the app's media and the worker has
// decoded the next question's pictures during the pause.
void pauseEndToQuestionAheadDone(benchmark::State& state)
{
    QuizFrames quiz(true);
    bench::timePauseEnds(state, quiz, true);
    state.SetLabel("pause's end to the next question drawn, its pictures decoded ahead, 1136x640, software renderer");
}
BENCHMARK(pauseEndToQuestionAheadDone)->UseManualTime()->Unit(benchmark::kMillisecond);

}
}
