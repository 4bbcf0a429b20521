#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace halvorn {

/// Measures the machine's time, for logs and benchmarks. No game rule may depend on it.
class Stopwatch {
public:
    Stopwatch() { Restart(); }

    void Restart();
    double Milliseconds() const;

private:
    int64_t _startNanoseconds;
};

/// Adds up the time spent in named scopes of the main thread while it is recording.
namespace Profiler {

struct Total {
    std::string_view Name;
    double Milliseconds = 0;
    int Calls = 0;
};

/// Forgets all totals, and starts or stops recording.
void Reset(bool record);

std::span<const Total> Totals();

} // namespace Profiler

/// Counts the time until the end of the block under `name`, which must be a literal.
class ProfileScope {
public:
    explicit ProfileScope(std::string_view name) : _name(name) {}
    ~ProfileScope();
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    std::string_view _name;
    Stopwatch _stopwatch;
};

} // namespace halvorn
