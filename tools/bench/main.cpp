/*
 * Runs the Google Benchmark cases from the command line with a chosen seed. The seed flag is taken
 * out of the arguments first, because the library's check for unrecognized ones would otherwise
 * stop the program, and its value goes into BenchGame::Seed before the benchmarks run. The exit
 * code is 1 for bad arguments or when Meter reports a failure.
 */
#include "bench/BenchGame.h"
#include "bench/Meter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view SeedFlag = "--seed=";

/// Takes the flags of our own out of the arguments, before the library reads the rest. False for a bad one.
bool TakeOwnFlags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h")
            std::printf("halvorn-bench [--seed=<n>]: plays each case's fight from seed n, 1 when not given. With no\n"
                        "    workers one seed gives the same fight every time.\n");
        if (!argument.starts_with(SeedFlag)) {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string_view digits = argument.substr(SeedFlag.size());
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), halvorn::BenchGame::Seed);
        // from_chars stops at the first character it cannot use, so "12x" gives 12 with `end`
        // short of the text's end, and an empty value sets `error`.
        if (error != std::errc() || end != digits.data() + digits.size()) {
            std::fprintf(stderr, "halvorn-bench: the seed must be a whole number, not \"%s\"\n",
                         argv[i] + SeedFlag.size());
            return false;
        }
    }
    argc = kept;
    // `kept` never exceeds the old argc, so this slot exists and argv keeps its closing null.
    argv[argc] = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!TakeOwnFlags(argc, argv))
        return 1;
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("seed", std::to_string(halvorn::BenchGame::Seed));
    benchmark::RunSpecifiedBenchmarks();
    return halvorn::Meter::HasAnyFailed() ? 1 : 0;
}
