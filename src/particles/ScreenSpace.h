#pragma once

#include "engine/math/Vector.h"

namespace halvorn {

/// The distance from a point to the endless line through two others, in x and y alone. It is infinite or not a number
/// when the two coincide, so that no radius accepts it.
inline float GetDistanceToLineXY(Vec3 point, Vec3 linePoint1, Vec3 linePoint2) {
    const float dx = linePoint2.x - linePoint1.x;
    const float dy = linePoint2.y - linePoint1.y;
    return std::abs((linePoint1.y - point.y) * dx - (linePoint1.x - point.x) * dy) / std::sqrt(dx * dx + dy * dy);
}

} // namespace halvorn
