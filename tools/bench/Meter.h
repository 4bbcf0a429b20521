#pragma once

#include "engine/base/Profiler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace halvorn {

/// The length of a frame in every case, in seconds.
inline constexpr float FrameSeconds = 1.f / 60;

/// How often the heap has been asked for memory so far, by any thread.
size_t AllocationCount();

/// Times the iterations of a case by the wall clock, leaving out whatever sets the next one up, and counts their
/// allocations. When it goes it reports the median and the 99th percentile.
class Meter {
public:
    explicit Meter(benchmark::State& state);
    ~Meter();

    template <class Work>
    void Measure(Work work) {
        const size_t allocationsBefore = AllocationCount();
        Watch(_mustNotAllocate);
        const Stopwatch stopwatch;
        work();
        const double milliseconds = stopwatch.Milliseconds();
        Watch(false);
        Record(milliseconds, AllocationCount() - allocationsBefore);
    }

    /// Adds to a counter that is reported as an average over the iterations.
    void Count(const char* name, double amount);

    /// Fails the case, and the run, if any measured iteration asks the heap for memory. The first call that does is
    /// printed with its stack.
    void RequireNoAllocations();
    /// Whether a case that must not allocate did.
    static bool HasAnyFailed() { return _hasAnyFailed; }

private:
    /// While on, the first allocation of any thread has its stack taken.
    static void Watch(bool isOn);
    void Record(double milliseconds, size_t allocations);
    /// Tells of the first allocation, which happened in iteration `frame`.
    void ReportFirstAllocation(int frame) const;

    benchmark::State& _state;
    std::vector<double> _milliseconds;
    size_t _allocations = 0;
    /// The first iteration that allocated, or −1.
    int _firstAllocatingFrame = -1;
    bool _mustNotAllocate = false;
    static inline bool _hasAnyFailed = false;
};

} // namespace halvorn
