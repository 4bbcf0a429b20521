/*
 * Turns particle results into calls on the particle manager and keeps a ledger of the particles
 * that must later be taken away. CreateAtOrigins settles the pose, on a record, at the aim
 * position or at drone barrels, and CreateAt then branches on the result's type. A parented result
 * ends in Attach, which books the new slot under its target, or under the creator for an aim
 * position; Detach fades such a particle and Forget deletes it. Throw, HitFloor and MarkDamageArea
 * stand apart, as they book nothing. A booked slot may have passed to another particle, so IsAlive
 * has to be asked before the slot is touched.
 */
#include "actions/results/ParticleResults.h"

#include "actions/Combatants.h"
#include "actions/aim/ResultOrigins.h"
#include "characters/DroneController.h"
#include "control/WeaponController.h"
#include "core/audio/AudioData.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/math/Random.h"
#include "engine/navigation/Ballistics.h"
#include "engine/scene/SceneObject.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

using namespace Combatants;

// A limit on one application of a result, shared by the robot's drones together rather than
// granted to each drone.
constexpr int MaximumDroneBarrels = 64;
constexpr Vec3 AboveRobotsHead{0, 3, 0};
/// A particle that replaces another starts this many seconds in the past, so that it does not fade in again.
constexpr float ReplacementAge = 10;
constexpr float StartsNow = -1;
/// Degrees; the throw that goes farthest.
constexpr float LongestThrowPitch = 45;

ParticleManager& Particles() {
    return *ParticleManager::Instance();
}

Team TeamOf(const ResultApplication& use) {
    return Record(use.Creator)._team;
}

/// To a particle the aim position's index would name the second player.
int ParentOf(const ResultApplication& use) {
    return HasRecord(use.Target) ? use.Target : NoParentEntity;
}

/// What is attached at the aim position is booked to its creator.
int BookedTo(const ResultApplication& use) {
    return HasRecord(use.Target) ? use.Target : use.Creator;
}

// Draws x and z separately, so the area is a square and not a circle: a reach of 2 can land up to
// about 2.8 away, in a corner. A reach of zero or less returns the point as it came, without
// drawing numbers or looking for safe ground.
Vec3 Scatter(Vec3 point, float reach) {
    if (reach <= 0)
        return point;
    const float x = Random::Range(-reach, reach);
    const float z = Random::Range(-reach, reach);
    return TargetSearch::GetSafeGroundPosition(point, {x, 0, z});
}

// The scatter comes before the pose is built, so in the default case it also turns the facing,
// which runs from the creator to the scattered point. The sky cases keep a vertical facing
// wherever the point lands.
ResultPose PoseAtAim(const ResultApplication& use) {
    const Vec3 point = Scatter(use.CreatorsAim(), use.RandomOffset);
    switch (use.Result->LocalOriginType()) {
    case ActionLocalOriginType::Sky:
    case ActionLocalOriginType::SkyAboveAimMarker: return use.WithOffset({point, Axis::Down});
    case ActionLocalOriginType::ToTheSky: return use.WithOffset({point, Axis::Up});
    default: return use.WithOffset({point, Normalized(point - Record(use.Creator)._position)});
    }
}

ResultPose PoseOnTarget(const ResultApplication& use) {
    ResultPose pose = use.OriginOn(Record(use.Target), use.Target);
    if (use.Result->OneUpForPlayersAndBosses() && IsRobot(use.Target))
        pose.Position += AboveRobotsHead;
    return pose;
}

// Accepts a null kind and does nothing with it, so callers may pass a configuration unchecked. The
// particle gets no parent and is not booked, which means that no undo can reach it afterwards.
void CreateLoose(const ResultApplication& use, const ParticleConfiguration* kind, ResultPose pose, int weaponIndex) {
    if (kind)
        Particles().CreateParticle(*kind, TeamOf(use), use.Creator, pose.Position, pose.Facing, -1, NoParentEntity,
                                   weaponIndex);
}

