/*
 * Rounds values, measures angles and distances, finds where lines and segments meet, and draws
 * random numbers from a caller's generator. The three functions that can fail test their
 * denominator before dividing by it. The segment test uses SpansOverlap twice over, first on the
 * bounding boxes and then on the positions along each segment. Both Range overloads share Draw.
 */
#include "core/utils/MathUtils.h"

#include "engine/math/Random.h"

#include <algorithm>

namespace halvorn::MathUtils {
namespace {

/// Lines closer than this to sharing a plane do share it; lines closer than this to parallel are.
constexpr float LineTolerance = 0.0001f;

/// Whether the span between a1 and a2 comes within `epsilon` of the span between b1 and b2.
bool SpansOverlap(float a1, float a2, float b1, float b2, float epsilon) {
    // The ends of a span may come in either order, hence max and min. A gap separates the spans
    // only when it is wider than epsilon: 0..1 and 1.05..2 overlap at 0.1 but not at 0.01.
    const auto isBelow = [epsilon](float low, float high) { return low < high && high - low > epsilon; };
    return !isBelow(std::max(a1, a2), std::min(b1, b2)) && !isBelow(std::max(b1, b2), std::min(a1, a2));
}

double Draw(RandomGenerator& random, double min, double max) {
    constexpr int FractionBits = 53;
    // Keeps the top 53 bits, as many as a double's significand holds, so unit is exact and stays
    // below 1.
    const double unit = std::ldexp(static_cast<double>(random.NextBits() >> (64 - FractionBits)), -FractionBits);
    return min + (max - min) * unit;
}

} // namespace

float Round(float value, float factor) {
    // At factor 4, 1.3 becomes 5.2, then 5, then 1.25. The call is qualified because this
    // namespace's own Round overloads hide the engine's.
    return halvorn::Round(value * factor) / factor;
}

Quat Round(Quat value, float factor) {
    return {Round(value.w, factor), Round(value.x, factor), Round(value.y, factor), Round(value.z, factor)};
}

float ClampInnerAngle(float angle) {
    // 190 becomes -170 and -190 becomes 170, but 600 only comes down to 240.
    if (angle < -180)
        angle += 360;
    return angle > 180 ? angle - 360 : angle;
}

Quat InverseTransformQuaternion(Quat worldRotation, Quat rotation) {
    return Inverse(worldRotation) * rotation;
}

float GetSignedAngleY(Vec3 forwardA, Vec3 forwardB) {
    return DeltaAngle(Yaw(forwardA), Yaw(forwardB));
}

float GetDistanceToLine(Vec2 point, Vec2 linePoint1, Vec2 linePoint2) {
    const Vec2 along = linePoint2 - linePoint1;
    const Vec2 toLine = linePoint1 - point;
    // The cross product is the area of the parallelogram on the two vectors; divided by its base,
    // it leaves the height.
    return std::abs(toLine.y * along.x - toLine.x * along.y) / Length(along);
}

Vec3 NearestPointOnFiniteLine(Vec3 start, Vec3 end, Vec3 point) {
    const Vec3 direction = Normalized(end - start);
    // The projection is clamped to the segment's length, so a point beyond an end maps to that
    // end.
    return start + direction * Clamp(Dot(point - start, direction), 0, Distance(start, end));
}

bool LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2, Vec3 lineVec2) {
    // normal is perpendicular to both lines. If the points are apart along it, the lines pass each
    // other; if it has almost no length, they are parallel.
    const Vec3 normal = Cross(lineVec1, lineVec2);
    const Vec3 between = linePoint2 - linePoint1;
    const bool meet = std::abs(Dot(between, normal)) < LineTolerance && LengthSquared(normal) > LineTolerance;
    intersection =
        meet ? linePoint1 + lineVec1 * (Dot(Cross(between, lineVec2), normal) / LengthSquared(normal)) : Vec3(0);
    return meet;
}

bool LineSegmentsIntersectionWithPrecisonControlXZ(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4, Vec3& intersection,
                                                   float epsilon) {
    intersection = Vec3(0);
    if (!SpansOverlap(p1.x, p2.x, p3.x, p4.x, epsilon) || !SpansOverlap(p1.z, p2.z, p3.z, p4.z, epsilon))
        return false;

    const Vec3 a = p2 - p1;
    const Vec3 b = p3 - p4;
    const Vec3 c = p1 - p3;
    // How far along each segment the crossing lies, times the denominator. The tolerance applies to these.
    const float alongFirst = b.z * c.x - b.x * c.z;
    const float alongSecond = a.x * c.z - a.z * c.x;
    const float denominator = a.z * b.x - a.x * b.z;
    // The span from 0 to denominator may run either way, so a negative denominator needs no case
    // of its own. In x and z, (0, 0)-(2, 2) and (0, 2)-(2, 0) give -4, -4 and -8: both crossings
    // lie halfway, at (1, 1).
    const auto isOnSegment = [&](float along) { return SpansOverlap(along, along, 0, denominator, epsilon); };
    if (denominator == 0 || !isOnSegment(alongFirst) || !isOnSegment(alongSecond))
        return false;

    intersection = {p1.x + a.x * alongFirst / denominator, 0, p1.z + a.z * alongFirst / denominator};
    return true;
}

bool ClosestPointsOnTwoLines(Vec3& closestPointLine1, Vec3& closestPointLine2, Vec3 linePoint1, Vec3 lineVec1,
                             Vec3 linePoint2, Vec3 lineVec2) {
    closestPointLine1 = closestPointLine2 = Vec3(0);
    const float a = Dot(lineVec1, lineVec1);
    const float b = Dot(lineVec1, lineVec2);
    const float e = Dot(lineVec2, lineVec2);
    // The nearest points are those whose joining vector is perpendicular to both lines, which
    // gives two equations in two unknowns. Their determinant is 0 when the directions are parallel
    // or one of them is zero.
    const float determinant = a * e - b * b;
    if (determinant == 0)
        return false;

    const Vec3 between = linePoint1 - linePoint2;
    const float c = Dot(lineVec1, between);
    const float f = Dot(lineVec2, between);
    closestPointLine1 = linePoint1 + lineVec1 * ((b * f - c * e) / determinant);
    closestPointLine2 = linePoint2 + lineVec2 * ((a * f - c * b) / determinant);
    return true;
}

float Range(RandomGenerator& random, float min, float max) {
    return static_cast<float>(Draw(random, min, max));
}

int Range(RandomGenerator& random, int min, int max) {
    // The cast drops the fraction, so 0 to 3 gives 0, 1 or 2.
    return static_cast<int>(Draw(random, min, max));
}

void NormalizeQuaternion(Quat& q) {
    q = glm::normalize(q);
}

} // namespace halvorn::MathUtils
