/*
 * Answers a hit with numbers, blood, shield shimmer, sounds and impact actions.
 * CreateImpactFeedback sorts the hit into miss, healing or damage, and ShowDamage splits damage
 * further into wound and shield. Whatever the kind, the impact actions follow, and then the
 * emission and sound of the projectile itself. Ids below MaximumEntities are entities of the
 * horde; from there on come the robots, players first and bosses from FirstBossNumber. The
 * particle's slot is read again by its index, so a hit has to be handled before that slot is given
 * to another particle.
 */
#include "particles/feedback/HitFeedback.h"

#include "actions/ActionManager.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "horde/EntityManager.h"
#include "particles/feedback/DamageNumbers.h"
#include "particles/feedback/Emitter.h"
#include "particles/world/Robots.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// Half of a spray's strength comes from the share of health lost, and half from the points, up to this many.
constexpr float BloodiestDamage = 50000;

EntityManager& Horde() {
    // The horde must exist for as long as hits are handled.
    return *EntityManager::Instance();
}

/// Props show no numbers, and take no actions.
bool IsProp(int target) {
    return target >= 0 && Horde().Entities()[target]._team == Team::NeutralFriendly;
}

void AddDamageStats(const ParticleHitData& hit) {
    // With 1000 as MaximumEntities, creator 1002 is player 2. The range is tested before the
    // entity is looked up, which also keeps out a negative creator.
    const int player = hit.CreatorId - Horde().MaximumEntities();
    if (player >= 0 && player < FirstBossNumber && Horde().Entities()[hit.CreatorId]._team == Team::Player)
        PlayerManager::Instance()->AddDamageStats(hit.HealthDamage + hit.ShieldDamage, player);
}

void AddImpactActions(const ParticleHitData& hit) {
    // The target is tested before the weapon is looked up, because hits on the bare ground or on
    // props have nothing to act on.
    if (hit.WeaponIndex < 0 || hit.TargetId < 0 || IsProp(hit.TargetId))
        return;
    for (ActionConfiguration* action : Horde().WeaponConfigurations()[hit.WeaponIndex].Weapon->ImpactActions())
        ActionManager::Instance()->AddImpactAction(*action, hit.TargetId, hit.CreatorId);
}

} // namespace

void HitFeedback::CreateImpactFeedback(const ParticleHitData& hit) {
    if (hit.DamageNumberType == DamageNumberType::Miss) {
        if (!IsProp(hit.TargetId))
            ShowNumber(hit);
        if (hit.TargetId >= 0)
            PlaySoundAtTarget(AudioManager::Instance()->DodgeSound(), hit.TargetId, Axis::Up);
    } else if (hit.DamageNumberType == DamageNumberType::Healing) {
        ShowNumber(hit);
    } else if (hit.HealthDamage + hit.ShieldDamage > 0) {
        ShowDamage(hit);
    }
    // Outside the branches above, so misses, healing and hits without damage set off their actions
    // too.
    AddImpactActions(hit);
    if (hit.ParticleId >= 0 && !hit.FromExplosion)
        ShowProjectileImpact(hit);
}

void HitFeedback::ShowNumber(const ParticleHitData& hit) {
    // The number flies against the hit normal; AddDamageNumber scatters this and turns it upwards.
    _numbers.AddDamageNumber(hit.HealthDamage + hit.ShieldDamage, hit.HitPoint, -hit.HitNormal, hit.DamageNumberType);
}

void HitFeedback::ShowDamage(const ParticleHitData& hit) {
    if (hit.HealthDamage > 0)
        ShowWound(hit);
    if (hit.ShieldDamage > 0 && hit.TargetId >= 0)
        ShowShield(hit.TargetId);
    if (hit.TargetId >= 0 && !IsProp(hit.TargetId))
        ShowNumber(hit);
    // Damage to props counts here as well, although it shows no number.
    AddDamageStats(hit);
    if (hit.EntityPrototyp >= 0 && hit.ParticleId >= 0)
        PlayMaterialSound(hit);
}

