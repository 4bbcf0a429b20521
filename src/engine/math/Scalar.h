#pragma once

#include <cmath>
#include <limits>

namespace halvorn {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Tau = 2 * Pi;
inline constexpr float DegToRad = Pi / 180;
inline constexpr float RadToDeg = 180 / Pi;
inline constexpr float FloatMax = std::numeric_limits<float>::max();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr int IntMax = std::numeric_limits<int>::max();
inline constexpr int IntMin = std::numeric_limits<int>::min();

/// The one way a float becomes an int: towards zero, and saturating. Not-a-number gives 0, and either infinity the
/// lowest int.
constexpr int ToInt(float value) {
    constexpr float Limit = 2147483648.f;
    if (value > -Limit && value < Limit)
        return static_cast<int>(value);
    if (value != value)
        return 0;
    return value > 0 && value != Infinity ? IntMax : IntMin;
}

inline int FloorToInt(float value) {
    return ToInt(std::floor(value));
}

inline int CeilToInt(float value) {
    return ToInt(std::ceil(value));
}

/// Ties go to the even neighbour.
inline float Round(float value) {
    return std::rint(value);
}

inline int RoundToInt(float value) {
    return ToInt(Round(value));
}

/// Unlike std::clamp it is defined for a reversed range, where `low` wins for values below it.
constexpr float Clamp(float value, float low, float high) {
    return value < low ? low : value > high ? high : value;
}

constexpr int ClampInt(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// 1 for zero and above, else -1.
constexpr float Sign(float value) {
    return value >= 0 ? 1.f : -1.f;
}

constexpr float Square(float value) {
    return value * value;
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to 0..1.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from != to ? Clamp01((value - from) / (to - from)) : 0;
}

/// Eases 0..1 in and out.
constexpr float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

inline float MoveTowards(float from, float to, float maximumStep) {
    return std::abs(to - from) <= maximumStep ? to : from + Sign(to - from) * maximumStep;
}

/// Wraps into 0..length.
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

/// The shortest turn from one angle to another, in degrees within -180..180.
inline float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

/// Equal but for rounding.
inline bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::fmax(std::abs(a), std::abs(b));
}

} // namespace halvorn