// The upgrade widens the radius but does not lengthen the stay: a radius of 4 with an upgrade of
// 1.5 shows 6, for the plain duration.
void ShowMarker(const ResultApplication& use, Vec3 position) {
    Particles().ShowDamageAreaMarker(use.Upgrade * use.Result->DamageAreaMarkerRadius(), TeamOf(use), position,
                                     use.Result->Duration(), use.Result->Weapon(), Stats(use.Creator));
}

/// The projectiles and muzzle flashes of the result's weapon, and the marker where it will go off.
void Fire(const ResultApplication& use, ResultPose muzzle, float upgrade, Vec3 markerPosition) {
    // Dereferenced without a test, so a caller has to make sure first that the result has a
    // weapon, as Shoot and Throw do.
    const WeaponConfiguration& weapon = *use.Result->Weapon();
    const int ownerId =
        WeaponController::EntityValueIndexToOwnerId(use.Creator, ResultOrigins::IsLeft(use.Equipment), TeamOf(use));
    WeaponController::CreateParticleShot(weapon, muzzle.Facing, muzzle.Position, TeamOf(use), ownerId,
                                         use.Result->WeaponConfigurationIndex(), ParentOf(use), 1, false,
                                         WeaponController::OwnLifeTime, upgrade);
    for (const ParticleConfiguration* flash : weapon.MuzzleParticleConfigurations())
        CreateLoose(use, &flash->FormFiredBy(TeamOf(use)), muzzle, -1);
    // Takes both a duration on the result and an explosion range on the weapon; a weapon that does
    // not explode shows no marker.
    if (use.Result->Duration() > 0 && weapon.ExplosionRangeBase() > 0)
        ShowMarker(use, markerPosition);
}

void Shoot(const ResultApplication& use, ResultPose muzzle) {
    if (!use.Result->Weapon())
        return;
    // The marker lies at height 0 straight below the muzzle, not where the shot will travel.
    Fire(use, muzzle, use.Upgrade, WithY(muzzle.Position, 0));
    AudioData* sound = use.Result->Weapon()->SoundShoot();
    if (sound && IsLonePlayer(use.Target))
        sound->PlaySoundAndForget();
    else if (sound)
        sound->PlaySound3DAtVector3AndForget(muzzle.Position);
}

// Aims with the average start speed and the gravity of the weapon's first projectile, whatever
// else the weapon fires. The result serves Fire as a facing.
Vec3 LaunchVelocity(const WeaponConfiguration& weapon, Vec3 start, Vec3 aim) {
    const auto& projectiles = weapon.ProjetileParticleConfigurations();
    // An empty list, a null first entry and an arc without a solution all fall through to the
    // fixed pitch below.
    if (const ParticleConfiguration* first = projectiles.empty() ? nullptr : projectiles[0])
        if (const auto velocity = SolveBallisticArc(start, aim, first->AverageStartSpeed(), first->Gravity()))
            return *velocity;
    // Turns towards the aim first and tilts within that heading, so the throw still goes the right
    // way when it cannot reach. This is a bare direction, without the projectile's speed.
    return LookRotation(aim - start) * Euler(-LongestThrowPitch, 0, 0) * Axis::Forward;
}

