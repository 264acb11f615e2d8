// How long the scheduler takes to rate and schedule one answer: the schedule
// half of keeping an answer. The 40 cards of a quiz each carry a history of
// their own (a mix of recalls and lapses over months); each iteration answers
// the next card, mostly right, some days after its last review, and keeps its
// new state, as the progress store will. A card whose reviews have run ten
// years on starts its history again, so that no time point outgrows
// system_clock's range however many iterations run.

#include "bench/AllocationCount.h"
#include "quiz/AnswerRating.h"
#include "quiz/FsrsScheduler.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

namespace quillora {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

constexpr int cardCount = 40;

std::array<MemoryState, cardCount> cardsWithHistories(MemoryState::TimePoint start)
{
    std::array<MemoryState, cardCount> cards {};
    for (int card = 0; card < cardCount; ++card) {
        MemoryState::TimePoint at = start;
        for (int review = 0; review < 4 + card % 7; ++review) {
            const Rating rating = (card + review) % 5 == 0 ? Rating::Again : (card + review) % 3 == 0 ? Rating::Hard : Rating::Good;
            cards[card] = FsrsScheduler::review(cards[card], rating, at);
            at = cards[card].due + hours(card % 24);
        }
    }
    return cards;
}

void scheduleOneAnswer(benchmark::State& state)
{
    const MemoryState::TimePoint start = sys_days { 2026y / March / 2 } + 8h;
    const std::array<MemoryState, cardCount> histories = cardsWithHistories(start);
    std::array<MemoryState, cardCount> cards = histories;
    const MemoryState::TimePoint horizon = start + years(10);
    int card = 0;
    // One answer in three is wrong; 40 cards and 3 keep turning it to other cards.
    long long answers = 0;
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        const Rating rating = AnswerRating::of(++answers % 3 != 0, 2400ms);
        const MemoryState::TimePoint now = cards[card].lastReview + days(1 + card % 9) + 37min;
        cards[card] = FsrsScheduler::review(cards[card], rating, now);
        benchmark::DoNotOptimize(cards[card]);
        if (cards[card].lastReview > horizon)
            cards[card] = histories[card];
        card = (card + 1) % cardCount;
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - allocationsBefore),
        benchmark::Counter::kAvgIterations);
}

}

BENCHMARK(scheduleOneAnswer)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}
