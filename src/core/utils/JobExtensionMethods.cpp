/*
 * Turns one rotation towards another by a limited angle, and intersects a line with a plane.
 */
#include "core/utils/JobExtensionMethods.h"

namespace halvorn::JobExtensionMethods {

Quat RotateTowards(Quat from, Quat to, float maximumRadians) {
    // Angle gives exactly 0 for nearly equal rotations, which must not reach the division.
    // Otherwise 0.5 allowed out of 2 radians means a quarter of the arc.
    const float angle = JobExtensionMethods::Angle(from, to);
    if (angle == 0)
        return to;
    // fmin also turns not-a-number into 1.
    return glm::normalize(glm::slerp(from, to, std::fmin(maximumRadians / angle, 1.f)));
}

bool LinePlaneIntersection(Vec3& intersection, Vec3 linePoint, Vec3 lineVec, Vec3 planeNormal, Vec3 planePoint) {
    constexpr float Parallel = 0.0001f;
    const float approach = Dot(lineVec, planeNormal);
    const bool meets = std::abs(approach) >= Parallel;
    // The distance along the line is the plane's offset along the normal divided by approach: 3 at
    // 0.5 gives 6.
    intersection =
        meets ? linePoint + Normalized(lineVec) * (Dot(planePoint - linePoint, planeNormal) / approach) : Vec3(0);
    return meets;
}

} // namespace halvorn::JobExtensionMethods
