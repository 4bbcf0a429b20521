#pragma once

#include "engine/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

namespace halvorn {

/// Always give it a value, such as NoRotation. Its constructor takes w first; `rotation * vector` turns a vector.
using Quat = glm::quat;

inline constexpr Quat NoRotation{1, 0, 0, 0};

/// Degrees, applied about z, then x, then y. A positive x tilts forward down; a positive y turns it right.
Quat Euler(Vec3 degrees);

inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}

/// The angles that Euler takes, each within 0..360.
Vec3 EulerAngles(Quat rotation);

/// The identity for a zero axis.
Quat AngleAxis(float degrees, Vec3 axis);

/// Puts +z on `forward`. The identity for zero; along `up`, the shortest turn from +z.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);

/// The shortest turn from one direction to another.
Quat FromToRotation(Vec3 from, Vec3 to);

/// Along the shorter arc at constant speed; `t` is clamped to 0..1.
Quat Slerp(Quat from, Quat to, float t);

/// Along the shorter arc, normalised; cheaper than Slerp. `t` is clamped to 0..1.
Quat Lerp(Quat from, Quat to, float t);

/// Degrees, 0..180.
float Angle(Quat a, Quat b);

Quat RotateTowards(Quat from, Quat to, float maximumDegrees);

/// Turns `from` by at most the angle, and changes its length by at most `maximumLengthChange`.
Vec3 RotateTowards(Vec3 from, Vec3 to, float maximumRadians, float maximumLengthChange = 0);

/// Of a unit quaternion.
inline Quat Inverse(Quat rotation) {
    return glm::conjugate(rotation);
}

inline float Dot(Quat a, Quat b) {
    return glm::dot(a, b);
}

/// The heading of a direction in degrees: 0 is forward, 90 right.
inline float Yaw(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * RadToDeg;
}

/// Scales, then rotates, then moves.
inline Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale = Vec3(1)) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace halvorn
