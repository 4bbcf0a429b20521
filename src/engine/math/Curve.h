#pragma once

#include "engine/math/Vector.h"

#include <initializer_list>
#include <vector>

namespace halvorn {

/// A function through keys (x, value) in ascending x, joined by straight lines and constant beyond its ends.
/// In content it is a list of pairs, or one number for a constant.
struct Curve {
    std::vector<Vec2> Keys;

    Curve() = default;
    Curve(std::initializer_list<Vec2> keys) : Keys(keys) {}

    /// 0 when there are no keys.
    float Evaluate(float x) const;
};

} // namespace halvorn
