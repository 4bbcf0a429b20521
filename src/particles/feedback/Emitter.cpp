/*
 * Creates decorative particles for emissions and for hits. Emit hands the entries of an emission
 * to EmitDelayed, which bursts at once or starts Play as a routine for delays and repeats; both
 * end in Burst, which sizes, counts and aims the particles by the Spray it was given.
 * SpawnImpactParticleEmission goes its own way: it chooses one entry by relative damage and
 * creates a still particle and flying drops from it. The Spray is passed on by copy, so a routine
 * keeps its own while the robot or pickup it refers to may vanish.
 */
#include "particles/feedback/Emitter.h"

#include "characters/ModularCharacterController.h"
#include "control/CameraController.h"
#include "control/MovementController.h"
#include "core/loading/LoadingManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/base/Profiler.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

/// The relative damage that stands for the first entry at its plain size.
constexpr float Unscaled = -1;

/// The spreads are full angles in degrees, and only work together.
Vec3 Spread(Vec3 direction, float horizontal, float vertical) {
    // A spread of 0 in one direction switches off the other as well. A horizontal spread of 30
    // turns the direction by −15 to 15 degrees.
    if (horizontal <= 0 || vertical <= 0)
        return direction;
    const float pitch = Random::Range(-vertical / 2, vertical / 2);
    const float yaw = Random::Range(-horizontal / 2, horizontal / 2);
    return Euler(pitch, yaw, 0) * direction;
}

void ShakeScreen(const ParticleEmissionData& entry, const Spray& spray) {
    // Sprays bound to a robot never shake the screen.
    if (entry.ScreenShakePower() > 0 && !spray.Robot.WasSet() && CameraController::Instance())
        CameraController::Instance()->Shake(entry.ScreenShakePower(), entry.ScreenShakeDuration(), spray.Position);
}

bool HasEnded(const Spray& spray) {
    const EntityManager* horde = EntityManager::Instance();
    // A handle that was set but no longer leads to a robot means that the robot is gone, which is
    // not the same as a spray that never had one.
    if (!horde || horde->IsGameOver() || LoadingManager::IsLoading() || (spray.Robot.WasSet() && !spray.Robot))
        return true;
    const std::span<const PickupData> pickups = horde->Pickups();
    // The index is checked against the size first, because the pickups may have become fewer since
    // the spray began.
    return spray.PickupIndex >= 0 &&
           (spray.PickupIndex >= std::ssize(pickups) || pickups[spray.PickupIndex]._killTime <= 0);
}

void Follow(const AbstractPlayerController& robot, Spray& spray) {
    const SceneObject* centre = robot.ModularCharacterController()->EquipmentCenter(spray.Origin);
    // A robot without this piece of equipment sprays from its own position.
    spray.Position = centre ? centre->Position() : robot.Position();
    spray.ParentScale = robot.Owner().WorldScale().x;
    spray.ParentSpeed = robot.MovementController()->CurrentSpeed();
}

/// The first entry also takes what is below 0, and the last what is above 1.
const ImpactParticleEmissionData* EntryFor(std::span<const ImpactParticleEmissionData> entries, float damage) {
    for (const ImpactParticleEmissionData& entry : entries) {
        // Where two ranges meet, the earlier entry wins: with 0 to 0.3 and 0.3 to 1, a damage of
        // 0.3 takes the first. A damage in a gap between ranges finds none.
        const bool isHighEnough = damage >= entry.DamageRange().min || (damage < 0 && &entry == &entries.front());
        const bool isLowEnough = damage <= entry.DamageRange().max || (damage > 1 && &entry == &entries.back());
        if (isHighEnough && isLowEnough)
            return &entry;
    }
    return nullptr;
}

const ParticleConfiguration* PickFrom(const ParticleSettings::Kinds& kinds) {
    return kinds.empty() ? nullptr : kinds[Random::Index(kinds.size())];
}

} // namespace

Spray Spray::From(const ParticleData& particle, const ParticleConfiguration& kind) {
    // A particle 3 wide whose kind has a base width of 2 passes on a parent scale of 1.5. A base
    // width of 0 cannot be divided by, and counts as unchanged size. Robot and PickupIndex keep
    // their defaults, so such a spray stays where the particle was.
    const float baseWidth = kind.BaseScale().x;
    return {.Position = particle.CurrentPosition,
            .Direction = particle.CurrentDirection,
            .Team = particle.Team,
            .OwnerId = particle.OwnerId,
            .ParentSpeed = particle.CurrentSpeed,
            .ParentScale = baseWidth != 0 ? particle.CurrentScale.x / baseWidth : 1,
            .WeaponIndex = particle.WeaponIndex};
}

void Emitter::Emit(const ParticleEmissionConfiguration* emission, const Spray& spray) {
    if (emission)
        for (const ParticleEmissionData& entry : emission->Emissions())
            EmitDelayed(entry, spray);
}

