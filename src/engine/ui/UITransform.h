#pragma once

#include "engine/math/Geometry.h"

namespace halvorn {

/// Carries points from one flat space to another: scaled, turned and moved.
struct UITransform {
    Vec2 X{1, 0};
    Vec2 Y{0, 1};
    Vec2 Origin{};

    Vec2 Apply(Vec2 point) const { return Origin + X * point.x + Y * point.y; }

    /// The reverse of Apply. A transform with a scale of zero gives a point that no rectangle contains.
    Vec2 Undo(Vec2 point) const {
        const float determinant = X.x * Y.y - X.y * Y.x;
        const Vec2 p = point - Origin;
        return determinant == 0 ? Vec2(FloatMax) : Vec2(p.x * Y.y - p.y * Y.x, p.y * X.x - p.x * X.y) / determinant;
    }

    /// The upright rectangle around a transformed one.
    Rect Apply(const Rect& area) const {
        const Vec2 half = area.Size() * 0.5f;
        const Vec2 reach = glm::abs(X * half.x) + glm::abs(Y * half.y);
        const Vec2 center = Apply(area.Center());
        return {center - reach, center + reach};
    }

    Vec2 Scale() const { return {Length(X), Length(Y)}; }
    bool IsUpright() const { return X.y == 0 && Y.x == 0; }

    /// `inner` first, then this.
    UITransform operator*(const UITransform& inner) const {
        return {X * inner.X.x + Y * inner.X.y, X * inner.Y.x + Y * inner.Y.y, Apply(inner.Origin)};
    }
};

} // namespace halvorn
