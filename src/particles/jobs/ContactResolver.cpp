/*
 * Settles one contact at a time: a body is hurt and pushed, the ground is marked, and the particle
 * flies on, turns, explodes or ends. Resolve picks the path by what was met and by whether the
 * particle is a beam. Both body paths meet in ApplyDamageAndReturnImpactData, whose recorded hit
 * supplies the normal for a bounce. A particle ends when the current frame number is written to
 * its KillFrame, while body and ground contacts leave beams alive and are paced by BeamHitTime
 * instead.
 */
#include "particles/jobs/ContactResolver.h"

#include "particles/jobs/Damage.h"
#include "particles/jobs/DamageRoll.h"
#include "particles/jobs/Explosion.h"

namespace halvorn {
namespace {

// Compared with a squared distance, so the reach is about 1.18 units.
constexpr float ShortReachSquared = 1.4f;
constexpr float SecondsPerMinute = 60;
/// A direct hit pushes this many times as hard as a blast.
constexpr int DirectHitPushes = 2;

} // namespace

void ContactResolver::Resolve(ParticleData& particle, const ParticleContact& contact) {
    const bool isBeam = particle.Type == ParticleType::Beam;
    if (contact.With == ParticleContact::Kind::Death)
        KillParticle(particle);
    else if (contact.With == ParticleContact::Kind::Body)
        isBeam ? HandleBeamImpact(particle, contact) : HandleParticleImpact(particle, contact);
    else if (contact.With == ParticleContact::Kind::Ground)
        isBeam ? ApplyBeamGroundImpact(particle, contact.Target) : ApplyGroundCollisionImpact(particle, contact.Target);
}

void ContactResolver::HandleParticleImpact(ParticleData& particle, const ParticleContact& contact) {
    const ParticleConfigurationData& config = _frame.ConfigurationOf(particle);
    // A dodge costs the particle nothing: it flies on unslowed, and the body is noted as its
    // previous hit just as after a real one. Beams skip this roll.
    if (RollDodge(_frame, contact.BodyId)) {
        const WeaponConfigurationData* weapon = _frame.WeaponOf(particle);
        if (weapon && weapon->IsDoingDamage() && config.IsDoingDamage)
            _recorder.CreateMissedImpact(particle.CurrentPosition, particle.CurrentDirection);
        particle.SetPreviousHitId(contact.BodyId);
        return;
    }
    // Beyond the reach the contact counts for nothing, and the previous hit stays as it was. The
    // start is dropped to height 0 so that its own height does not use up the reach.
    if (particle.ConfigId == ShortReachConfigId &&
        DistanceSquared(WithY(particle.StartPosition, 0), _frame.Entities[contact.BodyId]._position) >
            ShortReachSquared)
        return;

    // Damage comes first because the knock-back works from the incoming direction, which a bounce
    // or a deflection overwrites.
    const Vec3 normal = ApplyDamageAndReturnImpactData(particle, contact).HitNormal;
    // Bounces slows the particle even when it answers no, so one too slow to bounce may still pass
    // through at the lower speed. The last branch sets KillFrame itself instead of calling
    // KillParticle, which would set off another explosion and replace the damage ratio just
    // stored.
    if (Bounces(particle, config.EntityCollisionBehaviour))
        ReflectParticle(particle, contact.Target, WithY(normal, 0), false);
    else if (IsPenetrating(particle))
        Redirect(particle, contact.Target, particle.CurrentDirection, config.MaxRandomPenetrationDeflectionAngle);
    else
        particle.KillFrame = _frame.FrameCount;
    particle.SetPreviousHitId(contact.BodyId);
}

void ContactResolver::HandleBeamImpact(ParticleData& beam, const ParticleContact& contact) {
    if (TakeBeamTick(beam))
        ApplyDamageAndReturnImpactData(beam, contact);
}

ParticleHitData ContactResolver::ApplyDamageAndReturnImpactData(ParticleData& particle,
                                                                const ParticleContact& contact) {
    const StrikeGeometry strike{contact.SphereCentre, particle.CurrentPosition, contact.Target};
    const int owner = _frame.GetOwnerValueIndex(particle);
    const WeaponConfigurationData* weapon = _frame.WeaponOf(particle);
    ParticleHitData hit = HitRecorder::HitBy(particle);
    hit.TargetId = contact.BodyId;
    // Damage, push and explosion all need a shooter and a weapon, so without them the impact is
    // merely recorded.
    if (owner < 0 || !weapon)
        return _recorder.CreateParticleImpact(hit, particle, strike);

    const Blow blow{particle, *weapon, owner, contact.BodyId, strike, contact.IsWeakpoint};
    if (_frame.ConfigurationOf(particle).IsDoingDamage) {
        hit = ApplyResistanceAndDamage(_frame, _recorder, blow);
        particle.RealtiveToMinimumDamage = RelativeToMinimum(hit.HealthDamage, *weapon);
    } else {
        hit.CreatorId = owner;
        hit.WeaponIndex = particle.WeaponIndex;
        hit = _recorder.CreateParticleImpact(hit, particle, strike);
    }
    // A weapon with no knock-back of its own does not push, whatever the shooter's stat would add.
    for (int push = 0; push < DirectHitPushes && weapon->KnockbackBase != 0; ++push)
        ApplyKnockback(_frame, blow, particle.CurrentDirection);
    CreateExplosion(_frame, _recorder, particle, contact.Target, contact.BodyId);
    return hit;
}

void ContactResolver::ApplyGroundCollisionImpact(ParticleData& particle, Vec3 target) {
    const ParticleConfigurationData& config = _frame.ConfigurationOf(particle);
    // A body that was grazed, but then let go, may have moved the target off the grid.
    const int cell = _frame.CellAt(target);
    // Off the grid the particle neither bounces nor ends, as there is no height or normal to look
    // up.
    if (cell < 0)
        return;
    const Vec3 hitPoint = WithY(target, _frame.MapHeights[cell]);
    if (Bounces(particle, config.GroundCollisionBehaviour)) {
        // A lob along an axis still has its rising start direction, which would be mirrored into the floor.
        particle.CurrentDirection.y = -std::abs(particle.CurrentDirection.y);
        ReflectParticle(particle, hitPoint, _frame.MapNormals[cell], true);
        _recorder.CreateParticleGroundImpact(hitPoint, config.FloorImpactDecalBounce, particle.ConfigId, true);
    } else {
        KillParticle(particle);
        _recorder.CreateParticleGroundImpact(hitPoint, config.FloorImpactDecalKill, particle.ConfigId, false);
    }
}

void ContactResolver::ApplyBeamGroundImpact(ParticleData& beam, Vec3 target) {
    if (!TakeBeamTick(beam))
        return;
    const bool isOrbital = _frame.ConfigurationOf(beam).MovementType == ParticleMovementType::Orbital_Beam;
    if (isOrbital)
        CreateExplosion(_frame, _recorder, beam, beam.CurrentPosition);
    const auto mark = isOrbital ? BucketFloorBurnParticleSize::None : BucketFloorBurnParticleSize::Small;
    _recorder.CreateParticleGroundImpact(target, mark, beam.ConfigId, false);
    _recorder.CreateParticleImpact(HitRecorder::HitBy(beam), beam, {target, beam.CurrentPosition, target});
}

void ContactResolver::KillParticle(ParticleData& particle) {
    CreateExplosion(_frame, _recorder, particle, particle.CurrentPosition);
    particle.KillFrame = _frame.FrameCount;
    // This end has no struck body to give a damage ratio, so a roll without a target supplies it.
    SetDefaultRealtiveToMinimumDamage(_frame, particle);
}

bool ContactResolver::TakeBeamTick(ParticleData& beam) const {
    const WeaponConfigurationData* weapon = _frame.WeaponOf(beam);
    if (!weapon || beam.BeamHitTime > _frame.Time)
        return false;
    // At 600 rounds per minute, a tick at time 10 puts the next at 10.1. Body and ground contacts
    // draw on the same timer, so a tick spent on one is gone for the other.
    beam.BeamHitTime = _frame.Time + SecondsPerMinute / weapon->RoundsPerMinuteBase;
    return true;
}

bool ContactResolver::Bounces(ParticleData& particle, ParticleCollisionBehaviourType behaviour) const {
    if (behaviour != ParticleCollisionBehaviourType::Bounce)
        return false;
    const ParticleConfigurationData& config = _frame.ConfigurationOf(particle);
    // With a dampening of 0.5 and a minimum of 4, a speed of 10 bounces at 5, and the next contact
    // leaves 2.5 and fails.
    particle.CurrentSpeed *= config.SpeedDampening;
    return particle.CurrentSpeed >= config.MinimumBounceSpeed;
}

bool ContactResolver::IsPenetrating(const ParticleData& particle) const {
    const int owner = _frame.GetOwnerValueIndex(particle);
    const float bonus = owner >= 0 ? _frame.EntityValues[owner].PenetrationChance.Value() : 0;
    return _frame.ConfigurationOf(particle).BasePenetrationChance + bonus >= _frame.GetRandomFloat();
}

void ContactResolver::ReflectParticle(ParticleData& particle, Vec3 hitPoint, Vec3 hitNormal, bool noSound) {
    Redirect(particle, hitPoint, Reflect(particle.CurrentDirection, hitNormal),
             _frame.ConfigurationOf(particle).MaxRandomBounceDeflectionAngle);
    ParticleHitData bounce = HitRecorder::HitBy(particle);
    bounce.HitPoint = hitPoint;
    bounce.HitNormal = hitNormal;
    bounce.NoSound = noSound;
    _recorder.CreateParticleImpact(bounce);
}

void ContactResolver::Redirect(ParticleData& particle, Vec3 from, Vec3 direction, float maximumDegrees) const {
    // A roll of 0.75 with a maximum of 10 gives 5 degrees, and 0.5 gives no turn. The turn is
    // about the vertical axis, so the climb or fall is kept.
    const float degrees = (_frame.GetRandomFloat() - 0.5f) * 2 * maximumDegrees;
    particle.StartPosition = from;
    particle.StartTime = _frame.Time;
    particle.CurrentDirection = particle.StartDirection = AngleAxis(degrees, Axis::Up) * direction;
    particle.SetShootingAngle(_frame.ConfigurationOf(particle).MovementType);
}

} // namespace halvorn
