#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vector.h"

namespace halvorn {

/// One steering decision of one walker on the floor plane. Each obstacle in range blocks an arc of headings; the answer
/// is the free heading nearest the wanted one. The query lives on the stack, takes any number of obstacles and shares
/// nothing, so jobs may use it freely.
class AvoidanceQuery {
public:
    /// `innerRadius` is the walker's body, `outerRadius` how far it looks ahead. Heights are ignored throughout.
    AvoidanceQuery(const Vec3& position, const Vec3& desiredDirection, float innerRadius, float outerRadius,
                   float speed);

    /// Adds a round obstacle. One that is moving away counts as being where the walker would catch up with it.
    void InsertObstacle(const Vec3& position, const Vec3& velocity, float radius);

    /// The free unit direction nearest the wanted one, or nothing when the walker is boxed in.
    std::optional<Vec3> FindClosestDirection() const;

    /// Whether every heading is blocked, so that no further obstacle can change the answer.
    bool IsBoxedIn() const { return _blocked == ~uint64_t{0}; }

private:
    void BlockArc(float center, float halfWidth);

    Vec2 _position{};
    Vec2 _forward{};
    float _innerRadius;
    float _outerRadius;
    float _speed;
    uint64_t _blocked = 0; ///< Bit n is the heading n 64ths of a turn to the right of the wanted one.
};

} // namespace halvorn
