#pragma once

#include <optional>

#include "engine/math/Vector.h"

namespace halvorn {

/// The launch velocity of the flatter of the two arcs that carry a projectile from `start` to `target`, or nothing when
/// the target is out of reach at that speed. `gravity` is the vertical acceleration: negative pulls down, and 0 gives
/// the straight line.
std::optional<Vec3> SolveBallisticArc(const Vec3& start, const Vec3& target, float speed, float gravity);

} // namespace halvorn
