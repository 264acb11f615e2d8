#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // Before SDL allocates anything, so that every allocation of a frame is seen.
    quillora::bench::countSdlAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
