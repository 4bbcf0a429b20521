/*
 * Runs a turret through a boss fight. Start finds the parts and picks the intervals, and the start
 * of the fight sets the rhythm going. From then on LateUpdate first settles whether turrets are
 * blocked, then lets the rhythm switch the turret, and then aims or spins it; both ways end in
 * ShootWeapon. The blocker count is shared through PropsManager, so one change reaches the other
 * turrets too. The configuration and the prop id must be set before the turret fights, since
 * firing and the entity's state depend on them.
 */
#include "levels/props/DefenseTurret.h"

#include "control/MovementController.h"
#include "control/WeaponController.h"
#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/props/PropsManager.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// The frames for which a forced state stays in the entity's record, so that both passes over it see it.
constexpr int StateHoldFrames = 2;

// How long the looped sound takes to die away when the turret switches off.
constexpr float LoopFadeSeconds = 0.2f;

// No selected node counts as Normal, and a type other than Normal or Superior gets the Elite
// intervals. The span points into the settings, so it must not outlive them.
std::span<const float> IntervalsForSelectedNode(const DefenseTurret::Settings& settings) {
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    if (!node || node->NodeType == MapNodeType::Normal)
        return settings.ActivationIntervallsNormal;
    return node->NodeType == MapNodeType::Superior ? settings.ActivationIntervallsSuperior
                                                   : settings.ActivationIntervallsElite;
}

const ParticleConfiguration* FirstProjectile(const WeaponConfiguration* weapon) {
    const bool hasOne = weapon && !weapon->ProjetileParticleConfigurations().empty();
    return hasOne ? weapon->ProjetileParticleConfigurations().front() : nullptr;
}

// A null sound gives an empty handle, so callers can pass on an optional sound unchecked.
VoiceHandle PlayAt(AudioData* sound, const SceneObject& object) {
    return sound ? sound->PlaySound3DAtVector3(object.Position()) : VoiceHandle();
}

} // namespace

void DefenseTurret::Settings::Describe(Fields& fields) {
    FIELD(DefenseMode);
    FIELD(Rotation);
    FIELD(AimRotator);
    FIELD(BulletSpawnPoints).Required();
    FIELD(FireAnimation);
    FIELD(ActivationAnimation);
    FIELD(DeactivationAnimation);
    FIELD(TriggerDistance);
    FIELD(RandomOffset).Min(0);
    FIELD(ActivationIntervallsNormal).Positive();
    FIELD(ActivationIntervallsSuperior).Positive();
    FIELD(ActivationIntervallsElite).Positive();
    FIELD(ActionvationIntervallStart);
    FIELD(DestroyProjectileOnDeactivation);
}

// There is no early update stage, as the work of a frame is done in LateUpdate, after the objects'
// normal updates.
DefenseTurret::DefenseTurret(const Settings& settings)
    : Component(UpdateStage::Never, LateStage::Normal), _settings(settings) {}

int DefenseTurret::AttackBlockerCount() {
    PropsManager* props = PropsManager::Instance();
    return props ? props->Shared().AttackBlockerCount : 0;
}

// Without a PropsManager the count is dropped, and AttackBlockerCount() goes on returning 0.
void DefenseTurret::SetAttackBlockerCount(int count) {
    if (PropsManager* props = PropsManager::Instance())
        props->Shared().AttackBlockerCount = count;
}

// The weapon index is read once from the entity's record, so the entity must already be in its
// slot, and a later change of the index there is not noticed here.
void DefenseTurret::SetPropId(int propId) {
    _propId = propId;
    _mainWeaponIndex = EntityManager::Instance()->Entities()[propId]._mainWeaponIndex;
}

void DefenseTurret::Start() {
    FindParts();
    _rhythm = TurretRhythm(IntervalsForSelectedNode(_settings));
    // Outside the game scene there is no fight to wait for, so the turret switches on here if its
    // settings say so. LateUpdate still does nothing there.
    if (!LoadingManager::InGameScene()) {
        HandleOnBossCombatStarted();
        return;
    }
    EntityManager::Instance()->OnBossCombatStarted.Subscribe(this, &DefenseTurret::HandleOnBossCombatStarted);
    // Jumps to the end of the deactivation clip, so that the turret waits for the fight in its
    // switched-off pose instead of visibly shutting down.
    const std::string& restClip = _settings.DeactivationAnimation;
    if (_animation && _animation->Play(restClip))
        _animation->SetTime(restClip, _animation->Length(restClip));
}

