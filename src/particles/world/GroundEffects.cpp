/*
 * Turns impacts, announced blasts and cracks into particles, sound and floor marks. Markers and
 * cracks draw their start values from a particle kind and go straight into the shared store. An
 * impact goes to the floor decoration, the audio and the emitter instead, and uses the store only
 * to look up its kind. The one thing remembered between calls is which crack kind comes next.
 */
#include "particles/world/GroundEffects.h"

#include "core/audio/AudioData.h"
#include "core/shell/UpdateManager.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "levels/run/LevelManager.h"
#include "particles/feedback/Emitter.h"
#include "particles/world/FloorDecoration.h"

namespace halvorn {

void GroundEffects::CreateGroundImpactFeedback(const ParticleGoundImpactData& impact) {
    const int bucket = impact.BucketIndex;
    if (!_store.HasPools() || bucket < 0 || bucket >= std::ssize(EntityManager::Instance()->Buckets()))
        return;
    // The scorch comes before the lookup, so an impact of an unregistered kind still marks the
    // floor but makes no sound or spray.
    _floor.Scorch(bucket, impact.BucketFloorBurnParticleSize, impact.HitPoint);

    const ParticleKind* registered = _store.Registry.Find(impact.ParticleConfigId);
    if (!registered)
        return;
    const ParticleConfiguration& kind = *registered->Configuration;
    if (AudioData* sound = impact.IsBounce ? kind.BounceSound() : kind.ImpactSound())
        sound->PlaySound3DAtVector3AndForget(impact.HitPoint);
    if (kind.FloorMaterialImpactScaleMultiplier() <= 0)
        return;
    const MapConfiguration& map = *LevelManager::CurrentMap();
    const bool isWall = EntityManager::Instance()->Buckets()[bucket].IsBlocked();
    _emitter.Emit(isWall ? map.WallImpactEmission() : map.FloorImpactEmission(),
                  {.Position = impact.HitPoint,
                   .Direction = MapGenerator::Instance()->MapNormals()[bucket],
                   .ParentScale = kind.FloorMaterialImpactScaleMultiplier()});
}

void GroundEffects::ShowDamageAreaMarker(float radius, Team team, Vec3 position, float duration) {
    const auto show = [&](const ParticleConfiguration& kind, float lifeTime) {
        ParticleStart start = DrawParticleStart(kind, position);
        start.Team = team;
        // The factor is the diameter, so a radius of 3 multiplies the drawn scale by 6 before the
        // modifier.
        start.Scale *= 2 * radius * _settings.DamageAreaMarkerScaleModifier;
        start.LifeTime = lifeTime;
        // The start is put off so that the particle ends with the marker: in a marker of 3
        // seconds, a timer of 1 second starts after 2, while the circle starts at once.
        start.StartTime = UpdateManager::Time() + (duration - lifeTime);
        _store.Create(start);
    };
    const bool isAlly = team == Team::Player;
    const ParticleConfiguration& timer = isAlly ? *_settings.DamageAreaMarkerCircleAllyTimerParticleConfiguration
                                                : *_settings.DamageAreaMarkerCircleEnemyTimerParticleConfiguration;
    show(isAlly ? *_settings.DamageAreaMarkerCircleAllyParticleConfiguration
                : *_settings.DamageAreaMarkerCircleEnemyParticleConfiguration,
         duration);
    if (duration >= timer.MaximumLifeTimeInRange())
        show(timer, timer.MaximumLifeTimeInRange());
}

void GroundEffects::CreateCrackParticle(Vec3 position) {
    const ParticleSettings::Kinds& cracks = _settings.CrackParticleConfigurations;
    _store.Create(DrawParticleStart(*cracks[_nextCrack], position));
    // The kinds take turns, so three of them run 0, 1, 2, 0. The list must not be empty.
    _nextCrack = (_nextCrack + 1) % cracks.size();
}

} // namespace halvorn
