// How long keeping one quiz answer takes: the answer rated, its card's new
// memory state scheduled, and both written to Progress.db in one transaction,
// on the disk before the call returns. The file already holds a few thousand
// answers over the 40 cards of each of the three kinds, as after some months
// of quizzes; each iteration answers the next card, one in three wrongly, a
// few minutes after the one before.

#include "data/ProgressStore.h"
#include "platform/core/Folder.h"
#include "quiz/AnswerKeeper.h"
#include "quiz/QuizKind.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace quillora {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

constexpr int kAnswersBefore = 3000;
constexpr int kCards = 40;

void keepOneAnswer(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quillora-bench-progress-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        const DiskFolder documents(folder);
        ProgressStore store(documents);
        VirtualClock clock;
        VirtualWallClock wall(clock, sys_days { 2026y / March / 2 } + 8h);
        const auto kinds = QuizKind::all();
        int answered = 0;
        // The history: quizzes of every kind in turn, a day apart.
        while (answered < kAnswersBefore) {
            const QuizKind& kind = kinds[static_cast<std::size_t>(answered / kCards) % kinds.size()];
            AnswerKeeper quiz(store, wall, kind, kCards);
            quiz.start(clock.now());
            for (int card = 1; card <= kCards; ++card, ++answered) {
                clock.set(clock.now() + 2000);
                quiz.questionShown(clock.now());
                (void)quiz.keep(kind, card, card % 3 == 0 ? card % kCards + 1 : card, card % 3 != 0, clock.now() + 1500);
            }
            quiz.finish();
            wall.shift(days(1));
        }

        const QuizKind& kind = kinds.front();
        AnswerKeeper quiz(store, wall, kind, kCards);
        quiz.start(clock.now());
        int card = 0;
        long long answers = 0;
        bool allKept = true;
        for (auto _ : state) {
            card = card % kCards + 1;
            const bool right = ++answers % 3 != 0;
            clock.set(clock.now() + 180'000);
            quiz.questionShown(clock.now() - 2400);
            allKept = quiz.keep(kind, card, right ? card : card % kCards + 1, right, clock.now()) && allKept;
        }
        if (!allKept)
            state.SkipWithError("an answer was not kept");
    }
    std::filesystem::remove_all(folder);
}

}

BENCHMARK(keepOneAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}