void DefenseTurret::LateUpdate() {
    if (!LoadingManager::InGameScene() || LoadingManager::IsLoading() || UpdateManager::IsPaused() ||
        !EntityManager::Instance()->IsBossAlarmed())
        return;

    // Comparing with the rhythm's own flag makes Interrupt and Resume run on a change of the
    // blocking, not in every frame that it lasts. It comes before Advance, so that the rhythm
    // knows of the interruption before it is asked for a switch.
    const bool isBlocked = AttackBlockerCount() > 0;
    if (isBlocked != _rhythm.IsInterrupted())
        isBlocked ? Interrupt() : Resume();
    if (_rhythm.Advance(UpdateManager::Time()))
        _isActivated ? Deactivate() : Activate();

    if (!_isActivated) {
        // Ends the forced animation update that Deactivate began: switched off in frame 100, it is
        // released in frame 102. The state itself stays Blocked.
        if (Clock::Frame() == _lastDeactivateFrame + StateHoldFrames)
            SetEntityState(EntityState::Blocked, false);
    } else if (_settings.DefenseMode == DefenseModeType::ClosestPlayer) {
        TargetClosestPlayer();
    } else {
        Spin();
    }
}

// A name that is not found is logged and left out. Without the rotator the turret still fires but
// does not turn; without muzzles it never fires.
void DefenseTurret::FindParts() {
    const auto find = [this](const std::string& name) {
        SceneObject* part = Owner().Find(name);
        if (!part)
            Log::Error("{}: the turret has no part named {}", Owner().Name(), name);
        return part;
    };
    _animation = Owner().GetComponent<ClipPlayer>();
    if (!_settings.AimRotator.empty())
        _aimRotator = find(_settings.AimRotator);
    for (const std::string& name : _settings.BulletSpawnPoints) {
        if (SceneObject* point = find(name))
            _muzzles.emplace_back().Point = point;
    }
}

void DefenseTurret::HandleOnBossCombatStarted() {
    _rhythm.Start(UpdateManager::Time());
    // When this is false the turret stays off until the rhythm's first switch.
    if (_settings.ActionvationIntervallStart)
        Activate();
}

// Also runs after an interruption, so the clip, the sounds and the wait before the first shot then
// come again.
void DefenseTurret::Activate() {
    _isActivated = true;
    _nextShootTime = UpdateManager::Time();
    if (_animation && _animation->Play(_settings.ActivationAnimation))
        _nextShootTime += _animation->Length(_settings.ActivationAnimation);
    if (!_configuration)
        return;

    // An aiming turret with ordinary shots waits one attack duration more, which gives players
    // time to react. Activated at 10 with a clip of 1 second and an attack duration of 0.5, it
    // first fires at 11.5; with a beam or when spinning, at 11.
    const WeaponConfiguration* weapon = _configuration->WeaponConfiguration();
    if (_settings.DefenseMode == DefenseModeType::ClosestPlayer && !(weapon && weapon->IsParented()))
        _nextShootTime += _configuration->AttackDuration();
    PlayAt(_configuration->AlertedSound(), Owner());
    _loopedSoundResult = PlayAt(_configuration->LoopedSound(), Owner());
}

void DefenseTurret::Deactivate() {
    PlayClip(_settings.DeactivationAnimation);
    _isActivated = false;
    // LateUpdate counts from this frame to release the state that is forced below.
    _lastDeactivateFrame = Clock::Frame();
    _loopedSoundResult.FadeOutAndStop(LoopFadeSeconds);
    PlayAt(_configuration->DeathSound(), Owner());
    SetEntityState(EntityState::Blocked, true);
}

void DefenseTurret::Interrupt() {
    _rhythm.Interrupt(UpdateManager::Time());
    // Must be noted before Deactivate clears _isActivated, or Resume would never switch the turret
    // on again.
    _wasActivated = _isActivated;
    if (!_isActivated)
        return;
    Deactivate();
    if (!_settings.DestroyProjectileOnDeactivation)
        return;
    for (Muzzle& muzzle : _muzzles) {
        FadeOut(muzzle.Projectile);
        FadeOut(muzzle.Flash);
    }
}

