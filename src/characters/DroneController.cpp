/*
 * Moves a drone through a damped spring towards a hover point above its robot, and aims and fires
 * its weapon in a level. Start fixes the height, team and scale that later steps use, then takes a
 * menu or a level path. From then on UpdateComponent runs the flight or the fall, and
 * LateUpdateComponent turns the drone, fires and leaves a trail. Both share the velocity in
 * _force, which also gives the heading when there is no target. Flight follows the engine's clock,
 * while shots, trail and fall follow the time of UpdateManager.
 */
#include "characters/DroneController.h"

#include "actions/ActionManager.h"
#include "characters/CharacterFactory.h"
#include "characters/MenuStage.h"
#include "characters/ModularCharacterController.h"
#include "characters/extensions/ExtensionSettings.h"
#include "control/WeaponController.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "horde/EntityManager.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"
#include "players/AbstractPlayerData.h"

namespace halvorn {
namespace {

// Handed over with the weapon when the robot's drone module is upgraded; otherwise the factor is
// 1.
constexpr float UpgradeMultiplier = 1.25f;
/// The random offset's height against its width, for each unit of `OffsetY`.
constexpr float OffsetFlatness = 0.25f;
// Lower bound of the distance factor in Fly, so that a drone close to its hover point is still
// drawn back.
constexpr float WeakestPull = 0.5f;
/// Half the acceleration of the fall.
constexpr float FallRate = 5;
/// A falling drone bursts at the first of these heights, and never drops below the second. Both grow with its scale.
constexpr float BurstHeight = 0.1f;
// Has to stay below BurstHeight: Fall stops the drone here, and the next call must find it low
// enough to burst.
constexpr float LowestHeight = 0.09f;
/// Degrees off the target within which it fires.
constexpr float AimTolerance = 5;
/// What a drone in the menu looks at, above the other side's place.
constexpr Vec3 MenuGazeOffset{0, 1.5f, 0};

/// Seconds that the weapon's projectiles need for each unit; 0 when they have no speed.
float LeadFactor(const WeaponConfiguration* weapon) {
    // Only the first projectile kind counts. An average speed of 20 gives 0.05, so a target 10
    // units away is led by half a second.
    if (!weapon || weapon->ProjetileParticleConfigurations().empty())
        return 0;
    const float speed = weapon->ProjetileParticleConfigurations().front()->AverageStartSpeed();
    return speed != 0 ? 1 / speed : 0;
}

} // namespace

DroneController::DroneController(const DroneSettings& settings)
    : AbstractSimpleExtensionParticleEmitter(UpdateStage::Early, LateStage::Never), _settings(settings) {}

void DroneController::Register() {
    Robot().RegisterDrone(*this);
}

void DroneController::RegisterSpare() {
    Robot().RegisterSpareDrone(*this);
}

Vec3 DroneController::Position() const {
    return Owner().Position();
}

// The robot's drone stat is combined with the weapon's own rate, which counts as 0 without a
// weapon. It is worked out on each call, so a changed stat takes effect at the next volley.
float DroneController::RoundsPerMinute() const {
    const ModBaseValue own(_droneWeapon ? _droneWeapon->RoundsPerMinuteBase() : 0);
    return (own + Robot().EntityValueData().DroneRoundsPerMinute).Value();
}

// Runs once, whether the engine or UpdateComponent calls it first. The height and the offset must
// be set before either path places the drone, and the scale must be read before StartInLevel sets
// it to zero.
void DroneController::Start() {
    if (std::exchange(_hasStarted, true))
        return;
    // Without a head to measure, the default height stays.
    if (const SceneObject* head = Robot().ModularCharacterController()->EquipmentCenter(EquipmentType::Head))
        _height = Robot().Owner().ToLocal(head->Position()).y + _settings.OffsetY;
    _team = Robot().IsPlayer() ? Team::Player : Team::Enemy;
    _startScale = Owner().LocalScale();
    DrawOffset();
    // A drone equipped just before the start of a run starts in the menu, while the level is already being loaded.
    if (LoadingManager::InGameScene() && EntityManager::Instance())
        StartInLevel();
    else
        StartInMenu();
}

void DroneController::StartInMenu() {
    Owner().SetPosition(HoverPoint(Robot().Position()));
    Owner().SetParent(nullptr);
    // The neighbours here are the drones found in the whole scene, those of other robots included.
    // In a level only the robot's own active and spare drones are gathered.
    for (SceneObject* root : World::Instance()->Roots())
        for (DroneController* other : root->GetComponentsInChildren<DroneController>())
            if (other != this)
                _otherDrones.emplace_back(other);
}

void DroneController::StartInLevel() {
    Owner().SetPosition(HoverPoint(CharacterFactory::Instance()->GetDroneStartPosition()));
    for (const Vec3 offset : _droneWeaponOffsets) {
        // The first barrel counts as left and each later one as right. With three offsets the
        // flags are true, false, false.
        const bool isLeft = _bulletSpawnPoints.empty();
        _dataIndexes.push_back(WeaponController::EntityValueIndexToOwnerId(Robot().EntityIndex(), isLeft, _team));
        _bulletSpawnPoints.emplace_back(&Owner().CreateChild("Barrel"))->SetLocalPosition(offset);
    }
    if (_droneWeapon) {
        const bool isUpgraded = Robot().AbstractPlayerData().Equipment(EquipmentType::Drone).IsUpgraded();
        _weaponConfigurationIndex =
            EntityManager::Instance()->RegisterWeaponConfiguration(*_droneWeapon, isUpgraded ? UpgradeMultiplier : 1);
    }

    // During loading the two remaining steps wait for their events; otherwise both run at once, in
    // the same order. The neighbours are gathered first, then the drone leaves its parent.
    if (LoadingManager::IsLoading()) {
        LoadingManager& loading = *LoadingManager::Instance();
        loading.OnGameScenePreparation.Subscribe(this, &DroneController::HandleOnGameScenePreparation);
        loading.OnGameSceneFinalization.Subscribe(this, &DroneController::HandleOnGameSceneFinalization);
    } else {
        HandleOnGameScenePreparation();
        HandleOnGameSceneFinalization();
    }
    // Hidden until its robot drives it, which for a spare may be never.
    Owner().SetLocalScale(Vec3(0));
}

void DroneController::HandleOnGameScenePreparation() {
    LoadingManager::Instance()->OnGameScenePreparation.Unsubscribe(this);
    // Spares are included, so a drone that is called up later already pushes the others and is
    // pushed by them.
    for (const auto* drones : {&Robot().Drones(), &Robot().SpareDrones()})
        for (const auto& other : *drones)
            if (other.Get() != this)
                _otherDrones.push_back(other);
}

void DroneController::HandleOnGameSceneFinalization() {
    LoadingManager::Instance()->OnGameSceneFinalization.Unsubscribe(this);
    Owner().SetParent(nullptr);
}

// Drops the subscriptions of a drone that is switched off before loading has reached its two
// steps.
void DroneController::OnDisable() {
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->OnGameScenePreparation.Unsubscribe(this);
        loading->OnGameSceneFinalization.Unsubscribe(this);
    }
}