void HitFeedback::ShowWound(const ParticleHitData& hit) {
    if (SettingsManager::UseBlood().Value()) {
        // Both shares are capped at 1, and so is their mean. A loss of 0.4 of the health by 25000
        // points gives (0.4 + 0.5) / 2 = 0.45.
        const float strength =
            (std::min(hit.HealthDamageRelative, 1.f) + std::min(hit.HealthDamage / BloodiestDamage, 1.f)) / 2;
        _emitter.SpawnImpactParticleEmission(Horde().GetImpactEmissionConfiguration(hit.EntityPrototyp), hit.HitPoint,
                                             hit.HitNormal, hit.Team, strength);
    }
    if (hit.WasFatal && SettingsManager::UseGore().Value())
        Horde().CreateGoreDeathFeedback(hit.TargetId, hit.HitNormal, hit.WeaponIndex);
    if (hit.TargetId >= Horde().MaximumEntities())
        _onPlayerHit.Raise(hit.TargetId, hit.HealthDamageRelative, hit.HitPoint, hit.HitNormal);
}

void HitFeedback::ShowShield(int target) {
    const ParticleConfiguration* kind = ShieldKindOf(target);
    if (!kind)
        return;
    const EntityInstanceData& body = Horde().Entities()[target];
    const float now = UpdateManager::Time();
    const float elapsed = now - body._shieldParticleCreatedTime;
    const float lifeTime = kind->MinimumLifeTimeInRange();

    // The stored slot may have gone to a stranger since the last shimmer died.
    ParticleData* shimmer = _store.Find(kind->RenderType(), body._shieldParticleIndex);
    // The slot is only trusted when both the kind and the wearer match.
    const bool isOurs = shimmer && shimmer->ConfigId == kind->Id() && shimmer->ParentEntityDataIndex == target;
    // Close to its end a shimmer is replaced rather than prolonged. With a life time of 1 and a
    // fade-out of 0.2, this begins 0.8 after its creation.
    if (!isOurs || elapsed >= lifeTime - kind->FadeOutDuration()) {
        shimmer = CreateShimmer(target, *kind);
    } else if (elapsed > kind->FadeInDuration()) {
        // The shimmer is set back to the moment when its fade-in ended, so that repeated hits keep
        // it bright without a new fade-in. At time 10, with a fade-in of 0.1, a life time of 1 and
        // a fade-out of 0.2, it now runs from 9.9 to 11.2. One that is still fading in is left
        // alone.
        shimmer->CreationTime = now - kind->FadeInDuration();
        shimmer->KillTime = now + kind->FadeOutDuration() + lifeTime;
    }

    if (shimmer && body._normalizedShield <= 0) {
        // A broken shield skips to the fade-out: with the same numbers the shimmer runs from 8.9
        // to 10.2. This comes last, so that it also applies to a shimmer created or renewed just
        // above.
        shimmer->CreationTime = now - kind->FadeInDuration() - lifeTime;
        shimmer->KillTime = now + kind->FadeOutDuration();
        shimmer->UnfadedAlpha = 1;
    }
}

const ParticleConfiguration* HitFeedback::ShieldKindOf(int target) const {
    // Robots share one kind for players and one for bosses; an entity of the horde brings its own,
    // or null after the error is logged, and then no shimmer is shown.
    if (const int robot = target - Horde().MaximumEntities(); robot >= 0)
        return robot < FirstBossNumber ? _settings.PlayerShieldParticleConfiguration
                                       : _settings.BossShieldParticleConfiguration;
    const EntityConfiguration& entity = *Horde().EntityConfigurations()[Horde().Entities()[target]._prototyp];
    if (!entity.ShieldConfiguration())
        Log::Error("{} is missing the shield configuration!", entity.AssetName());
    return entity.ShieldConfiguration();
}

