/*
 * Builds, blends and limits rotations, in degrees unless a name says radians. Directions are
 * normalised first, and a zero result marks a missing direction or axis, which gets a fallback
 * instead of reaching the quaternion maths.
 */
#include "engine/math/Rotation.h"

namespace halvorn {
namespace {

Vec3 AnyPerpendicular(Vec3 direction) {
    // A nearly vertical direction is crossed with forward instead, as its product with up would be
    // close to zero.
    const Vec3 side = Cross(direction, std::abs(direction.y) < 0.99f ? Axis::Up : Axis::Forward);
    return Normalized(Cross(side, direction));
}

/// The axis of the shortest turn between two unit vectors.
Vec3 TurningAxis(Vec3 from, Vec3 to) {
    // Zero when the vectors are parallel. For opposite ones any perpendicular axis gives a half
    // turn; for equal ones the angle is 0 and the axis does not matter.
    const Vec3 axis = Normalized(Cross(from, to));
    return axis == Vec3(0) ? AnyPerpendicular(from) : axis;
}

} // namespace

Quat Euler(Vec3 degrees) {
    const Vec3 radians = degrees * DegToRad;
    return glm::angleAxis(radians.y, Axis::Up) * glm::angleAxis(radians.x, Axis::Right) *
           glm::angleAxis(radians.z, Axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // The horizontal length of the turned forward axis, which is the cosine of the pitch.
    const float level = Length(XZ(axes[2]));
    Vec3 radians(std::atan2(-axes[2].y, level), std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y));
    // Looking straight up or down, yaw and roll are one turn; it is reported as yaw.
    if (level < 1e-4f)
        radians = {radians.x, std::atan2(-axes[0].z, axes[0].x), 0};
    // A quarter turn to the left, -90, becomes 270, while rounding errors just below zero stay
    // near 0 instead of jumping to 360.
    const auto wrap = [](float angle) { return angle < -1e-6f ? angle * RadToDeg + 360 : std::abs(angle) * RadToDeg; };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? NoRotation : glm::angleAxis(degrees * DegToRad, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    const Vec3 right = Normalized(Cross(up, forward));
    // Covers a zero `forward` as well, for which FromToRotation gives the identity.
    if (right == Vec3(0))
        return FromToRotation(Axis::Forward, forward);
    return glm::quat_cast(glm::mat3(right, Cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    if (from == Vec3(0) || to == Vec3(0))
        return NoRotation;
    // The arctangent of sine and cosine stays accurate near 0 and 180 degrees, where an arccosine
    // would not.
    return glm::angleAxis(std::atan2(Length(Cross(from, to)), Dot(from, to)), TurningAxis(from, to));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation, so a negative dot product flips `to`
    // and the blend takes the shorter way.
    return glm::normalize(from * (1 - t) + to * (Dot(from, to) < 0 ? -t : t));
}

float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maximumDegrees) {
    const float angle = Angle(from, to);
    // Rotations 90 degrees apart with a limit of 30 blend by a third. The test for 0 prevents a
    // division by zero when the limit is negative.
    return angle <= maximumDegrees || angle == 0 ? to : Slerp(from, to, maximumDegrees / angle);
}

Vec3 RotateTowards(Vec3 from, Vec3 to, float maximumRadians, float maximumLengthChange) {
    const Vec3 start = Normalized(from);
    const Vec3 end = Normalized(to);
    // A zero vector has no direction to turn, so the change is a straight move.
    if (start == Vec3(0) || end == Vec3(0))
        return MoveTowards(from, to, maximumLengthChange);
    const float length = MoveTowards(Length(from), Length(to), maximumLengthChange);
    if (Angle(start, end) * DegToRad <= maximumRadians)
        return end * length;
    return glm::angleAxis(maximumRadians, TurningAxis(start, end)) * start * length;
}

} // namespace halvorn
