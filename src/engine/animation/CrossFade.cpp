/*
 * Keeps up to four entries, newest first, and shifts weight to the current one until it reaches 1
 * and the others are dropped.
 */
#include "engine/animation/CrossFade.h"

#include <algorithm>

namespace halvorn {

void CrossFade::Start(int index, float seconds) {
    _seconds = seconds;
    if (seconds <= 0) {
        _count = 1;
        Current() = {.Index = index};
        return;
    }
    if (_count == Capacity) {
        // The oldest gives up its slot and hands its weight to the next oldest, which keeps the
        // sum.
        --_count;
        _entries[_count - 1].Weight += _entries[_count].Weight;
    }
    std::shift_right(_entries.begin(), _entries.end(), 1);
    ++_count;
    Current() = {.Index = index, .Weight = 0};
}

void CrossFade::Advance(float deltaTime) {
    if (!IsFading()) {
        return;
    }
    const float before = Current().Weight;
    const float after = std::min(before + deltaTime / _seconds, 1.0f);
    Current().Weight = after;
    if (after == 1) {
        _count = 1;
    }
    for (Entry& fading : Entries().subspan(1)) {
        // When the current weight goes from 0.5 to 0.75 the factor is 0.25 / 0.5, so 0.3 and 0.2
        // become 0.15 and 0.1.
        fading.Weight *= (1 - after) / (1 - before);
    }
}

} // namespace halvorn