// Gives a random turn for the launch. With a deviation of 10 and an accuracy of 2, the limit is
// 0.3 * 10 / 2 + (0.8 * 10 - 2) = 7.5 degrees either way. From an accuracy of 8 the subtracted
// share is gone and only the divided one remains, 0.375 degrees at 8.
Quat ThrowDeviation(const WeaponConfiguration& weapon, const EntityValueData& thrower) {
    // Accuracy shrinks one share of the deviation by division, and removes the other by subtraction.
    constexpr float DividedShare = 0.3f;
    constexpr float SubtractedShare = 0.8f;
    // The floor of 1 keeps the division below from blowing up, or widening the throw, when
    // accuracy is zero or a small fraction.
    const float accuracy = std::max(1.0f, thrower.Accuracy.Value());
    const float angle = std::min(180.0f, DividedShare * weapon.Deviation() / accuracy +
                                             std::max(0.0f, SubtractedShare * weapon.Deviation() - accuracy));
    // Pitch and yaw are drawn apart from each other, and the weapon's vertical spread scales the
    // pitch alone.
    const float pitch = Random::Range(-angle, angle);
    const float yaw = Random::Range(-angle, angle);
    return Euler(weapon.VerticalSpread() * pitch, yaw, 0);
}

} // namespace

// Compares what the slot holds now with what was booked. The parent goes through the same mapping
// as at creation, since a particle at the aim position was created without one. A default
// attachment has no Kind and counts as dead, so what Take returns can be asked directly.
bool ParticleResults::Attachment::IsAlive() const {
    const ParticleData* particle = Kind ? Particles().FindParticle(Kind->RenderType(), Slot) : nullptr;
    return particle && particle->ConfigId == Kind->Id() && particle->ActionId == ActionIndex &&
           particle->ParentEntityDataIndex == (HasRecord(Target) ? Target : NoParentEntity);
}

// Goes by the booking, so it also removes particles that this character placed at its aim
// position. Those it put on other characters are booked under them and stay.
void ParticleResults::Forget(int entityIndex) {
    _attached.RemoveIf(entityIndex, [](const Attachment& attachment) {
        // A dead particle's slot may be in use again, and deleting it would remove somebody else's
        // particle. The entry is dropped in either case.
        if (attachment.IsAlive())
            Particles().DeleteParticle(attachment.Kind->RenderType(), attachment.Slot);
        return true;
    });
}

void ParticleResults::CreateAtOrigins(const ResultApplication& use) {
    if (!HasRecord(use.Creator))
        return;
    // A drone result on a target without a robot falls back to the target's own pose and passes
    // drone 0, which keeps it out of the ledger. At the aim position a drone result creates
    // nothing.
    const bool isFromDrones = use.Result->LocalOriginType() == ActionLocalOriginType::Drones;
    const AbstractPlayerController* droneOwner = isFromDrones ? RobotOf(use.Target) : nullptr;
    if (droneOwner)
        CreateAtDrones(use, *droneOwner);
    else if (HasRecord(use.Target))
        CreateAt(use, PoseOnTarget(use), isFromDrones ? 0 : NoDrone);
    else if (use.Target == AimPositionTarget && !isFromDrones)
        CreateAt(use, PoseAtAim(use), NoDrone);
}

// Works only for what Attach may have booked: a result that is spawned and forgotten leaves here
// at once.
void ParticleResults::Detach(const ResultApplication& use) {
    const ParticleConfiguration* kind = use.Result->ParticleConfiguration();
    if (!kind || use.Result->SpawnAndForget() || !HasRecord(BookedTo(use)))
        return;
    // Taking the entry removes it even if the particle has died in the meantime; only a living one
    // is faded.
    if (const Attachment attachment = Take(use); attachment.IsAlive())
        Particles().FadeOutParticle(attachment.Kind->RenderType(), attachment.Slot, use.Result->FadeDelay());
    // Does not depend on the particle, so the place above the character is released even when its
    // icon is already gone.
    if (kind->Type() == ParticleType::StatusIcon && HasRecord(use.Target))
        ClearStatusIconId(Record(use.Target), use.ActionIndex);
}