void DroneController::UpdateComponent(bool isDead) {
    // A picture of a robot drives its drones in the frame they are made.
    Start();
    Owner().SetLocalScale(isDead ? Vec3(0) : _startScale);
    if (isDead)
        return Fall();
    // Explode switches the component off. A living robot switches it on again, and the cleared
    // time lets the next death begin a new fall.
    SetEnabled(true);
    _deathTime = -1;

    if (Clock::Now() > _lastChange + _settings.ChangeInterval) {
        _lastChange = Clock::Now();
        DrawOffset();
    }
    Fly(Clock::Delta());
    // In the menu the drone looks across at the opposing side's place. Without a stage this is
    // skipped, and turning is left to LateUpdateComponent.
    if (const SceneObject* otherSide = MenuStage::SpawnRoot(_team == Team::Enemy))
        TurnTowards(otherSide->Position() + MenuGazeOffset - Position());
}

void DroneController::DrawOffset() {
    // The height is scaled apart from the width: an OffsetY of 2 gives 2 * 0.25, so the offset
    // reaches half as far up and down as it does sideways.
    _randomTargetOffset =
        Random::InsideUnitSphere() * Vec3(1, _settings.OffsetY * OffsetFlatness, 1) * _settings.OffsetRadius;
}

Vec3 DroneController::HoverPoint(Vec3 anchor) const {
    // A robot may be scaled after its drones have started: its head rises with it, the gap above the head does not.
    const float headHeight = (_height - _settings.OffsetY) * Robot().Owner().WorldScale().y;
    return anchor + _randomTargetOffset + Axis::Up * (headHeight + _settings.OffsetY);
}

void DroneController::Fly(float deltaTime) {
    const Vec3 hoverPoint = HoverPoint(Robot().Position());
    // Limits how far the drone trails. With a MaxDistance of 3, a drone left 10 units behind is
    // placed 3 units from its hover point.
    const Vec3 lag = ClampLength(Position() - hoverPoint, _settings.MaxDistance);
    const Vec3 position = hoverPoint + lag;

    // The power makes the damping independent of the frame rate: with a Dampening of 0.25, half
    // the velocity is left after half a second, in one step or in many.
    _force *= std::pow(_settings.Dampening, deltaTime);
    // The pull grows with the square of the distance once the length times DistancePower exceeds
    // 0.5, and in proportion to it below that.
    _force -= lag * (_settings.DroneSpeed * deltaTime * std::max(WeakestPull, Length(lag) * _settings.DistancePower));
    for (const auto& other : _otherDrones) {
        // A neighbour that no longer exists gives a zero vector and so no push.
        const Vec3 away = other ? position - other->Position() : Vec3(0);
        _force +=
            away * (_settings.OtherDronePushByDistance.Evaluate(Length(away)) * _settings.OtherDronePush * deltaTime);
    }
    Owner().SetPosition(position + _force * deltaTime);
}

