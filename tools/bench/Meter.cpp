#include "bench/Meter.h"

#include <backtrace.h>
#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocationCount = 0;

/// The calls that led to the first allocation while the guard watched.
struct Trace {
    static constexpr int MaximumDepth = 40;
    /// Those of the guard itself, at the top of the stack.
    static constexpr int OwnFrames = 3;

    std::array<void*, MaximumDepth> Calls{};
    int Depth = 0;
    size_t Bytes = 0;
};

enum TraceState { Watching, Taking, Taken, Asleep };

Trace firstAllocation;
std::atomic<int> traceState = Asleep;

} // namespace

// The sanitizers bring an allocator of their own; nothing is counted then.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

/// Runs inside the allocation, so it must not allocate itself. The stack is only taken here; names are looked up
/// when it is printed.
[[gnu::noinline]] void TakeTrace(size_t bytes) {
    int expected = Watching;
    if (!traceState.compare_exchange_strong(expected, Taking, std::memory_order_acquire))
        return;
    firstAllocation.Bytes = bytes;
    firstAllocation.Depth = backtrace(firstAllocation.Calls.data(), Trace::MaximumDepth);
    traceState.store(Taken, std::memory_order_release);
}

[[gnu::noinline]] void CountAllocation(size_t bytes) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (traceState.load(std::memory_order_relaxed) == Watching)
        TakeTrace(bytes);
}

} // namespace

[[gnu::noinline]] void* operator new(size_t size) {
    CountAllocation(size);
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* operator new(size_t size, std::align_val_t alignment) {
    const auto bytes = static_cast<size_t>(alignment);
    CountAllocation(size);
    if (void* memory = std::aligned_alloc(bytes, (size + bytes - 1) / bytes * bytes))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t, std::align_val_t) noexcept {
    std::free(memory);
}

#endif

namespace halvorn {
namespace {

std::string Demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 ? readable : name;
    std::free(readable);
    return result;
}

void OnSymbolError(void*, const char* message, int) {
    std::fprintf(stderr, "    (%s)\n", message);
}

void PrintSymbol(void*, uintptr_t pc, const char* name, uintptr_t, uintptr_t) {
    std::fprintf(stderr, "    %#zx %s\n", static_cast<size_t>(pc), name ? Demangled(name).c_str() : "?");
}

/// The game's own files from the top of the checkout, whichever checkout built them.
std::string_view ShortPath(const char* file) {
    const std::string_view path = file ? file : "?";
    for (const std::string_view top : {"/src/", "/tools/", "/tests/"})
        if (const size_t at = path.rfind(top); at != std::string_view::npos)
            return path.substr(at + 1);
    return path;
}

/// Called once for each function of the call, inlined ones first.
int PrintCall(void* state, uintptr_t pc, const char* file, int line, const char* function) {
    if (!function) {
        backtrace_syminfo(static_cast<backtrace_state*>(state), pc, PrintSymbol, OnSymbolError, nullptr);
        return 0;
    }
    const std::string_view path = ShortPath(file);
    std::fprintf(stderr, "    %s\n        at %.*s:%d\n", Demangled(function).c_str(), static_cast<int>(path.size()),
                 path.data(), line);
    return 0;
}

} // namespace

size_t AllocationCount() {
    return allocationCount.load(std::memory_order_relaxed);
}

Meter::Meter(benchmark::State& state) : _state(state) {
    _milliseconds.reserve(state.max_iterations);
}

Meter::~Meter() {
    if (_mustNotAllocate && _allocations > 0) {
        ReportFirstAllocation(_firstAllocatingFrame);
        _state.SkipWithError("a steady frame asked the heap for memory");
        _hasAnyFailed = true;
    }
    traceState.store(Asleep);
    if (_milliseconds.empty())
        return;
    std::ranges::sort(_milliseconds);
    _state.counters["median_ms"] = _milliseconds[_milliseconds.size() / 2];
    _state.counters["p99_ms"] = _milliseconds[_milliseconds.size() * 99 / 100];
}

void Meter::RequireNoAllocations() {
    // The first stack taken loads what it needs, and would allocate inside a measured frame.
    std::array<void*, 1> warmUp{};
    backtrace(warmUp.data(), 1);
    _mustNotAllocate = true;
}

void Meter::Watch(bool isOn) {
    int expected = isOn ? Asleep : Watching;
    traceState.compare_exchange_strong(expected, isOn ? Watching : Asleep);
}

void Meter::Count(const char* name, double amount) {
    benchmark::Counter& counter = _state.counters[name];
    counter = benchmark::Counter(counter.value + amount, benchmark::Counter::kAvgIterations);
}

void Meter::Record(double milliseconds, size_t allocations) {
    if (allocations > 0 && _firstAllocatingFrame < 0)
        _firstAllocatingFrame = static_cast<int>(_milliseconds.size());
    _milliseconds.push_back(milliseconds);
    _state.SetIterationTime(milliseconds / 1000);
    _allocations += allocations;
    Count("allocations", static_cast<double>(allocations));
}

void Meter::ReportFirstAllocation(int frame) const {
    std::fprintf(stderr, "%zu allocations in %zu measured frames; the first, in frame %d, asked for ", _allocations,
                 _milliseconds.size(), frame);
    if (traceState.load(std::memory_order_acquire) != Taken) {
        std::fprintf(stderr, "memory from a call whose stack was not taken\n");
        return;
    }
    std::fprintf(stderr, "%zu bytes here:\n", firstAllocation.Bytes);
    backtrace_state* symbols = backtrace_create_state(nullptr, 0, OnSymbolError, nullptr);
    for (int call = Trace::OwnFrames; call < firstAllocation.Depth; ++call) {
        // A return address points past its call.
        const auto pc = reinterpret_cast<uintptr_t>(firstAllocation.Calls[call]) - 1;
        backtrace_pcinfo(symbols, pc, PrintCall, OnSymbolError, symbols);
    }
    std::fflush(stderr);
}

} // namespace halvorn
