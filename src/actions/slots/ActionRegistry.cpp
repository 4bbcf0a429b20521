/*
 * Collects the actions of player builds, bosses and map rewards into one table and prepares what
 * their results need. Every route ends in Register, which appends the action and its snapshot at
 * the same index, hands the weapons and particles of its results to the horde and the particle
 * manager, and then follows results that spawn further actions. Boss builds also give their icons
 * to the warning particles.
 */
#include "actions/slots/ActionRegistry.h"

#include "actions/ActionData.h"
#include "actions/Combatants.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/collectables/ItemConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Log.h"
#include "engine/graphics/Sprite.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/BossData.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

/// The damage factor of an upgraded module's weapon.
constexpr float UpgradedWeaponMultiplier = 2;

// The result must have a weapon, which the caller checks. The index that the horde returns is
// written back into the result, so the result can name its weapon by number.
void RegisterWeapon(ActionResultConfiguration& result, float upgrade) {
    const WeaponConfiguration& weapon = *result.Weapon();
    result.SetWeaponConfigurationIndex(Combatants::Horde().RegisterWeaponConfiguration(weapon, upgrade));
    for (const auto* kinds : {&weapon.ProjetileParticleConfigurations(), &weapon.MuzzleParticleConfigurations()})
        for (ParticleConfiguration* kind : *kinds)
            if (kind)
                ParticleManager::Instance()->RegisterParticleConfiguration(*kind);
}

// A missing particle is logged and skipped, so one incomplete result does not stop the rest from
// being registered.
void RegisterKind(const ActionResultConfiguration& result, ParticleConfiguration* kind) {
    if (kind)
        ParticleManager::Instance()->RegisterParticleConfiguration(*kind);
    else
        Log::Error("{} is missing a particle configuration!", result.AssetName());
}

void RegisterKinds(const ActionResultConfiguration& result) {
    switch (result.Type()) {
    case ActionResultType::Particle_Single:
    case ActionResultType::Particle_SingleParented: RegisterKind(result, result.ParticleConfiguration()); break;
    case ActionResultType::Particle_SingleRandom:
        // An empty list needs its own message, since the loop below would pass over it silently.
        if (result.ParticleConfigurations().empty())
            Log::Error("{} is missing a particle configurations!", result.AssetName());
        for (ParticleConfiguration* kind : result.ParticleConfigurations())
            RegisterKind(result, kind);
        break;
    case ActionResultType::Particle_Emission:
        ParticleManager::Instance()->RegisterEmissionParticleConfiguration(result.ParticleEmissionConfiguration());
        break;
    default: break;
    }
}

/// The warning that a boss shows before it uses a module takes the icon of that module's last action.
void SetWarningIcons(const BossData& boss, size_t bossIndex) {
    const auto& warnings = ParticleManager::Instance()->Settings().BossActionUsageParticleConfigurations;
    for (size_t slot = 0; slot < ActionButtonCount; ++slot) {
        const CharacterModuleConfiguration* module = boss.Equipment()[slot].Configuration();
        // The warnings lie in one flat list, boss after boss. If there were four buttons, slot 1
        // of the boss at index 2 would be at 2 * 4 + 1 = 9. A list too short for all bosses leaves
        // the later ones without an icon.
        const size_t place = bossIndex * ActionButtonCount + slot;
        if (!module || place >= warnings.size() || !warnings[place])
            continue;
        // Each action overwrites the texture of the one before, which is how the last one wins.
        for (const ActionConfiguration* action : module->Actions())
            if (action)
                warnings[place]->SetOverrideTexture(action->Icon());
    }
}

} // namespace

ActionRegistry::ActionRegistry() {
    // Register stops at Capacity, so neither vector ever has to grow beyond this and move its
    // elements. A span from Snapshots keeps pointing at valid entries, though it does not see
    // later ones.
    _actions.reserve(Capacity);
    _snapshots.reserve(Capacity);
}

int ActionRegistry::Register(ActionConfiguration& action) {
    // Besides keeping indices stable, this ends the recursion when two actions spawn each other.
    if (const int known = IndexOf(action); known != NotRegistered)
        return known;
    if (Count() >= Capacity) {
        Log::Error("Action registry is full: {}", action.AssetName());
        return NotRegistered;
    }

    // It is listed first, because its weapons and the actions it gives may lead back to it.
    const int index = Count();
    // Both vectors must grow together, because one index serves for both.
    _actions.push_back(&action);
    _snapshots.emplace_back(action);

    RegisterParticleConfigurations(action);
    // Spawned actions take the next free places, so the index was fixed before them: an action at
    // 5 that spawns a new one at 6 still returns 5. If a spawned action no longer fits, that is
    // logged and its parent stays registered.
    for (const auto* entry : action.AllResults())
        if (entry->Config && entry->Config->Type() == ActionResultType::Action_Spawn && entry->Config->Action())
            Register(*entry->Config->Action());
    return index;
}

void ActionRegistry::RegisterAllPlayerConfigs() {
    for (const PlayerData& player : PlayerManager::SaveData().PlayerDatas)
        RegisterBuild(player);

    const auto& bosses = PlayerManager::Instance()->Bosses();
    for (size_t i = 0; i < bosses.size(); ++i) {
        RegisterBuild(*bosses[i]);
        SetWarningIcons(*bosses[i], i);
    }
}

void ActionRegistry::RegisterRewards() {
    // A failure while the rewards are read is logged and goes no further. Actions registered
    // before it stay in the table.
    try {
        for (ActionConfiguration* action : LevelManager::CurrentMap()->RewardItemsActions())
            if (action)
                Register(*action);
    } catch (...) {
        Log::CurrentException("Registering the reward actions");
    }
}

void ActionRegistry::RegisterParticleConfigurations(const ActionConfiguration& action) {
    for (const ActionResults* results : {&action.TickResults(), &action.TriggerResults(), &action.UntriggerResults()}) {
        for (const auto& entry : *results) {
            if (!entry.Config)
                continue;
            if (entry.Config->Weapon())
                RegisterWeapon(*entry.Config, entry.Upgrade);
            RegisterKinds(*entry.Config);
        }
    }
}

int ActionRegistry::IndexOf(const ActionConfiguration& action) const {
    // Compared by address: two configurations with equal contents are still two actions.
    const auto found = std::ranges::find(_actions, &action);
    return found == _actions.end() ? NotRegistered : static_cast<int>(found - _actions.begin());
}

// The table keeps its entries and indices; only Release is called on each action.
void ActionRegistry::ReleaseAll() {
    for (ActionConfiguration* action : _actions)
        action->Release();
}

void ActionRegistry::RegisterBuild(const AbstractPlayerData& build) {
    const auto registerActions = [this](const AbstractCollectableConfiguration& piece) {
        for (ActionConfiguration* action : piece.Actions())
            if (action)
                Register(*action);
    };
    for (const CharacterModuleInstance& instance : build.Equipment()) {
        const CharacterModuleConfiguration* module = instance.Configuration();
        if (!module)
            continue;
        registerActions(*module);
        // This is the module's own weapon, apart from those that its actions' results carry and
        // Register handles.
        if (const WeaponConfiguration* weapon = module->WeaponConfiguration())
            Combatants::Horde().RegisterWeaponConfiguration(*weapon,
                                                            instance.IsUpgraded() ? UpgradedWeaponMultiplier : 1);
    }
    for (const ItemInstance& item : build.Items())
        if (item.Configuration())
            registerActions(*item.Configuration());
}

} // namespace halvorn