void DefenseTurret::Resume() {
    _rhythm.Resume(UpdateManager::Time());
    if (_wasActivated)
        Activate();
}

// Any active player beyond the trigger distance sets the turret off, but it aims at the closest
// one in range. With a trigger distance of 5, a range of 20 and players at 3 and 12, the second
// triggers it and the first is aimed at. At a trigger distance of exactly 0 it neither aims nor
// fires.
void DefenseTurret::TargetClosestPlayer() {
    SceneObject& rotator = _aimRotator ? *_aimRotator : Owner();
    const Vec3 position = Owner().Position();
    bool isTriggered = _settings.TriggerDistance < 0;
    // Starting at the attack range leaves out players beyond it. If nobody is in range, the aim
    // point stays straight ahead and the turret fires there once triggered.
    float closest = _configuration->AttackRange();
    Vec3 aimPoint = position + rotator.Forward();
    Vec3 movement{};
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        const PlayerController* robot = player->CurrentInstance();
        if (!robot)
            continue;
        const float distance = Distance(position, robot->Position());
        isTriggered |= _settings.TriggerDistance > 0 && distance > _settings.TriggerDistance;
        if (distance < closest) {
            closest = distance;
            aimPoint = robot->Position();
            movement = robot->MovementController()->CurrentMovement();
        }
    }
    if (!isTriggered)
        return;

    // A beam has no speed, and needs no lead.
    const ParticleConfiguration* projectile = FirstProjectile(_configuration->WeaponConfiguration());
    // The lead is the player's movement during the shot's flight. At a distance of 12 and a speed
    // of 24 the flight takes 0.5, so a movement of 4 along x shifts the aim by 2.
    const float speed = projectile ? projectile->AverageStartSpeed() : 0;
    const Vec3 lead = speed > 0 ? movement * (closest / speed) : Vec3(0);
    aimPoint = WithY(aimPoint, 0) + lead;
    if (_aimRotator) {
        // Limits the turn of one frame, so a quick player can outrun the barrel. The shot below
        // does not wait until the turret faces its target.
        const float maximumTurn = _configuration->RotationSpeed() * Clock::Delta();
        rotator.SetRotation(LookRotation(RotateTowards(rotator.Forward(), aimPoint - position, maximumTurn)));
    }
    ShootWeapon();
}

void DefenseTurret::Spin() {
    if (_aimRotator) {
        // Multiplying on the right turns about the rotator's own axes: 90 degrees a second in a
        // frame of 0.02 seconds adds 1.8 degrees. Normalizing keeps rounding errors from building
        // up over many frames.
        const Quat turn = Euler(_settings.Rotation * Clock::Delta());
        _aimRotator->SetLocalRotation(glm::normalize(_aimRotator->LocalRotation() * turn));
    }
    ShootWeapon();
}

// Called in each frame that the turret may fire, and does the waiting itself. While it waits, it
// also ends the forced state of the last shot, two frames after it.
void DefenseTurret::ShootWeapon() {
    if (UpdateManager::Time() < _nextShootTime || _muzzles.empty()) {
        if (Clock::Frame() == _lastShootFrame + StateHoldFrames)
            SetEntityState(EntityState::WaitForNextAttack, false);
        return;
    }

    PlayAt(_configuration->AttackSound(), Owner());
    PlayClip(_settings.FireAnimation);
    if (const WeaponConfiguration* weapon = _configuration->WeaponConfiguration()) {
        PlayAt(weapon->SoundShoot(), Owner());
        for (Muzzle& muzzle : _muzzles) {
            weapon->IsParented() ? FireBeams(*weapon, muzzle) : FireShot(*weapon, muzzle);
            Flash(*weapon, muzzle);
        }
    }
    _lastShootFrame = Clock::Frame();
    SetEntityState(EntityState::Attacking, true);

    // A spinning turret fires once per interval, an aiming one at least that often. With an attack
    // duration of 2 and an interval of 5, they wait 5 and 2; with an interval of 1, both wait 1.
    // Without intervals both use the attack duration.
    const float attackDuration = _configuration->AttackDuration();
    const float interval = _rhythm.CurrentInterval().value_or(attackDuration);
    const bool isSpinning = _settings.DefenseMode == DefenseModeType::ConstantRotation;
    _nextShootTime = UpdateManager::Time() + (isSpinning ? interval : std::min(attackDuration, interval));
}

