#pragma once

#include <array>

namespace halvorn {

/// The last three changes of a value, newest first. Each remembers when it was made and what the value was before;
/// what it became is the `Before` of the next newer change, or the current value.
template <typename T>
class ChangeHistory {
public:
    struct Entry {
        /// The engine frame of the change; 0 when there was none.
        int Frame = 0;
        /// The game time of the change.
        float Time = 0.0f;
        T Before{};
    };

    /// Adds a change. False when that pushed out another change of the same frame, which no query will now see.
    constexpr bool Record(T before, int frame, float time) {
        const bool isComplete = _entries[2].Frame != frame;
        _entries = {Entry{frame, time, before}, _entries[0], _entries[1]};
        return isComplete;
    }

    /// Whether `test(frame, before, after)` holds for one of the changes.
    template <typename Test>
    constexpr bool Any(T current, Test test) const {
        return test(_entries[0].Frame, _entries[0].Before, current) ||
               test(_entries[1].Frame, _entries[1].Before, _entries[0].Before) ||
               test(_entries[2].Frame, _entries[2].Before, _entries[1].Before);
    }

    constexpr int ValueFrame() const { return _entries[0].Frame; }
    constexpr float ValueTime() const { return _entries[0].Time; }
    constexpr T PreviousValue() const { return _entries[0].Before; }
    constexpr int PreviousValueFrame() const { return _entries[1].Frame; }
    constexpr float PreviousValueTime() const { return _entries[1].Time; }
    constexpr T PrepreviousValue() const { return _entries[1].Before; }
    constexpr int PrepreviousValueFrame() const { return _entries[2].Frame; }
    constexpr float PrepreviousValueTime() const { return _entries[2].Time; }
    constexpr T PreprepreviousValue() const { return _entries[2].Before; }

private:
    std::array<Entry, 3> _entries{};
};

/// The frame number of changes made while a value is being built. They leave no trace in its history.
inline constexpr int UntrackedFrame = 0;

} // namespace halvorn