// Starts at the creator and heads for the aim point stored in the use, whichever target it is
// called for.
void ParticleResults::Throw(const ResultApplication& use) {
    const WeaponConfiguration* weapon = use.Result->Weapon();
    if (!weapon || !HasRecord(use.Creator))
        return;
    // The lead is cleared on a copy and for the start point alone; Fire below still receives the
    // use as it came.
    ResultApplication unled = use;
    unled.Lead.Amount = 0;
    const Vec3 start = unled.OriginOn(Record(use.Creator), use.Creator).Position;
    const Vec3 aim = Scatter(use.ThrowAim, use.RandomOffset);
    // The deviation is a rotation, so it changes the direction of the launch and not its speed.
    const Vec3 velocity = ThrowDeviation(*weapon, Stats(use.Creator)) * LaunchVelocity(*weapon, start, aim);
    // The marker goes to the scattered aim point. The deviation is not in it, so the projectile
    // may come down beside the marker.
    Fire(use, {start, velocity}, 1, aim);
}

void ParticleResults::HitFloor(const ResultApplication& use) {
    if (!HasRecord(use.Creator) || !HasRecord(use.Target))
        return;
    const Vec3 point = use.OriginOn(Record(use.Target), use.Target).Position;
    // A point whose cell has no bucket gives no feedback, and its index is not asked for either.
    if (FindBucket(CellOf(point)))
        Particles().CreateGroundImpactFeedback(
            {.HitPoint = point,
             .BucketIndex = Horde().PositionToIndex(point),
             .BucketFloorBurnParticleSize = use.Result->BucketFloorBurnParticleSize()});
}

void ParticleResults::MarkDamageArea(const ResultApplication& use) {
    if (!HasRecord(use.Creator) || use.Result->Duration() <= 0)
        return;
    // Uses the aim as it stands, without the random offset that PoseAtAim and Throw apply. A
    // target that is neither the aim position nor a record gets no marker.
    if (use.Target == AimPositionTarget)
        ShowMarker(use, use.CreatorsAim());
    else if (HasRecord(use.Target))
        ShowMarker(use, Record(use.Target)._position);
}

void ParticleResults::CreateAtDrones(const ResultApplication& use, const AbstractPlayerController& robot) {
    int barrelsLeft = MaximumDroneBarrels;
    for (size_t i = 0; i < robot.Drones().size(); ++i) {
        const DroneController* drone = robot.Drones()[i].Get();
        // A drone that is gone is skipped but still counted by i, so the number handed on stays
        // the drone's place in the robot's list.
        if (!drone)
            continue;
        // Particles start at the barrel but face the way the drone's owner does. The count runs on
        // across drones: after 64 barrels the rest get nothing.
        for (const SceneObject* barrel : drone->BulletSpawnPoints())
            if (barrelsLeft-- > 0)
                CreateAt(use, {barrel->Position(), drone->Owner().Forward()}, static_cast<int>(i));
    }
}

// Shared end of the three ways to find a pose. Drone matters only to a parented result; the other
// types ignore it.
void ParticleResults::CreateAt(const ResultApplication& use, ResultPose pose, int drone) {
    const ActionResultConfiguration& result = *use.Result;
    const auto& choices = result.ParticleConfigurations();
    switch (result.Type()) {
    case ActionResultType::Particle_Single:
        for (int i = 0; i < result.Amount(); ++i)
            CreateLoose(use, result.ParticleConfiguration(), pose, result.WeaponConfigurationIndex());
        break;
    case ActionResultType::Particle_SingleRandom:
        // The test for an empty list stands in the loop's condition, so no index is drawn from
        // nothing. Each round draws again, and a null choice simply creates no particle.
        for (int i = 0; i < result.Amount() && !choices.empty(); ++i)
            CreateLoose(use, choices[static_cast<size_t>(Random::Index(choices.size()))], pose,
                        result.WeaponConfigurationIndex());
        break;
    case ActionResultType::Particle_Emission:
        Particles().Emit(result.ParticleEmissionConfiguration(), pose.Position, pose.Facing, TeamOf(use), use.Creator,
                         Length(Record(use.Creator)._velocity), use.OriginScale, 1, result.WeaponConfigurationIndex());
        break;
    case ActionResultType::Particle_Shoot: Shoot(use, pose); break;
    case ActionResultType::Particle_SingleParented: Attach(use, pose, drone); break;
    default: break;
    }
}

