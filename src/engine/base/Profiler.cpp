/*
 * Measures time on a steady clock and adds it up by scope name when each scope ends. A nested
 * scope's time counts in its own total and in the outer one's too.
 */
#include "engine/base/Profiler.h"

#include <chrono>

namespace halvorn {
namespace {

constexpr size_t ExpectedScopes = 128;

// One flag per thread: scopes on threads other than the one that called `Reset` leave early and
// never touch the unlocked totals.
thread_local bool recording = false;
std::vector<Profiler::Total> totals;

int64_t Nanoseconds() {
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void Stopwatch::Restart() {
    _startNanoseconds = Nanoseconds();
}

double Stopwatch::Milliseconds() const {
    return static_cast<double>(Nanoseconds() - _startNanoseconds) * 1e-6;
}

void Profiler::Reset(bool record) {
    recording = record;
    totals.clear();
    totals.reserve(ExpectedScopes);
}

std::span<const Profiler::Total> Profiler::Totals() {
    return totals;
}

ProfileScope::~ProfileScope() {
    if (!recording)
        return;
    auto total = std::ranges::find(totals, _name, &Profiler::Total::Name);
    if (total == totals.end())
        total = totals.insert(total, {_name});
    total->Milliseconds += _stopwatch.Milliseconds();
    ++total->Calls;
}

} // namespace halvorn
