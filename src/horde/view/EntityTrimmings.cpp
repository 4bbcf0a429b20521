/*
 * Creates and gives back the particles and prop objects that surround entities in view, with one
 * record for each slot. UpdateEntityShadows goes through the slots that leave and then those that
 * enter the visible list, while UpdateHealthBars takes one entity at a time and decides by its
 * state, team and last hit time. A follower holds a particle's index, or -1, and resets it when
 * the particle is given up, so that giving it up again does nothing. HasBars does the same for the
 * five bars together.
 */
#include "horde/view/EntityTrimmings.h"

#include "data/entities/EntityConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Profiler.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/PropsManager.h"
#include "levels/run/LevelManager.h"
#include "levels/weather/WeatherManager.h"
#include "particles/ParticleManager.h"

namespace halvorn {

void EntityTrimmings::Follower::Create(const ParticleConfiguration& kind, const EntityInstanceData& entity) {
    // The render type is kept because a particle is later faded or deleted by render type and
    // index together.
    RenderType = kind.RenderType();
    Index = ParticleManager::Instance()->CreateParticle(kind, Team::NeutralFriendly, entity._id, entity._position,
                                                        Vec3(0), /*parentTransformId=*/-1, entity._id);
}

void EntityTrimmings::Follower::FadeOut() {
    // The index is forgotten as soon as the fade starts, so a later Delete leaves the fading
    // particle alone.
    if (Exists())
        ParticleManager::Instance()->FadeOutParticle(RenderType, std::exchange(Index, -1), 0);
}

void EntityTrimmings::Follower::Delete() {
    if (Exists())
        ParticleManager::Instance()->DeleteParticle(RenderType, std::exchange(Index, -1));
}

void EntityTrimmings::UpdateEntityShadows() {
    // Leaving comes first, so a slot found in both lists loses its old trimmings before it is
    // given new ones.
    for (const int slot : _state.Visible.Leaving())
        Leave(slot);
    for (const int slot : _state.Visible.Entering())
        Enter(_state.Slots[slot]);
}

void EntityTrimmings::Leave(int slot) {
    Trimmings& trimmings = _trimmings[slot];
    trimmings.Shadow.Delete();
    DeleteHealthBarParticles(slot);
    // The remembered prop is switched off, not the one in the record, so the call matches the one
    // that switched it on.
    if (trimmings.ShownPropId != -1)
        PropsManager::Instance()->SetPropVisibility(std::exchange(trimmings.ShownPropId, -1), false);
}

/// One that waits for a place enters again in every frame, and must not be counted twice by its prop's group.
void EntityTrimmings::Enter(const EntityInstanceData& entity) {
    Trimmings& trimmings = _trimmings[entity._id];
    // An entity without a shadow gets another try here each time it enters.
    if (!trimmings.Shadow.Exists())
        CreateShadow(entity);
    if (entity._propId != -1 && trimmings.ShownPropId == -1) {
        trimmings.ShownPropId = entity._propId;
        PropsManager::Instance()->SetPropVisibility(entity._propId, true);
    }
}

void EntityTrimmings::SwapShadows() {
    for (const int slot : _state.Visible.Places()) {
        if (slot != VisibleLists::FreePlace) {
            // The look for day or night is picked only when a shadow is made, so a change of light
            // needs a new particle.
            _trimmings[slot].Shadow.Delete();
            CreateShadow(_state.Slots[slot]);
        }
    }
}

void EntityTrimmings::CreateShadow(const EntityInstanceData& entity) {
    // Without a weather manager it counts as day.
    const bool isNight = WeatherManager::Instance() && WeatherManager::Instance()->IsNight();
    const EntityConfiguration& kind = _state.Kinds[entity._prototyp];
    const ParticleConfiguration* look = isNight ? kind.ShadowParticleNight() : kind.ShadowParticle();
    // A dissolving corpse has had its shadow faded out, and must not get it back by entering or by
    // a change of light.
    if (!look || entity._dissolveTime >= 0)
        return;

    Follower& shadow = _trimmings[entity._id].Shadow;
    if (entity._team != Team::NeutralFriendly) {
        shadow.Create(*look, entity);
        return;
    }
    // Neutral things are given their values one by one, because their shadow is raised by the
    // offset and sized by the map's settings.
    shadow.RenderType = look->RenderType();
    shadow.Index = ParticleManager::Instance()->CreateParticle(
        {.ConfigId = look->Id(),
         .Type = look->Type(),
         .OwnerId = entity._id,
         .Position = entity._position + Axis::Up * entity._propShadowOffset,
         .Scale = look->RandomScaleInRange() * ShadowSizeOfNeutral(entity, isNight),
         .Alpha = look->RandomAlphaInRange(),
         .Rotation = look->RandomRotationInRange(),
         .LifeTime = look->RandomLifeTimeInRange(),
         .ParentEntityId = entity._id});
}

float EntityTrimmings::ShadowSizeOfNeutral(const EntityInstanceData& entity, bool isNight) const {
    const MapConfiguration& map = *LevelManager::CurrentMap();
    const int look = entity._randomAnimationIndex;
    // Litter has a shadow size for each look. A gore chunk's size is taken relative to that of its
    // look: scale 3, shadow scale 1 and look size 2 give 1.5.
    if (_state.Kinds.IsLitter(entity._prototyp))
        return (isNight ? map.LitterNightShadowSizes() : map.LitterShadowSizes())[look];
    if (_state.Kinds.IsGore(entity._prototyp))
        return entity._scale.x * (isNight ? map.GoreNightShadowScale() : map.GoreShadowScale()) / map.GoreSizes()[look];
    // A flat shadow would stick out of a slope, so it shrinks to nothing on the way up a wall.
    return map.InvertHeight()
               ? 1
               : 1 - InverseLerp(0, MapGenerator::Instance()->MaxFloorHeight(), entity._propShadowOffset);
}

void EntityTrimmings::UpdateHealthBars(const EntityInstanceData& entity) {
    using enum EntityState;
    // Spawning counts as fighting here, so a summon can have its bars while it still appears.
    const bool isFighting = entity._state != Disabled && entity._state != Idle && entity._state != Wandering;
    if (entity._state == Dead)
        FadeOutHealthBarParticles(entity._id);
    else if (isFighting && (entity._team == Team::Player || entity._lastHitTime >= 0) &&
             !_trimmings[entity._id].HasBars)
        CreateHealthBars(entity);
}

void EntityTrimmings::CreateHealthBars(const EntityInstanceData& entity) {
    const ProfileScope profile("EntityManager.CreateHealthBars");
    const ParticleSettings& looks = ParticleManager::Instance()->Settings();
    const bool isAlly = entity._team == Team::Player;
    // A hit time of exactly 0 is how an action asks for all the bars.
    const bool hasShield = _state.Slots.StatsOf(entity._id).MaxShield.Value() > 0 || entity._lastHitTime == 0;
    // The order is that of Bars. A null leaves its place empty instead of closing the gap, so
    // health is at index 1 with or without a shield.
    const std::array kinds{
        looks.HealthBarBackgroundParticleConfiguration,
        isAlly ? looks.HealthBarAllyParticleConfiguration : looks.HealthBarEnemyParticleConfiguration,
        isAlly ? looks.HealthBarAllyLooseParticleConfiguration : looks.HealthBarEnemyLooseParticleConfiguration,
        hasShield ? looks.HealthBarShieldParticleConfiguration : nullptr,
        hasShield ? looks.HealthBarShieldLooseParticleConfiguration : nullptr};

    Trimmings& trimmings = _trimmings[entity._id];
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i])
            trimmings.Bars[i].Create(*kinds[i], entity);
    // This has to be set before the check below, because DeleteHealthBarParticles returns at once
    // while it is false.
    trimmings.HasBars = true;
    // When the pool has run out, an empty frame would only mislead; it is tried again in the next frame.
    if (const Follower& health = trimmings.Bars[1]; !health.Exists())
        DeleteHealthBarParticles(entity._id);
}

void EntityTrimmings::FadeOutHealthBarParticles(int slot) {
    // A corpse comes here in every pass while it is in view; clearing the flag lets only the first
    // call start the fade.
    if (!std::exchange(_trimmings[slot].HasBars, false))
        return;
    const ProfileScope profile("EntityManager.FadeOutHealthBars");
    std::ranges::for_each(_trimmings[slot].Bars, &Follower::FadeOut);
}

void EntityTrimmings::DeleteHealthBarParticles(int slot) {
    if (!std::exchange(_trimmings[slot].HasBars, false))
        return;
    const ProfileScope profile("EntityManager.DeleteHealthBars");
    std::ranges::for_each(_trimmings[slot].Bars, &Follower::Delete);
}

} // namespace halvorn
