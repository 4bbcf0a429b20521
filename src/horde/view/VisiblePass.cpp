/*
 * Walks the visible list kind by kind and carries out what the records of the entities call for.
 * Entity types come first, each with its crowd, and props follow without figures. For a figure the
 * order is dissolving, poison, visibility, pose, volley, then animation and bars, and one that is
 * released or out of view drops out early. SetupInstancing has to run before the first pass, since
 * the walk over entity types goes by the crowds it made.
 */
#include "horde/view/VisiblePass.h"

#include "core/audio/AudioData.h"
#include "core/settings/SettingsManager.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/base/Profiler.h"
#include "horde/combat/CombatRules.h"
#include "horde/combat/EnemyAttacks.h"
#include "horde/combat/LootDrops.h"
#include "horde/spawn/SpawnGroups.h"
#include "horde/spawn/WaveSpawner.h"
#include "horde/view/EntityTrimmings.h"
#include "particles/ParticleManager.h"

namespace halvorn {
namespace {

using enum EntityState;

void Cry(AudioData* sound, const EntityInstanceData& entity, const EntityConfiguration& kind) {
    // A kind without this sound stays silent.
    if (sound)
        sound->PlaySound3DAtVector3AndForget(entity._position + kind.BulletSpawnOffset());
}

} // namespace

void VisiblePass::SetupInstancing(SceneObject& parent) {
    // Crowds are added in the order of the kinds, so that a kind's number is also its index in
    // _crowds.
    for (int kind = 0; kind < _state.Kinds.EntityTypeCount(); ++kind)
        _crowds.emplace_back(_state, kind, parent);
}

bool VisiblePass::UpdateVisibleEntities(float time) {
    // The last pass's time is kept because UpdateFighter recognises a new spawn by it.
    _previousTime = std::exchange(_time, time);

    bool isAnyInCombat = false;
    for (int kind = 0; kind < std::ssize(_crowds); ++kind) {
        const std::span<const int> places = _state.Visible.PlacesOf(kind);
        // Vacated places are cleared before the loop, which skips free places and so would leave
        // their figures standing.
        _crowds[kind].TakePlaces(places);
        for (int place = 0; place < std::ssize(places); ++place) {
            if (places[place] == VisibleLists::FreePlace)
                continue;
            EntityInstanceData& entity = _state.Slots[places[place]];
            UpdateFigure(_crowds[kind], place, entity);
            isAnyInCombat |= entity.IsInCombat();
        }
    }

    // Props are drawn by their scene objects.
    for (int kind = _state.Kinds.EntityTypeCount(); kind < _state.Kinds.Count(); ++kind) {
        for (const int slot : _state.Visible.PlacesOf(kind)) {
            if (slot == VisibleLists::FreePlace)
                continue;
            UpdatePoison(_state, slot, false);
            if (const EntityInstanceData& prop = _state.Slots[slot]; prop._isVisible)
                FireDueVolley(prop);
            else if (prop._team != Team::NeutralFriendly)
                _trimmings.DeleteHealthBarParticles(slot);
        }
    }
    return isAnyInCombat;
}

void VisiblePass::UpdateFigure(Crowd& crowd, int place, EntityInstanceData& entity) {
    // This comes before the rest because it may release the slot, after which the entity must not
    // be posed or fire.
    if (!UpdateDissolve(entity)) {
        crowd.Hide(place);
        _trimmings.DeleteHealthBarParticles(entity._id);
        return;
    }
    // Poison ticks on for one that is still listed but out of view.
    UpdatePoison(_state, entity._id, false);
    if (!entity._isVisible) {
        crowd.Hide(place);
        _trimmings.DeleteHealthBarParticles(entity._id);
        return;
    }
    crowd.Pose(place, entity, _time);
    FireDueVolley(entity);
    if (entity._team != Team::NeutralFriendly)
        UpdateFighter(crowd, place, entity);
    else if (entity._forceAnimationUpdate)
        crowd.ShowLook(place, entity);
}

bool VisiblePass::UpdateDissolve(EntityInstanceData& entity) {
    if (entity._dissolveTime < 0)
        return true;
    // This runs in every pass while the corpse dissolves, but the shadow is given up by the first
    // call. With a start at 10 and a duration of 2, the slot is released once the clock reads 12.
    _trimmings.FadeOutShadow(entity._id);
    if (_time < entity._dissolveTime + _state.Settings.DissolveDuration)
        return true;
    _state.Release(entity);
    return false;
}

void VisiblePass::UpdateFighter(Crowd& crowd, int place, EntityInstanceData& entity) {
    // The creation time equals the last pass's time in one pass only, so the spawn animation is
    // started once. It takes precedence over a forced update in that pass.
    if (entity._state == Spawning && entity._creationTime == _previousTime) {
        crowd.PlaySpawn(place);
    } else if (entity._forceAnimationUpdate) {
        const ProfileScope profile("EntityManager.UpdateVisibleEntities.ForceAnimationUpdate");
        HandleStateChange(entity);
        crowd.PlayState(place, entity, _time);
    } else {
        crowd.KeepPace(place, entity, _time);
    }
    _trimmings.UpdateHealthBars(entity);
    // Only a death in view frees a summon's place in the list; one that dies out of view keeps it.
    if (entity._state == Dead && entity._team == Team::Player)
        _state.Slots.RemovePlayerSummon(entity._id);
}

void VisiblePass::FireDueVolley(const EntityInstanceData& entity) const {
    if (entity._state == Attacking && entity._spawnAttackState == EntitySpawnAttackState::SpawnAttackThisFrame)
        SpawnAttack(_state, entity);
}

/// Coming into view counts as a change too.
void VisiblePass::HandleStateChange(EntityInstanceData& entity) {
    // This does not look at the state: whatever the change, the entity leaves its group if neither
    // value is negative.
    if (entity._normalizedHealth >= 0 && entity._groupId >= 0)
        _groups.RemoveFromGroup(entity);

    // A corpse whose previous state was already Dead or Disabled gets no cry, experience or loot
    // when an update is forced on it.
    if (entity._state == Dead && entity._previousState != Dead && entity._previousState != Disabled) {
        HandleDeath(entity);
    } else if (entity._state == Alerted && entity._previousState != Alerted) {
        const EntityConfiguration& kind = _state.Kinds[entity._prototyp];
        _waves.HandleAlert(_time);
        Cry(kind.AlertedSound(), entity, kind);
    }
}

void VisiblePass::HandleDeath(const EntityInstanceData& entity) {
    const EntityConfiguration& kind = _state.Kinds[entity._prototyp];
    Cry(kind.DeathSound(), entity, kind);
    // The setting governs the particles alone; the sound, the experience and the loot do not
    // depend on it.
    if (SettingsManager::UseBlood().Value())
        ParticleManager::Instance()->CreateDeathFeedback(kind.DeathEmission(), entity._position,
                                                         Euler(kind.DeathEmissionRotationOffset()) * entity._rotation,
                                                         kind.DeathEmissionPositionOffset(), entity._team);
    if (entity._team == Team::Enemy) {
        GiveExperience(_state.Slots, entity, kind.Experience());
        _loot.CreateLoot(entity);
    }
}

} // namespace halvorn
