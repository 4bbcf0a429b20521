#pragma once

#include "data/enums/EntityEnums.h"
#include "engine/math/Vector.h"

namespace halvorn {

class WeaponConfiguration;

/// One bounce of a gore chunk.
struct GoreHitData {
    Vec3 _hitPoint{0};
    Vec3 _hitNormal{0};
    float _hitPower = 0;
    /// The chunk dissolves from it.
    bool _isFatal = false;
};

/// One pickup lying on the floor.
struct PickupData {
    Vec3 _position{0};
    /// The game time at which it expires; 0 once it is gone.
    float _killTime = 0;
    PickupType _pickupType = PickupType::Health;
    /// The slot of the particle that shows it.
    int _particleIndex = 0;
    /// The amount that it grants.
    float _value = 0;
};

/// What a weapon index stands for.
struct RegisteredWeapon {
    const WeaponConfiguration* Weapon = nullptr;
    float UpgradeMultiplier = 1;

    bool operator==(const RegisteredWeapon&) const = default;
};

} // namespace halvorn
