/*
 * Draws points in a ball by retrying points of the enclosing cube until one lies inside, which
 * keeps them evenly spread, and draws integers from a range.
 */
#include "engine/math/Random.h"

namespace halvorn {
namespace {

template <int N>
FloatVector<N> InsideUnitBall(RandomGenerator& generator) {
    FloatVector<N> point;
    do {
        for (int axis = 0; axis < N; ++axis)
            point[axis] = generator.Range(-1.f, 1.f);
    } while (LengthSquared(point) > 1);
    return point;
}

} // namespace

int RandomGenerator::Range(int low, int high) {
    // 64 bits hold the widest span. A reversed range counts down: from 5 to 2 gives 5, 4 or 3.
    const int64_t span = int64_t{high} - low;
    if (span == 0)
        return low;
    const auto offset = static_cast<int64_t>(NextBits() % static_cast<uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? low + offset : low - offset);
}

Vec2 RandomGenerator::InsideUnitCircle() {
    return InsideUnitBall<2>(*this);
}

Vec3 RandomGenerator::InsideUnitSphere() {
    return InsideUnitBall<3>(*this);
}

} // namespace halvorn