// The beams hang on the muzzle, so they follow the turret as it turns.
void DefenseTurret::FireBeams(const WeaponConfiguration& weapon, Muzzle& muzzle) const {
    for (const ParticleConfiguration* kind : weapon.ProjetileParticleConfigurations())
        muzzle.Projectile = Attach(*kind, *muzzle.Point, LifeTimeOf(*kind), _mainWeaponIndex);
}

void DefenseTurret::FireShot(const WeaponConfiguration& weapon, Muzzle& muzzle) const {
    const ParticleConfiguration* kind = FirstProjectile(&weapon);
    if (!kind)
        return;
    const Vec3 start = muzzle.Point->Position() + Random::InsideUnitSphere() * _settings.RandomOffset;
    const Vec3 direction = muzzle.Point->Forward();
    // A shot that may have to be taken back is created directly, because that gives the id that
    // FadeOut needs. Otherwise nothing is kept of it.
    if (_settings.DestroyProjectileOnDeactivation) {
        const int id =
            ParticleManager::Instance()->CreateShotParticle(*kind, Team::Enemy, _propId, start, direction, 1.f,
                                                            LifeTimeOf(*kind), -1, NoParentEntity, _mainWeaponIndex);
        muzzle.Projectile = {kind, id};
    } else {
        WeaponController::CreateParticleShot(weapon, direction, start, Team::Enemy, _propId, _mainWeaponIndex,
                                             NoParentEntity, 1, false, LifeTimeOf(*kind));
    }
}

void DefenseTurret::Flash(const WeaponConfiguration& weapon, Muzzle& muzzle) const {
    for (const ParticleConfiguration* kind : weapon.MuzzleParticleConfigurations()) {
        if (kind)
            muzzle.Flash = Attach(*kind, *muzzle.Point,
                                  weapon.IsParented() ? LifeTimeOf(*kind) : kind->RandomLifeTimeInRange(), -1);
    }
}

// With a rhythm, a particle lasts for the current interval; without one, for a random time from
// its own range.
float DefenseTurret::LifeTimeOf(const ParticleConfiguration& kind) const {
    return _rhythm.CurrentInterval().value_or(kind.RandomLifeTimeInRange());
}

DefenseTurret::TrackedParticle DefenseTurret::Attach(const ParticleConfiguration& kind, SceneObject& point,
                                                     float lifeTime, int weaponIndex) const {
    const int id = ParticleManager::Instance()->CreateParticleWithParentTransform(
        kind.Id(), kind.Type(), Team::Enemy, _propId, kind.RandomScaleInRange(), kind.RandomAlphaInRange(), 0,
        kind.RandomRotationInRange(), lifeTime, point, NoParentEntity, weaponIndex);
    return {&kind, id};
}

// Taking the record out leaves it empty, so a second call does nothing. An empty record has the id
// -1 and returns before its null kind is used.
void DefenseTurret::FadeOut(TrackedParticle& tracked) const {
    const auto [kind, id] = std::exchange(tracked, {});
    if (id < 0)
        return;
    // The particle may be long gone, and its slot somebody else's.
    ParticleManager& particles = *ParticleManager::Instance();
    const ParticleData* particle = particles.FindParticle(kind->RenderType(), id);
    if (particle && particle->OwnerId == _propId && particle->ConfigId == kind->Id())
        particles.FadeOutParticle(kind->RenderType(), id, 0);
}

// Blends into a clip that is still running rather than cutting it off, as when the turret fires
// again before the last fire clip has ended.
void DefenseTurret::PlayClip(const std::string& name) const {
    if (_animation)
        _animation->IsPlaying() ? _animation->Blend(name) : _animation->Play(name);
}

// Works on a copy of the record, so the change takes effect only through the update call at the
// end.
void DefenseTurret::SetEntityState(EntityState state, bool forceAnimationUpdate) const {
    EntityManager& entities = *EntityManager::Instance();
    EntityInstanceData record = entities.Entities()[_propId];
    record.SetState(state);
    record._forceAnimationUpdate = forceAnimationUpdate;
    entities.UpdateEntityInstanceData(record, _propId);
}

} // namespace halvorn
