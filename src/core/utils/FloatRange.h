#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <string>

namespace halvorn {

class JsonValue;

/// An authored value that lies between two bounds, written [min, max] in content. Nothing enforces min <= max.
struct FloatRange {
    float min = 0;
    float max = 0;

    static const FloatRange zero, one, minus;

    constexpr FloatRange() = default;
    constexpr FloatRange(float minimum, float maximum) : min(minimum), max(maximum) {}
    constexpr FloatRange(Vec2 ends) : min(ends.x), max(ends.y) {}
    constexpr operator Vec2() const { return {min, max}; }

    /// Both ends included. Main thread only.
    float GetRandomValueInRange() const;

    /// For jobs, which bring their own random number in 0..1. It is not clamped.
    constexpr float GetRandomValueInRange(float normalizedRandom) const {
        return LerpUnclamped(min, max, normalizedRandom);
    }

    /// `step` is clamped to 0..1.
    constexpr float GetLerpedValueInRange(float step) const { return Lerp(min, max, step); }

    constexpr float GetAverageValueInRange() const { return LerpUnclamped(min, max, 0.5f); }

    /// Whether `maximum` would do as the upper end.
    constexpr bool ValidateInput(float maximum) const { return maximum >= min; }

    /// "[0.5 - 2]".
    std::string ToString() const;

    /// Equal for ranges that compare equal.
    int32_t GetHashCode() const;

    /// Two ends that are both not a number count as equal.
    bool operator==(const FloatRange& other) const;
};

inline constexpr FloatRange FloatRange::zero{0, 0};
inline constexpr FloatRange FloatRange::one{1, 1};
inline constexpr FloatRange FloatRange::minus{-1, -1};

/// Content gives both ends, or one number for both.
void Transfer(JsonValue& json, FloatRange& range);

} // namespace halvorn
