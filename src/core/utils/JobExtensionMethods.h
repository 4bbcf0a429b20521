#pragma once

#include "engine/math/Rotation.h"

/// Pure functions for job code. Unlike the engine's, their angles are radians.
namespace halvorn::JobExtensionMethods {

/// The angle between two rotations in radians; exactly 0 when they are all but equal.
inline float Angle(Quat q1, Quat q2) {
    constexpr float SameRotation = 0.999999f;
    const float dot = Dot(q1, q2);
    return dot > SameRotation ? 0 : 2 * std::acos(std::fmin(std::abs(dot), 1.f));
}

/// Turns `from` towards `to` along the shorter arc by at most `maximumRadians`.
Quat RotateTowards(Quat from, Quat to, float maximumRadians);

/// Where a line with a unit `lineVec` meets a plane; false and zero when it runs along it.
bool LinePlaneIntersection(Vec3& intersection, Vec3 linePoint, Vec3 lineVec, Vec3 planeNormal, Vec3 planePoint);

} // namespace halvorn::JobExtensionMethods
