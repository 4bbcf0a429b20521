#pragma once

#include "horde/HordeState.h"

namespace halvorn {

/// The muzzles of one volley in firing order, in the shooter's own frame.
class MuzzlePattern {
public:
    /// `offset` is the right-hand muzzle, already scaled.
    MuzzlePattern(EntityWieldingType wielding, Vec3 offset);

    std::span<const Vec3> Offsets() const { return std::span(_offsets).first(_count); }

private:
    std::array<Vec3, static_cast<size_t>(EntityWieldingType::Hex)> _offsets{};
    size_t _count = 0;
};

/// Fires the volley that an entity has due: one shot and its flashes from each muzzle, all in one direction, and the
/// sounds. A kind without a weapon only makes its sound; its actions do the damage.
void SpawnAttack(const HordeState& state, const EntityInstanceData& shooter);

} // namespace halvorn