// Creates a particle that follows its target and, unless it sits on a drone or is spawned and
// forgotten, books it so that it can be ended later.
void ParticleResults::Attach(const ResultApplication& use, ResultPose pose, int drone) {
    const ParticleConfiguration* kind = use.Result->ParticleConfiguration();
    if (!kind)
        return;
    // A particle on a drone finds it by the number in the place of its weapon.
    const int weaponIndex = drone != NoDrone ? drone : use.Result->WeaponConfigurationIndex();
    // Captures pose by reference, so the icon position written further down is the one used when
    // the lambda finally runs.
    const auto create = [&](float startTime, int actionId) {
        return Particles().CreateParticle(*kind, TeamOf(use), use.Creator, pose.Position, pose.Facing, -1,
                                          ParentOf(use), weaponIndex, startTime, actionId);
    };
    if (drone != NoDrone || use.Result->SpawnAndForget()) {
        // Carries -1 in place of the action's index, as nothing is booked that would have to
        // recognise it.
        create(StartsNow, -1);
        return;
    }

    // Takes the old entry off before the new one is added, which keeps one entry per action,
    // result and target when a result is applied repeatedly.
    const Attachment previous = Take(use);
    const bool isReplacement = previous.IsAlive();
    if (isReplacement)
        Particles().DeleteParticle(previous.Kind->RenderType(), previous.Slot);
    // The place must be claimed before the position is asked for, because the position is looked
    // up by the action's index on this very record.
    if (kind->Type() == ParticleType::StatusIcon && HasRecord(use.Target)) {
        SetStatusIconId(Record(use.Target), use.ActionIndex);
        pose.Position = Particles().GetStatusIconPosition(use.ActionIndex, Record(use.Target));
    }
    // At time 50 a replacement starts at 40 and so appears in full at once.
    const int slot = create(isReplacement ? UpdateManager::Time() - ReplacementAge : StartsNow, use.ActionIndex);
    // A negative slot means that no particle was created, and booking it would leave an entry with
    // nothing behind it.
    if (slot >= 0)
        _attached.Add(BookedTo(use), {use.ActionIndex, use.ResultIndex, use.Target, kind, slot});
}

ParticleResults::Attachment ParticleResults::Take(const ResultApplication& use) {
    Attachment taken;
    _attached.RemoveIf(BookedTo(use), [&](const Attachment& attachment) {
        // The target has to match too: a creator's list holds what is attached to the creator as
        // well as what stands at its aim position, possibly from the same result.
        const bool isIt = attachment.ActionIndex == use.ActionIndex && attachment.ResultIndex == use.ResultIndex &&
                          attachment.Target == use.Target;
        if (isIt)
            taken = attachment;
        return isIt;
    });
    return taken;
}

// Any negative entry counts as open, so with places 3 and -5, action 7 overwrites the -5. If other
// actions hold all the places, nothing changes and the action goes without one.
void SetStatusIconId(EntityInstanceData& target, int actionIndex) {
    auto& places = target._statusIconActionIds;
    const auto place = std::ranges::find_if(places, [=](int held) { return held < 0 || held == actionIndex; });
    if (place != places.end())
        *place = actionIndex;
}

// Action 5 leaves -5 behind, which SetStatusIconId treats as open. Calling this again for action 5
// then finds nothing and changes nothing.
void ClearStatusIconId(EntityInstanceData& target, int actionIndex) {
    auto& places = target._statusIconActionIds;
    // Action 0 has no negative to fade under.
    if (const auto place = std::ranges::find(places, actionIndex); place != places.end())
        *place = actionIndex == 0 ? EntityInstanceData::NoStatusIcon : -actionIndex;
}

} // namespace halvorn
