/*
 * Walks the pointers that lead from kinds and builds to their particles, actions and weapons, and
 * hands what it finds to the particle manager, the action manager and the level's WeaponRegistry.
 * The small helpers accept null, so the walks can pass on optional parts unchecked. RegisterWeapon
 * is the one way into the registry: RegisterKinds stores the index it returns in the kind, while
 * RegisterRobots drops it and only makes sure that the entry exists. Since the registry may not
 * grow while a job runs, neither may these calls overlap with one.
 */
#include "horde/LevelRegistration.h"

#include "actions/ActionManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/base/Log.h"
#include "horde/EntityCatalog.h"
#include "horde/HordeSettings.h"
#include "horde/WeaponRegistry.h"
#include "particles/ParticleManager.h"
#include "players/PlayerManager.h"

namespace halvorn::LevelRegistration {
namespace {

constexpr float UpgradedWeaponMultiplier = 1.25f;
constexpr std::array HandSlots{EquipmentType::LeftWeapon, EquipmentType::RightWeapon};

// Passed as the callback for whole lists of pointers, so a null entry in a list is skipped and the
// rest still get registered.
void RegisterParticle(ParticleConfiguration* kind) {
    if (kind)
        ParticleManager::Instance()->RegisterParticleConfiguration(*kind);
}

void RegisterImpactParticles(const ImpactParticleEmissionConfiguration* impact) {
    if (!impact)
        return;
    for (const ImpactParticleEmissionData& emission : impact->Emissions()) {
        std::ranges::for_each(emission.Configurations(), RegisterParticle);
        std::ranges::for_each(emission.BloodDropConfigurations(), RegisterParticle);
    }
}

void RegisterWeaponParticles(const WeaponConfiguration* weapon) {
    if (!weapon)
        return;
    // An empty list is logged but does not end the function: the loop over it does nothing, and
    // the muzzle particles are still registered.
    if (weapon->ProjetileParticleConfigurations().empty())
        Log::Error("Weapon config {} misses a projectile config and is therfor unusable!", weapon->AssetName());
    std::ranges::for_each(weapon->ProjetileParticleConfigurations(), RegisterParticle);
    std::ranges::for_each(weapon->MuzzleParticleConfigurations(), RegisterParticle);
}

void RegisterActions(const EntityConfiguration& kind) {
    for (size_t i = 0; i < kind.Actions().size(); ++i) {
        // The try block sits inside the loop so that an action that throws costs only itself. The
        // index in the log tells which one of the kind's actions it was.
        try {
            ActionManager::Instance()->RegisterActionConfiguration(*kind.Actions()[i]);
        } catch (...) {
            Log::Error("II. Error on registering entity actions: {} {}", kind.AssetName(), i);
            Log::CurrentException("registering an action");
        }
    }
}

const WeaponConfiguration* WeaponOf(const CharacterModuleInstance& module) {
    return module.Configuration() ? module.Configuration()->WeaponConfiguration() : nullptr;
}

// Three links may be missing here: the module in the slot, its simple data, and the weapon in that
// data. Each gives null, which callers take as no drone weapon.
const WeaponConfiguration* DroneWeaponOf(const AbstractPlayerData& build) {
    const CharacterModuleConfiguration* drone = build.Equipment(EquipmentType::Drone).Configuration();
    return drone && drone->SimpleData() ? drone->SimpleData()->DroneWeapon() : nullptr;
}

// The factor is part of a registry entry's identity. The same weapon carried once plain and once
// upgraded gives two entries, with 1 and 1.25, while two plain ones share a single entry.
float MultiplierOf(const CharacterModuleInstance& module) {
    return module.IsUpgraded() ? UpgradedWeaponMultiplier : 1;
}

// Takes the abstract build so that saved players and bosses can share it.
void RegisterBuildParticles(const AbstractPlayerData& build) {
    for (const EquipmentType hand : HandSlots)
        RegisterWeaponParticles(WeaponOf(build.Equipment(hand)));
    RegisterWeaponParticles(DroneWeaponOf(build));
    for (const CharacterModuleInstance& module : build.Equipment())
        if (module.Configuration())
            for (const auto& [slot, extension] : module.Configuration()->ExtensionsSimple())
                std::ranges::for_each(extension->Particles(), RegisterParticle);
}

void RegisterPlayerWeapons(WeaponRegistry& weapons, const PlayerData& build) {
    if (const WeaponConfiguration* weapon = DroneWeaponOf(build))
        RegisterWeapon(weapons, *weapon, MultiplierOf(build.Equipment(EquipmentType::Drone)));
    // The drone's slot is asked a second time because its module can name a weapon directly, apart
    // from the one in its simple data that was handled above.
    for (const EquipmentType slot : {EquipmentType::LeftWeapon, EquipmentType::RightWeapon, EquipmentType::Drone})
        if (const WeaponConfiguration* weapon = WeaponOf(build.Equipment(slot)))
            RegisterWeapon(weapons, *weapon, MultiplierOf(build.Equipment(slot)));
}

} // namespace

// Impact actions are registered on each call, even when the registry already holds the weapon. The
// index stays valid afterwards, because the registry only appends.
int RegisterWeapon(WeaponRegistry& weapons, const WeaponConfiguration& weapon, float upgradeMultiplier) {
    for (ActionConfiguration* action : weapon.ImpactActions())
        ActionManager::Instance()->RegisterActionConfiguration(*action);
    return weapons.Add(weapon, upgradeMultiplier);
}

void RegisterKinds(WeaponRegistry& weapons, const EntityCatalog& kinds) {
    for (EntityConfiguration* kind : kinds.Configurations()) {
        RegisterImpactParticles(kind->ImpactEmission());
        RegisterImpactParticles(kind->DeathEmission());
        // Kinds use the plain factor of 1. A kind without a weapon keeps the index it had, and new
        // entities such as gore chunks copy that index from their kind, so this has to run before
        // they are built.
        if (const WeaponConfiguration* weapon = kind->WeaponConfiguration())
            kind->SetRuntimeWeaponIndex(RegisterWeapon(weapons, *weapon, 1));
        RegisterWeaponParticles(kind->WeaponConfiguration());
        RegisterActions(*kind);
        RegisterParticle(kind->ShieldConfiguration());
        RegisterParticle(kind->ShadowParticle());
        RegisterParticle(kind->ShadowParticleNight());
    }
}

void RegisterRobots(WeaponRegistry& weapons, const HordeSettings& settings) {
    RegisterImpactParticles(settings.PlayerImpactEmission);
    for (const PlayerData& player : PlayerManager::SaveData().PlayerDatas) {
        RegisterBuildParticles(player);
        RegisterPlayerWeapons(weapons, player);
    }
    for (const auto& boss : PlayerManager::Instance()->Bosses())
        RegisterBuildParticles(*boss);
}

} // namespace halvorn::LevelRegistration
