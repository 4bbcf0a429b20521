#pragma once

#include "engine/math/Vector.h"

#include <optional>

namespace halvorn {

/// A rectangle between its lower left and upper right corners.
struct Rect {
    Vec2 Min{};
    Vec2 Max{};

    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x < Max.x && point.y < Max.y;
    }

    bool operator==(const Rect&) const = default;
};

/// A box along the axes. It starts empty and grows around what it is given.
struct Bounds {
    Vec3 Min{FloatMax};
    Vec3 Max{-FloatMax};

    bool IsEmpty() const { return Min.x > Max.x; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0) : Max - Min; }
    Vec3 Center() const { return (Min + Max) * 0.5f; }

    void Include(Vec3 point) {
        Min = glm::min(Min, point);
        Max = glm::max(Max, point);
    }

    void Include(const Bounds& other) {
        Min = glm::min(Min, other.Min);
        Max = glm::max(Max, other.Max);
    }

    /// The box around this one's transformed corners.
    Bounds Transformed(const Mat4& matrix) const {
        Bounds result;
        for (int corner = 0; corner < 8 && !IsEmpty(); ++corner)
            result.Include(TransformPoint(matrix, glm::mix(Min, Max, glm::bvec3(corner & 1, corner & 2, corner & 4))));
        return result;
    }
};

/// A half line with a unit direction.
struct Ray {
    Vec3 Origin{};
    Vec3 Direction = Axis::Forward;

    Vec3 PointAt(float distance) const { return Origin + Direction * distance; }

    /// Where it meets the plane, or nothing when it runs along it or away from it.
    std::optional<Vec3> HitPlane(Vec3 pointOnPlane, Vec3 normal) const {
        const float approach = Dot(Direction, normal);
        if (std::abs(approach) < NoLength)
            return std::nullopt;
        const float distance = Dot(pointOnPlane - Origin, normal) / approach;
        return distance >= 0 ? std::optional(PointAt(distance)) : std::nullopt;
    }
};

} // namespace halvorn
