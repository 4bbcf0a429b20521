#pragma once

namespace halvorn {

class EntityCatalog;
class HordeSettings;
class WeaponConfiguration;
class WeaponRegistry;

/// Particles, actions and weapons must be made known before a level starts, because atlases and job tables are built
/// from them. These functions do that for everything that fights.
namespace LevelRegistration {

/// Registers a weapon and its impact actions, and gives its index.
int RegisterWeapon(WeaponRegistry& weapons, const WeaponConfiguration& weapon, float upgradeMultiplier);

/// Registers what the kinds use, and tells each the index of its weapon.
void RegisterKinds(WeaponRegistry& weapons, const EntityCatalog& kinds);

/// Registers what the bosses carry, and all four players' builds, since any of them may join later.
void RegisterRobots(WeaponRegistry& weapons, const HordeSettings& settings);

} // namespace LevelRegistration
} // namespace halvorn
