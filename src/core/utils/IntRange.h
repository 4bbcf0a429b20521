#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <string>

namespace halvorn {

class JsonValue;

/// An authored count that lies between two bounds, written [min, max] in content. Nothing enforces min <= max.
struct IntRange {
    int min = 0;
    int max = 0;

    static const IntRange zero, one, minus;

    constexpr IntRange() = default;
    constexpr IntRange(int minimum, int maximum) : min(minimum), max(maximum) {}
    constexpr IntRange(IVec2 ends) : min(ends.x), max(ends.y) {}
    constexpr operator IVec2() const { return {min, max}; }

    /// `max` excluded; `min` when the two are equal. Main thread only.
    int GetRandomValueInRange() const;

    /// For jobs, which bring their own random number in 0..1. Truncates towards zero.
    constexpr int GetRandomValueInRange(float normalizedRandom) const {
        return ToInt(static_cast<float>(int64_t{max} - min) * normalizedRandom + static_cast<float>(min));
    }

    /// Whether `maximum` would do as the upper end.
    constexpr bool ValidateInput(int maximum) const { return min <= maximum; }

    /// "[1 - 3]".
    std::string ToString() const;

    /// Equal for ranges that compare equal.
    int32_t GetHashCode() const;

    bool operator==(const IntRange&) const = default;
};

inline constexpr IntRange IntRange::zero{0, 0};
inline constexpr IntRange IntRange::one{1, 1};
inline constexpr IntRange IntRange::minus{-1, -1};

/// Content gives both ends, or one number for both.
void Transfer(JsonValue& json, IntRange& range);

} // namespace halvorn
