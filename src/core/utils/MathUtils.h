#pragma once

#include "engine/math/Rotation.h"

namespace halvorn {
class RandomGenerator;
}

/// Rounding, angles and lines. A function that finds no point returns false and leaves its results at zero.
namespace halvorn::MathUtils {

/// To the nearest multiple of 1 / `factor`; ties go to the even neighbour.
float Round(float value, float factor);
Quat Round(Quat value, float factor);

/// Brings degrees towards -180..180 by at most one full turn.
float ClampInnerAngle(float angle);

/// `rotation` as seen from `worldRotation`.
Quat InverseTransformQuaternion(Quat worldRotation, Quat rotation);

/// The turn about the up axis from one direction to another, in degrees above -180 and up to 180.
float GetSignedAngleY(Vec3 forwardA, Vec3 forwardB);

/// The distance from `point` to the infinite line through the two others, which must differ.
float GetDistanceToLine(Vec2 point, Vec2 linePoint1, Vec2 linePoint2);

Vec3 NearestPointOnFiniteLine(Vec3 start, Vec3 end, Vec3 point);

/// Where two lines meet; false when they are parallel or pass each other.
bool LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2, Vec3 lineVec2);

/// Where the segments p1-p2 and p3-p4 cross, seen from above; the point's y is 0. With a large `epsilon`, a crossing
/// a little beyond a segment's end counts too.
bool LineSegmentsIntersectionWithPrecisonControlXZ(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Vec3& intersection,
                                                   float epsilon);

/// The point of each line that is nearest to the other; false when they are parallel.
bool ClosestPointsOnTwoLines(Vec3& closestPointLine1, Vec3& closestPointLine2, Vec3 linePoint1, Vec3 lineVec1,
                             Vec3 linePoint2, Vec3 lineVec2);

/// A draw from a generator of the caller's own; `max` is excluded.
float Range(RandomGenerator& random, float min, float max);
int Range(RandomGenerator& random, int min, int max);

void NormalizeQuaternion(Quat& q);

} // namespace halvorn::MathUtils
