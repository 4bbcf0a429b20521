/*
 * Finds the first key beyond x and blends from the key before it; where keys share an x, the last
 * one's value holds there.
 */
#include "engine/math/Curve.h"

namespace halvorn {

float Curve::Evaluate(float x) const {
    if (Keys.empty())
        return 0;
    const auto next = std::ranges::find_if(Keys, [x](Vec2 key) { return x < key.x; });
    if (next == Keys.begin())
        return next->y;
    const Vec2 previous = *(next - 1);
    return next == Keys.end() ? previous.y : Lerp(previous.y, next->y, InverseLerp(previous.x, next->x, x));
}

} // namespace halvorn
