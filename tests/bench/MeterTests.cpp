#include "bench/Meter.h"

#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <sstream>
#include <thread>

namespace halvorn {
namespace {

// The sanitizers bring an allocator of their own, and the guard then counts nothing.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool IsGuarded = false;
#else
constexpr bool IsGuarded = true;
#endif

int* kept = nullptr;

/// The line of the allocation below.
constexpr int AllocatingLine = __LINE__ + 4;

[[gnu::noinline]] void AllocateOnPurpose() {
    delete kept;
    kept = new int(0);
}

/// Whether a case failed.
class Outcome final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            HasFailed = HasFailed || run.error_occurred;
    }

    bool HasFailed = false;
};

/// Plays `frame` as each of three measured frames of a case that must not allocate, and gives what it printed.
template <class Frame>
std::string RunCase(Outcome& outcome, Frame frame) {
    const auto play = [frame](benchmark::State& state) {
        Meter meter(state);
        meter.RequireNoAllocations();
        for (auto _ : state)
            meter.Measure(frame);
    };
    benchmark::RegisterBenchmark("frames", play)->Iterations(3)->UseManualTime();
    testing::internal::CaptureStderr();
    benchmark::RunSpecifiedBenchmarks(&outcome);
    benchmark::ClearRegisteredBenchmarks();
    delete std::exchange(kept, nullptr);
    return testing::internal::GetCapturedStderr();
}

/// Whether the call first named in the stack printed is the one that allocated, with its file and line.
testing::AssertionResult NamesTheCall(const std::string& printed) {
    std::istringstream lines(printed.substr(std::min(printed.find("bytes here:\n"), printed.size())));
    std::string function, at;
    std::getline(lines, function);
    std::getline(lines, function);
    std::getline(lines, at);
    if (function.find("AllocateOnPurpose") != std::string::npos &&
        at == fmt::format("        at tests/bench/MeterTests.cpp:{}", AllocatingLine))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << printed;
}

TEST(Meter, AFrameThatAllocatesFailsItsCaseAndNamesTheCall) {
    if (!IsGuarded)
        GTEST_SKIP();
    {
        Outcome outcome;
        const std::string printed = RunCase(outcome, [] { AllocateOnPurpose(); });
        EXPECT_TRUE(outcome.HasFailed);
        EXPECT_NE(printed.find("the first, in frame 0, asked for 4 bytes"), std::string::npos) << printed;
        EXPECT_TRUE(NamesTheCall(printed));
    }
    {
        // From another thread, while the frame waits for it.
        std::atomic<int> step = 0;
        std::thread worker([&] {
            step.wait(0);
            AllocateOnPurpose();
            step = 2;
            step.notify_one();
        });
        Outcome outcome;
        const std::string printed = RunCase(outcome, [&] {
            if (step != 0)
                return;
            step = 1;
            step.notify_one();
            step.wait(1);
        });
        worker.join();
        EXPECT_TRUE(outcome.HasFailed);
        EXPECT_TRUE(NamesTheCall(printed));
    }
    {
        Outcome outcome;
        volatile int sum = 0;
        RunCase(outcome, [&] { sum = sum + 1; });
        EXPECT_FALSE(outcome.HasFailed);
    }
}

TEST(Meter, AnAlignedSizeThatCannotBeRoundedUpIsRefused) {
    if (!IsGuarded)
        GTEST_SKIP();
    volatile size_t size = std::numeric_limits<size_t>::max() - 8;
    EXPECT_THROW(::operator delete (::operator new (size, std::align_val_t{64}), std::align_val_t{64}), std::bad_alloc);
}

} // namespace
} // namespace halvorn
