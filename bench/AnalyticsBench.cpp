// What one analytics event costs the interface thread: a "Quiz started" with
// its three parameters added to an outbox on disk, which is kept near its
// limit so that the cost of dropping the oldest lines, paid once in many
// events, is part of the average.

#include "platform/core/Folder.h"
#include "services/AnalyticsClient.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace quillora {
namespace {

void BM_AnalyticsEvent(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillora-analytics-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        const DiskFolder documents(folder);
        AnalyticsClient client(documents);
        const AnalyticsClient::Parameters parameters { { "quiz_type", std::string("CHARACTER QUIZ") },
            { "include_sofits", std::string("false") }, { "include_vowels", std::string("true") } };
        for (auto _ : state)
            benchmark::DoNotOptimize(client.logEvent("Quiz started", parameters));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsEvent)->Unit(benchmark::kMicrosecond);

}
}
