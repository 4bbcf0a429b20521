#pragma once

#include "engine/math/Vector.h"

namespace halvorn {

class WeaponConfiguration;
struct EntityValueData;

/// The directions of the projectiles of one shot, drawn one after the other.
class ShotPattern {
public:
    /// Draws how many there are and, unless `ignoreDeviation`, how far the whole shot misses its aim.
    ShotPattern(const WeaponConfiguration& weapon, const EntityValueData& shooter, Vec3 aimDirection,
                bool ignoreDeviation, float upgradeModifier);

    /// 0 for a pattern that is not known, which is logged.
    int Count() const { return _count; }
    /// Call it once for each projectile.
    Vec3 Next();
    /// The middle of the fan; for a pattern without one, the direction that a further projectile would take.
    Vec3 Direction() const { return _direction; }

private:
    Vec3 Deviate(Vec3 direction, float maximumAngle) const;

    const WeaponConfiguration& _weapon;
    Vec3 _aim{};
    Vec3 _direction{};
    /// Degrees.
    float _cone;
    int _count;
    int _drawn = 0;
};

} // namespace halvorn
