#include "bench/Meter.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return halvorn::Meter::HasAnyFailed() ? 1 : 0;
}