ParticleData* HitFeedback::CreateShimmer(int target, const ParticleConfiguration& kind) {
    const EntityInstanceData& body = Horde().Entities()[target];
    ParticleStart start = DrawParticleStart(kind, body._position);
    start.OwnerId = start.ParentEntityId = target;
    // Only entities of the horde pass on their scale; a robot's shimmer keeps the size of its
    // kind.
    start.Scale *= target < Horde().MaximumEntities() ? body._scale.x : 1;
    start.Speed = 0;
    // Replaces the drawn life time by the minimum, since ShowShield reckons with that one when it
    // renews or ends the shimmer.
    start.LifeTime = kind.MinimumLifeTimeInRange();
    const int index = _store.Create(start);
    Horde().SetEntityShieldParticleIndex(target, index);
    return _store.Find(kind.RenderType(), index);
}

void HitFeedback::PlayMaterialSound(const ParticleHitData& hit) {
    const ParticleKind* kind = _store.Registry.Find(_store.Pool(hit.ParticleRenderType)[hit.ParticleId].ConfigId);
    const std::span<AudioData* const> sounds = AudioManager::Instance()->SurfaceMaterialImpactsSounds();
    // A material beyond the end of the sound list stays silent.
    const int material = ToIndex(Horde().EntityConfigurations()[hit.EntityPrototyp]->MaterialType());
    if (kind && kind->Configuration->IsCreatingImpactSound() && material < std::ssize(sounds))
        PlaySoundForTargetAtPosition(sounds[material], hit.TargetId, hit.HitPoint);
}

void HitFeedback::ShowProjectileImpact(const ParticleHitData& hit) {
    const ParticleData& particle = _store.Pool(hit.ParticleRenderType)[hit.ParticleId];
    if (particle.ConfigId <= 0)
        return;
    const ParticleKind* registered = _store.Registry.Find(particle.ConfigId);
    if (!registered) {
        Log::Error("Particle configuration {} not added yet. Cannot create impact feedback for particle with runtime "
                   "particle id:{} and team:{} for target:{}  at hit point:{} with damage:{}",
                   particle.ConfigId, hit.ParticleId, EnumName(hit.Team), hit.TargetId, PointText(hit.HitPoint),
                   hit.HealthDamage);
        return;
    }

    // A particle that died has played its sound, and its kill emission if it has one.
    const ParticleConfiguration& kind = *registered->Configuration;
    const bool hasDied = particle.KillFrame == Clock::Frame();
    // A particle that lives on shows its impact emission here and plays its sound below. One that
    // died with a kill emission adds nothing, and one that died without gets the impact emission
    // alone.
    if (!hasDied || !kind.KillParticleEmissionConfiguration()) {
        Spray spray = Spray::From(particle, kind);
        spray.Position = hit.HitPoint;
        spray.Direction = hit.HitNormal;
        spray.Team = hit.Team;
        spray.OwnerId = hit.CreatorId;
        // The particle's own weapon is taken off again, so the emitted particles carry none. Its
        // speed and scale stay as Spray::From read them.
        spray.WeaponIndex = -1;
        spray.RelativeDamage = Clamp(particle.RealtiveToMinimumDamage, _settings.MinParticleImpactEmissionMultiple,
                                     _settings.MaxParticleImpactEmissionMultiple);
        _emitter.Emit(kind.ImpactParticleEmissionConfiguration(), spray);
    }
    if (!hasDied && !hit.NoSound && kind.ImpactSound())
        kind.ImpactSound()->PlaySound3DAtVector3AndForget(particle.CurrentPosition);
}

void HitFeedback::PlaySoundForTargetAtPosition(AudioData* sound, int targetId, Vec3 position) {
    if (!sound)
        return;
    const PlayerManager& players = *PlayerManager::Instance();
    // A lone player hears hits on himself without a place in space. With several players, or for
    // another target, the sound comes from the position.
    if (players.ActivePlayers().size() == 1 && players.FindActivePlayer(targetId - Horde().MaximumEntities()))
        sound->PlaySoundAndForget();
    else
        sound->PlaySound3DAtVector3AndForget(position);
}

void HitFeedback::PlaySoundAtTarget(AudioData* sound, int targetId, Vec3 offset) {
    if (targetId >= 0 && targetId < std::ssize(Horde().Entities()))
        PlaySoundForTargetAtPosition(sound, targetId, Horde().Entities()[targetId]._position + offset);
}

} // namespace halvorn
