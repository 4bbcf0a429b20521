#include "engine/navigation/Ballistics.h"

#include <cmath>

namespace halvorn {

std::optional<Vec3> SolveBallisticArc(const Vec3& start, const Vec3& target, float speed, float gravity) {
    // |offset - gravity t² / 2| = speed t is a quadratic in t², and the flat arc is its smaller root.
    const Vec3 offset = target - start;
    const float distanceSquared = Dot(offset, offset);
    const float linear = speed * speed + gravity * offset.y;
    const float discriminant = linear * linear - gravity * gravity * distanceSquared;
    if (!(speed > 0 && distanceSquared > 0 && linear > 0 && discriminant >= 0))
        return std::nullopt;

    const float timeSquared = 2 * distanceSquared / (linear + std::sqrt(discriminant));
    return (offset - Vec3(0, 0.5f * gravity * timeSquared, 0)) / std::sqrt(timeSquared);
}

} // namespace halvorn