void DroneController::TurnTowards(Vec3 direction) {
    // A vector of almost no length has no direction to look along, so the drone keeps its
    // rotation.
    if (LengthSquared(direction) > Square(NoLength))
        Owner().SetRotation(
            LookRotation(RotateTowards(Owner().Forward(), direction, Clock::Delta() * _settings.RotationLerp)));
}

void DroneController::Fall() {
    // After the burst the component is off, so further calls for the dead robot do nothing.
    if (!IsEnabled())
        return;
    // A negative time marks the first frame of the fall, which fixes the time and height it is
    // measured from.
    if (_deathTime < 0) {
        _deathTime = UpdateManager::Time();
        _deathStartY = Position().y;
    }
    if (Position().y <= BurstHeight * _startScale.x)
        return Explode();
    // The drop is 5 units after one second and 20 after two, counted from the starting height and
    // not added up by frame.
    const float fallen = FallRate * Square(UpdateManager::Time() - _deathTime);
    Owner().SetPosition(WithY(Position(), std::max(LowestHeight * _startScale.x, _deathStartY - fallen)));
}

void DroneController::Explode() {
    SetEnabled(false);
    ParticleManager& particles = *ParticleManager::Instance();
    const ParticleConfiguration& blast = *particles.Settings().DroneExplosionParticleConfiguration;
    particles.CreateParticleEndOfFrame({.ConfigId = blast.Id(),
                                        .Type = blast.Type(),
                                        .Position = Position(),
                                        .Scale = blast.RandomScaleInRange() * _startScale.x,
                                        .Alpha = blast.RandomAlphaInRange(),
                                        .Direction = Owner().Forward(),
                                        .Speed = blast.RandomStartSpeedInRange(),
                                        .Rotation = blast.RandomRotationInRange(),
                                        .LifeTime = blast.RandomLifeTimeInRange()});
    if (AudioData* sound = AudioManager::Instance()->DroneExplosionSound())
        sound->PlaySound3DAtVector3AndForget(Position(), _startScale.x);
}

void DroneController::LateUpdateComponent() {
    const Vec3 target = ActionManager::Instance()->ClosestEnemyPosition(
        _team, Position(), LeadFactor(_droneWeapon), AutoAimMode::RelativeToDistance, /*isTargetingFloor=*/false,
        _settings.MaxAimDistanceSquared, /*checkLineOfSight=*/true, /*offset=*/0);
    const Vec3 toTarget = target - Position();
    // A returned point that coincides with the drone's own position counts as no target.
    const bool hasTarget = LengthSquared(toTarget) >= Square(NoLength);
    // Turning comes before the check in CanFire, so the angle is measured after this frame's
    // rotation. Without a target the nose follows the velocity.
    TurnTowards(hasTarget ? toTarget : _force);
    if (hasTarget && CanFire(toTarget))
        Fire();
    EmitTrail();
}

bool DroneController::CanFire(Vec3 toTarget) const {
    // The rate must be above 0 because Fire divides by it through ShotDuration. The weapon is
    // tested here too, and Fire uses it without a check.
    return _droneWeapon && !_bulletSpawnPoints.empty() && _nextShootTime <= UpdateManager::Time() &&
           Angle(Owner().Forward(), toTarget) < AimTolerance && RoundsPerMinute() > 0;
}

void DroneController::Fire() {
    if (AudioData* sound = _droneWeapon->SoundShoot())
        IsHeardDirectly() ? sound->PlaySoundAndForget() : sound->PlaySound3DAtVector3AndForget(Position());

    // The first barrel strays, and the others follow it.
    Vec3 aim = Owner().Forward();
    for (size_t barrel = 0; barrel < _bulletSpawnPoints.size(); ++barrel) {
        const Vec3 fired = WeaponController::CreateParticleShot(
            *_droneWeapon, aim, _bulletSpawnPoints[barrel]->Position(), _team, _dataIndexes[barrel],
            _weaponConfigurationIndex, Robot().EntityIndex(), /*speedModifier=*/1, /*ignoreDeviation=*/barrel > 0);
        if (barrel == 0)
            aim = fired;
        for (const ParticleConfiguration* flash : _droneWeapon->MuzzleParticleConfigurations())
            Attach(*flash, *_bulletSpawnPoints[barrel], _team, _dataIndexes[barrel]);
    }
    // At 120 rounds per minute the next volley may come after 60 / 120 = 0.5 seconds. All barrels
    // fire together and share this time.
    _nextShootTime = UpdateManager::Time() + ShotDuration();
}

void DroneController::EmitTrail() {
    if (UpdateManager::Time() - _lastParticleTime < _settings.ParticleSpawnDelay)
        return;
    // The time is noted even if no particle slot is free, so a missed puff is dropped and not made
    // up later.
    _lastParticleTime = UpdateManager::Time();
    ParticleManager& particles = *ParticleManager::Instance();
    for (const ParticleConfiguration* kind : Particles())
        if (kind && particles.IsFreeLowPriority(kind->RenderType()))
            particles.CreateParticle(*kind, Team::NeutralFriendly, -1, Position(), -Owner().Forward());
}

} // namespace halvorn
