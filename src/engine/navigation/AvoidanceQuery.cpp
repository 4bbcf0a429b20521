/*
 * Keeps the headings around a walker as 64 bits and clears the way by elimination. The constructor
 * fixes the wanted direction as heading 0, InsertObstacle turns each relevant obstacle into an
 * arc, and BlockArc sets the bits inside it. FindClosestDirection then counts blocked bits both
 * ways from heading 0, so obstacles must be inserted before it is asked, in any order.
 */
#include "engine/navigation/AvoidanceQuery.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/math/Scalar.h"

namespace halvorn {
namespace {

// Must equal the number of bits in _blocked; one heading is 5.625 degrees.
constexpr int HeadingCount = 64;
constexpr float HalfTurn = HeadingCount / 2.0f;
constexpr float QuarterTurn = HeadingCount / 4.0f;
constexpr float RadiansPerHeading = Pi / HalfTurn;

/// atan2 in headings, good to a twentieth of one and several times cheaper than the library's.
float HeadingOf(float right, float ahead) {
    // The angle is worked out within an eighth of a turn and then unfolded: (1, 1) gives 8
    // headings, (1, -1) gives 24. The arguments must not both be 0, or the slope would be 0 / 0.
    const float across = std::abs(right);
    const float along = std::abs(ahead);
    const float slope = std::min(across, along) / std::max(across, along);
    float heading = slope * (QuarterTurn / 2 + 0.273f / RadiansPerHeading * (1 - slope));
    if (across > along)
        heading = QuarterTurn - heading;
    if (ahead < 0)
        heading = HalfTurn - heading;
    return std::copysign(heading, right);
}

Vec2 RightOf(Vec2 forward) {
    return {forward.y, -forward.x};
}

} // namespace

AvoidanceQuery::AvoidanceQuery(const Vec3& position, const Vec3& desiredDirection, float innerRadius, float outerRadius,
                               float speed)
    : _position(XZ(position)), _forward(Normalized(XZ(desiredDirection))), _innerRadius(innerRadius),
      _outerRadius(outerRadius), _speed(speed) {
    if (_forward == Vec2(0))
        _forward = XZ(Axis::Forward);
}

void AvoidanceQuery::InsertObstacle(const Vec3& position, const Vec3& velocity, float radius) {
    const Vec2 offset = XZ(position) - _position;
    const float distanceSquared = Dot(offset, offset);
    // An obstacle on the walker's very spot lies in no direction; every heading leads out of it.
    if (!(distanceSquared > 0 && distanceSquared <= _outerRadius * _outerRadius))
        return;

    // Widening the obstacle by the walker's radius lets the walker count as a point. At distance 5
    // and reach 3 the tangent is 4 long, and the half width about 6.5 headings. A walker already
    // touching the obstacle loses the quarter turns on both sides of it.
    const float reach = radius + _innerRadius;
    const float tangentSquared = distanceSquared - reach * reach;
    float halfWidth = QuarterTurn;
    if (tangentSquared > 0) {
        const float distance = std::sqrt(distanceSquared);
        const float recedingSpeed = Dot(XZ(velocity), offset) / distance;
        // Multiplied out to avoid dividing by a closing speed of 0 or less, at which the obstacle
        // is never caught.
        if (recedingSpeed > 0 && distance * _speed > _outerRadius * (_speed - recedingSpeed))
            return;
        halfWidth = HeadingOf(reach, std::sqrt(tangentSquared));
    }
    BlockArc(HeadingOf(Dot(offset, RightOf(_forward)), Dot(offset, _forward)), halfWidth);
}

std::optional<Vec3> AvoidanceQuery::FindClosestDirection() const {
    const int toTheRight = std::countr_one(_blocked);
    if (toTheRight == 0)
        return FromXZ(_forward);
    if (toTheRight == HeadingCount)
        return std::nullopt;

    // Bit 63 is one heading to the left, hence the + 1. Ties go to the right.
    const int toTheLeft = std::countl_one(_blocked) + 1;
    const float angle = static_cast<float>(toTheRight <= toTheLeft ? toTheRight : -toTheLeft) * RadiansPerHeading;
    return FromXZ(_forward * std::cos(angle) + RightOf(_forward) * std::sin(angle));
}

void AvoidanceQuery::BlockArc(float center, float halfWidth) {
    // Adding a full turn keeps both ends positive, where truncating rounds down. The arc's own ends stay free.
    const int first = ToInt(center - halfWidth + HeadingCount) + 1;
    const int end = 2 * HeadingCount - ToInt(HeadingCount - center - halfWidth);
    // The half width is at most a quarter turn, so the shift stays below 64. An arc that falls
    // between two headings blocks nothing.
    if (end > first)
        _blocked |= std::rotl((uint64_t{1} << (end - first)) - 1, first);
}

} // namespace halvorn
