#include "bench/Meter.h"

#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocationCount = 0;

} // namespace

// The sanitizers bring an allocator of their own; nothing is counted then.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

[[gnu::noinline]] void* operator new(size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

#endif

namespace halvorn {

size_t AllocationCount() {
    return allocationCount.load(std::memory_order_relaxed);
}

Meter::Meter(benchmark::State& state) : _state(state) {
    _milliseconds.reserve(state.max_iterations);
}

Meter::~Meter() {
    if (_mustNotAllocate && _allocations > 0) {
        _state.SkipWithError("a steady frame asked the heap for memory");
        _hasAnyFailed = true;
    }
    if (_milliseconds.empty())
        return;
    std::ranges::sort(_milliseconds);
    _state.counters["median_ms"] = _milliseconds[_milliseconds.size() / 2];
    _state.counters["p99_ms"] = _milliseconds[_milliseconds.size() * 99 / 100];
}

void Meter::Count(const char* name, double amount) {
    benchmark::Counter& counter = _state.counters[name];
    counter = benchmark::Counter(counter.value + amount, benchmark::Counter::kAvgIterations);
}

void Meter::Record(double milliseconds, size_t allocations) {
    _milliseconds.push_back(milliseconds);
    _state.SetIterationTime(milliseconds / 1000);
    _allocations += allocations;
    Count("allocations", static_cast<double>(allocations));
}

} // namespace halvorn
