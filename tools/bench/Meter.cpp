#include "bench/Meter.h"

#include <backtrace.h>
#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <thread>

namespace {

std::atomic<size_t> allocationCount = 0;

/// The calls that led to the first allocation while the guard watched.
struct Trace {
    static constexpr int MaximumDepth = 40;

    std::array<void*, MaximumDepth> Calls{};
    int Depth = 0;
    size_t Bytes = 0;
};

/// A thread that finds the guard `Watching` claims the trace by making it `Taking`, and only that thread makes it
/// `Taken`. Whoever stops the guard waits while it is `Taking`, so that a trace is never written into the next case.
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
    expected = Taking;
    traceState.compare_exchange_strong(expected, Taken, std::memory_order_release);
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
    // Rounded up to a whole number of alignments, which a size this near the top cannot be.
    if (size > std::numeric_limits<size_t>::max() - (bytes - 1))
        throw std::bad_alloc();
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

/// A function that a call on the stack is in. With no line known, only its symbol is.
struct Function {
    std::string Name;
    const char* File = nullptr;
    int Line = 0;
    uintptr_t Pc = 0;
};

/// The functions of one call, inlined ones first.
using Call = std::vector<Function>;

void AddSymbol(void* call, uintptr_t pc, const char* name, uintptr_t, uintptr_t) {
    static_cast<Call*>(call)->push_back({.Name = name ? Demangled(name) : "?", .Pc = pc});
}

/// The game's own files from the top of the checkout, whichever checkout built them.
std::string_view ShortPath(const char* file) {
    const std::string_view path = file ? file : "?";
    for (const std::string_view top : {"/src/", "/tools/", "/tests/"})
        if (const size_t at = path.rfind(top); at != std::string_view::npos)
            return path.substr(at + 1);
    return path;
}

struct Lookup {
    backtrace_state* Symbols;
    Call& Found;
};

/// Called once for each function of the call, inlined ones first.
int AddFunction(void* lookup, uintptr_t pc, const char* file, int line, const char* function) {
    auto& [symbols, found] = *static_cast<Lookup*>(lookup);
    if (function)
        found.push_back({Demangled(function), file, line, pc});
    else
        backtrace_syminfo(symbols, pc, AddSymbol, OnSymbolError, &found);
    return 0;
}

Call Named(backtrace_state* symbols, void* returnAddress) {
    Call call;
    Lookup lookup{symbols, call};
    // A return address points past its call.
    backtrace_pcinfo(symbols, reinterpret_cast<uintptr_t>(returnAddress) - 1, AddFunction, OnSymbolError, &lookup);
    return call;
}

bool IsOperatorNew(const Call& call) {
    return std::ranges::any_of(
        call, [](const Function& function) { return std::string_view(function.Name).starts_with("operator new"); });
}

/// Where the calls of the program begin below the guard's own, which lead down to `operator new` (or to the last of
/// several, as `operator new[]` calls `operator new`). How many of the guard's there are is the compiler's choice: it
/// may end one in a jump to the next, which leaves no call of its own. When none is found all of them are the
/// program's.
size_t FirstCallOfTheProgram(const std::vector<Call>& calls) {
    size_t first = 0;
    for (size_t call = 0; call < calls.size(); ++call)
        if (IsOperatorNew(calls[call]))
            first = call + 1;
        else if (first > 0)
            break;
    return first;
}

void Print(const Function& function) {
    if (!function.File && function.Line == 0) {
        std::fprintf(stderr, "    %#zx %s\n", static_cast<size_t>(function.Pc), function.Name.c_str());
        return;
    }
    const std::string_view path = ShortPath(function.File);
    std::fprintf(stderr, "    %s\n        at %.*s:%d\n", function.Name.c_str(), static_cast<int>(path.size()),
                 path.data(), function.Line);
}

/// Waits while a thread takes a trace, and tells what the guard is doing then.
int SettledTraceState() {
    int state = traceState.load(std::memory_order_acquire);
    for (; state == Taking; state = traceState.load(std::memory_order_acquire))
        std::this_thread::yield();
    return state;
}

/// Once no thread is taking a trace, so that none can land in the next case.
void PutGuardToSleep() {
    for (int state = SettledTraceState(); !traceState.compare_exchange_weak(state, Asleep, std::memory_order_acq_rel);)
        if (state == Taking)
            state = SettledTraceState();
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
    PutGuardToSleep();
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
    if (SettledTraceState() != Taken) {
        std::fprintf(stderr, "memory from a call whose stack was not taken\n");
        return;
    }
    std::fprintf(stderr, "%zu bytes here:\n", firstAllocation.Bytes);
    backtrace_state* symbols = backtrace_create_state(nullptr, 0, OnSymbolError, nullptr);
    std::vector<Call> calls;
    for (int call = 0; call < firstAllocation.Depth; ++call)
        calls.push_back(Named(symbols, firstAllocation.Calls[call]));
    for (size_t call = FirstCallOfTheProgram(calls); call < calls.size(); ++call)
        std::ranges::for_each(calls[call], Print);
    std::fflush(stderr);
}

} // namespace halvorn
