#pragma once

#include <optional>
#include <span>

namespace halvorn {

/// The clock by which a turret switches on and off: a list of durations, gone through round and round. It stands still
/// while it is interrupted.
class TurretRhythm {
public:
    /// Without intervals it never calls for a switch.
    explicit TurretRhythm(std::span<const float> intervals = {}) : _intervals(intervals) {}

    /// Begins the current interval.
    void Start(float now) { _intervalStart = now; }

    /// Moves on to the next interval when the current one is over. True when it did.
    bool Advance(float now);

    bool IsInterrupted() const { return _interruptStartTime.has_value(); }
    void Interrupt(float now) { _interruptStartTime = now; }
    void Resume(float now);

    /// The length of the current interval; after an interruption, what was left of it. Nothing without intervals.
    std::optional<float> CurrentInterval() const;

private:
    std::span<const float> _intervals;
    size_t _index = 0;
    float _intervalStart = 0; ///< When it began, or was resumed.
    float _spent = 0;         ///< The seconds of it that passed before it was interrupted.
    std::optional<float> _interruptStartTime;
};

} // namespace halvorn
