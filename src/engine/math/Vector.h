#pragma once

#include "engine/math/Scalar.h"

#include <glm/glm.hpp>

namespace halvorn {

// Space is left-handed: x right, y up, z forward. These types are plain data and start with no value: always write
// `Vec3 v{}` for zero and `Mat4 m{1}` for the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Mat4 = glm::mat4;

namespace Axis {
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Left{-1, 0, 0};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Down{0, -1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Back{0, 0, -1};
} // namespace Axis

/// Vectors no longer than this have no direction.
inline constexpr float NoLength = 1e-5f;

template <int N>
using FloatVector = glm::vec<N, float>;

template <int N>
float Dot(FloatVector<N> a, FloatVector<N> b) {
    return glm::dot(a, b);
}

inline Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}

template <int N>
float LengthSquared(FloatVector<N> v) {
    return Dot(v, v);
}

template <int N>
float Length(FloatVector<N> v) {
    return std::sqrt(Dot(v, v));
}

template <int N>
float DistanceSquared(FloatVector<N> a, FloatVector<N> b) {
    return LengthSquared(a - b);
}

template <int N>
float Distance(FloatVector<N> a, FloatVector<N> b) {
    return Length(a - b);
}

/// Zero stays zero.
template <int N>
FloatVector<N> Normalized(FloatVector<N> v) {
    const float length = Length(v);
    return length > NoLength ? v / length : FloatVector<N>(0);
}

template <int N>
FloatVector<N> ClampLength(FloatVector<N> v, float maximum) {
    return LengthSquared(v) > maximum * maximum ? Normalized(v) * maximum : v;
}

template <int N>
FloatVector<N> LerpUnclamped(FloatVector<N> from, FloatVector<N> to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to 0..1.
template <int N>
FloatVector<N> Lerp(FloatVector<N> from, FloatVector<N> to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

template <int N>
FloatVector<N> MoveTowards(FloatVector<N> from, FloatVector<N> to, float maximumStep) {
    const float distance = Distance(from, to);
    return distance == 0 || distance <= maximumStep ? to : from + (to - from) / distance * maximumStep;
}

/// The angle between two directions in degrees, 0..180; 0 when either is zero.
template <int N>
float Angle(FloatVector<N> a, FloatVector<N> b) {
    const float lengths = std::sqrt(LengthSquared(a) * LengthSquared(b));
    return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * RadToDeg;
}

/// Degrees; about the up axis, a turn from forward to right is positive.
inline float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

/// Degrees; counter-clockwise is positive.
inline float SignedAngle(Vec2 from, Vec2 to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

inline Vec3 Reflect(Vec3 direction, Vec3 normal) {
    return direction - 2 * Dot(direction, normal) * normal;
}

/// The floor-plane half of a vector.
constexpr Vec2 XZ(Vec3 v) {
    return {v.x, v.z};
}

constexpr Vec3 FromXZ(Vec2 v, float y = 0) {
    return {v.x, y, v.y};
}

constexpr Vec3 WithY(Vec3 v, float y) {
    return {v.x, y, v.z};
}

inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Ignores perspective.
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return Vec3(matrix * Vec4(point, 1));
}

inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    return Vec3(matrix * Vec4(vector, 0));
}

/// Divides by w.
inline Vec3 ProjectPoint(const Mat4& matrix, Vec3 point) {
    const Vec4 projected = matrix * Vec4(point, 1);
    return Vec3(projected) / projected.w;
}

} // namespace halvorn