void Emitter::EmitDelayed(const ParticleEmissionData& entry, const Spray& spray) {
    // Drawn once here and handed on, so that the choice between burst and routine agrees with the
    // number of loops played.
    const int loops = entry.RandomLoopCountInRange();
    if (entry.Delay() > 0 || loops != 1) {
        StartRoutine(this, Play(&entry, spray, loops));
    } else {
        // Nearly all are a single burst, which needs no routine.
        ShakeScreen(entry, spray);
        Burst(entry, spray);
    }
}

// The spray is taken by value because the routine outlives the call that started it. The entry is
// only pointed to, and must live until the last loop.
Routine Emitter::Play(const ParticleEmissionData* entry, Spray spray, int loops) {
    if (entry->Delay() > 0)
        co_await Delay(entry->Delay(), FramePoint::PostLateUpdate);
    ShakeScreen(*entry, spray);
    // A failed burst ends the loops for good. Without an interval the next burst follows in the
    // same frame, and there is no wait after the last.
    for (int loop = 1; loop <= loops && Burst(*entry, spray); ++loop)
        if (const float interval = entry->RandomIntervalInRange(); interval > 0 && loop < loops)
            co_await Delay(interval, FramePoint::PostLateUpdate);
}

bool Emitter::Burst(const ParticleEmissionData& entry, Spray spray) {
    const ParticleConfiguration* kind = entry.Configuration();
    if (!kind || HasEnded(spray))
        return false;
    // The spray is a copy, so each burst reads the robot's place, scale and speed afresh.
    if (spray.Robot)
        Follow(*spray.Robot, spray);

    // A relative damage of 1 changes nothing. With a maximum of 5, a damage of 3 gives a strength
    // of 0.5; a scale multiplier of 2 then makes 1.5, and a parent scale of 2 at an influence of
    // 0.5 brings the size to 2.25.
    const float strength = InverseLerp(1, _settings.MaxParticleKillEmissionMultiple, spray.RelativeDamage);
    const float size = LerpUnclamped(1, entry.MaxScaleWithDamageMultiplier(), strength) *
                       LerpUnclamped(1, spray.ParentScale, entry.ParentScaleInfluence());
    const Vec2 amounts =
        Vec2(IVec2(entry.Amount())) * LerpUnclamped(1, entry.MaxAmountWithDamageMultiplier(), strength);
    // The added 1 gives the upper amount a share of the draw. Amounts of 2 to 4, doubled by
    // damage, are drawn between 4 and 9.
    const int count = ToInt(Random::Range(amounts.x, amounts.y + 1));
    // Asked anew before each particle, since every creation may use up the last place outside the
    // reserve. A burst cut short this way still counts as played, and later loops try again.
    for (int i = 0; i < count && _store.IsFreeLowPriority(kind->RenderType()); ++i) {
        const Vec3 direction = Spread(spray.Direction, entry.HorizontalSpread(), entry.VerticalSpread());
        const Vec3 position = spray.Position + Random::InsideUnitSphere() * entry.Radius();
        ParticleStart start = DrawParticleStart(*kind, position, direction);
        start.Team = spray.Team;
        start.OwnerId = spray.OwnerId;
        start.Scale *= size;
        start.Speed += spray.ParentSpeed * entry.ParentSpeedInfluence();
        start.WeaponIndex = spray.WeaponIndex;
        _store.Create(start);
    }
    return true;
}

void Emitter::SpawnImpactParticleEmission(const ImpactParticleEmissionConfiguration* emission, Vec3 position,
                                          Vec3 direction, Team team, float damageRelative) {
    const ProfileScope profile("ParticleManager.SpawnImpactParticleEmission");
    const ImpactParticleEmissionData* entry = emission ? EntryFor(emission->Emissions(), damageRelative) : nullptr;
    if (!entry)
        return;
    const float strength = InverseLerp(entry->DamageRange().min, entry->DamageRange().max, damageRelative);
    // The special value lies outside the damage ranges, so a strength made from it would mean
    // nothing and is passed over.
    const float size = damageRelative == Unscaled ? 1 : entry->ScaleMultiplierRange().GetLerpedValueInRange(strength);
    // Hits from above spray level with the ground instead of into it.
    direction.y = std::fmax(direction.y, 0.f);

    const auto create = [&](const ParticleConfiguration& kind, Vec3 heading, float speedFactor) {
        ParticleStart start = DrawParticleStart(kind, position, heading);
        start.Team = team;
        start.Scale *= size;
        start.Speed *= speedFactor;
        _store.Create(start);
    };
    // The speed factor of 0 leaves this particle standing at the hit point, while the drops below
    // keep their full speed.
    if (const auto* kind = PickFrom(entry->Configurations()); kind && _store.IsFreeLowPriority(kind->RenderType()))
        create(*kind, direction, 0);
    for (int drop = 0; drop < entry->BloodDropAmount().GetRandomValueInRange(); ++drop)
        if (const auto* kind = PickFrom(entry->BloodDropConfigurations()))
            create(*kind, Spread(direction, entry->HorizontalSpread(), entry->VerticalSpread()), 1);
}

} // namespace halvorn
