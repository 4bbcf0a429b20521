/*
 * Compares the caller's time with the end of the current interval, and carries the spent part
 * across interruptions.
 */
#include "levels/props/TurretRhythm.h"

#include <algorithm>

namespace halvorn {

bool TurretRhythm::Advance(float now) {
    if (_intervals.empty() || IsInterrupted() || now <= _intervalStart + *CurrentInterval())
        return false;
    _index = (_index + 1) % _intervals.size();
    _intervalStart = now;
    _spent = 0;
    return true;
}

// An interval of 10 begun at 0, interrupted at 4 and resumed at 9 has 6 left and ends at 15.
void TurretRhythm::Resume(float now) {
    _spent += _interruptStartTime.value_or(_intervalStart) - _intervalStart;
    _intervalStart = now;
    _interruptStartTime.reset();
}

std::optional<float> TurretRhythm::CurrentInterval() const {
    if (_intervals.empty())
        return std::nullopt;
    return std::max(_intervals[_index] - _spent, 0.f);
}

} // namespace halvorn
