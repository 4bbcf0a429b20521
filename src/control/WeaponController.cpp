/*
 * Runs the weapon in one hand and creates the projectiles of shots. `Initialize` must come first:
 * it picks the weapon, finds the muzzle, and obtains the weapon index and owner id that later
 * shots carry. `Update` then moves the warm-up, fires at most one shot if trigger, warm-up and
 * cadence allow it, and lets the boost fade. Ammunition and reload state live in the combat
 * controller, so a shot here changes what is left there. The static functions work without a
 * component, through the entity and particle managers, and the two id conversions must be changed
 * together.
 */
#include "control/WeaponController.h"

#include "control/AbstractInputController.h"
#include "control/AnimationController.h"
#include "control/CameraController.h"
#include "control/CombatController.h"
#include "control/ShotPattern.h"
#include "core/Constants.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/collectables/CollectableInstances.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

/// What an upgrade adds to a weapon's damage and to its cadence.
constexpr float UpgradeBonus = 0.25f;
constexpr float StrongestBoost = 1;
/// From this progress on a shot no longer cancels a reload, and waits for it instead.
constexpr float PointOfNoReturn = 0.75f;

constexpr int NoParentTransform = -1;
constexpr int NoWeapon = -1;

int BossCount() {
    return EntityManager::Instance()->BossSlotCount();
}

} // namespace

void WeaponController::Settings::Describe(Fields& fields) {
    FIELD(RootTransformName);
    FIELD(Team);
    FIELD(SoundChargeUpFadeSpeed).Min(0);
    FIELD(ProjectileSpeedModifier).Positive();
    FIELD(BoostReduction).Min(0);
}

WeaponController::WeaponController(const Settings& settings)
    : RobotComponent(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

// The robot's entity index must be final by now, since the owner id computed from it is stored.
void WeaponController::Initialize(const CharacterModuleInstance& instance, bool isLeft,
                                  CombatController& combatController) {
    _combatController = &combatController;
    _isLeft = isLeft;
    _isUpgraded = instance.IsUpgraded();
    _module = instance.Configuration();
    halvorn::WeaponConfiguration* weapon = _module ? _module->WeaponConfiguration() : nullptr;
    // A weapon without projectile kinds counts as none, so code that has checked `_weapon` may
    // read the first kind.
    _weapon = weapon && !weapon->ProjetileParticleConfigurations().empty() ? weapon : nullptr;

    const bool replacesHand = _weapon && _module->HandModuleComponent();
    _weaponRoot =
        Owner().Find(replacesHand ? (isLeft ? "LeftHand" : "RightHand") : _settings.RootTransformName.c_str());
    if (!_weapon)
        return;

    // Only the damage factor, 1.25 or 1, is registered here; the cadence bonus is added in
    // `RoundsPerMinute`.
    _weaponConfigurationIndex =
        EntityManager::Instance()->RegisterWeaponConfiguration(*_weapon, _isUpgraded ? 1 + UpgradeBonus : 1);
    _bulletSpawnPointOffset =
        replacesHand && isLeft ? _module->BulletSpawnpointOffsetHandLeft() : _module->BulletSpawnpointOffset();
    _bulletSpawnTransform = (_weaponRoot ? *_weaponRoot : Owner()).CreateChild("Bullet Spawn Point");
    _bulletSpawnTransform->SetPosition(BulletSpawnPoint());
    _dataIndex = EntityValueIndexToOwnerId(Robot().EntityIndex(), isLeft, _settings.Team);
    _sounds.Initialize(*_weapon, _settings.SoundChargeUpFadeSpeed);
}

void WeaponController::OnDestroy() {
    _sounds.StopCharge();
}

int WeaponController::AmmunitionCost() const {
    return _weapon ? _weapon->AmmunitionCost() : -1;
}

float WeaponController::RoundsPerMinute() const {
    if (!_weapon)
        return 0;
    // Only the effect of the boost is capped, not the stored value, so a larger boost lasts
    // longer. At a loss of 0.5 a second, a boost of 2 keeps its full effect of 1 for two seconds
    // and fades over two more.
    const float bonus = (_isUpgraded ? UpgradeBonus : 0) + std::min(_currentBoostModifer, StrongestBoost);
    return (ModBaseValue(_weapon->RoundsPerMinuteBase(), bonus) + Robot().EntityValueData().RoundsPerMinute).Value();
}

Vec3 WeaponController::BulletSpawnPoint() const {
    // The offset is local to the weapon root, so the muzzle turns with the hand.
    return _weaponRoot ? _weaponRoot->Position() + _weaponRoot->Rotation() * _bulletSpawnPointOffset
                       : Owner().Position();
}

float WeaponController::AverageBulletSpeed() const {
    return _weapon
               ? _weapon->ProjetileParticleConfigurations()[0]->AverageStartSpeed() * _settings.ProjectileSpeedModifier
               : 0;
}

float WeaponController::AverageRange() const {
    return _weapon ? AverageBulletSpeed() * _weapon->ProjetileParticleConfigurations()[0]->AverageLifeTime() : 0;
}

void WeaponController::Update() {
    // Warm-up and boost stand still while the hand cannot operate, as both are updated below.
    if (!CanOperate())
        return _sounds.PauseCharge();
    UpdateWarmUp();
    // The warm-up has just been moved, so a weapon with no warm-up time can fire in the frame its
    // trigger is pulled. The exact comparison relies on `MoveTowards` ending on its target.
    if (_isShooting && _warmUpPercentage == 1 && _nextShootTime <= UpdateManager::Time())
        Shoot();
    _currentBoostModifer = std::max(0.f, _currentBoostModifer - _settings.BoostReduction * Clock::Delta());
    if (_combatController->IsReloading())
        _sounds.PauseCharge();
    else
        _sounds.UpdateCharge(_isShooting, _warmUpPercentage, Owner(), IsHeardDirectly());
}

bool WeaponController::CanOperate() const {
    return _weapon && !Robot().IsDead() && !LoadingManager::IsLoading() && !EntityManager::Instance()->IsGameOver() &&
           !_combatController->BlockShooting();
}

void WeaponController::UpdateWarmUp() {
    // With a duration of 2 seconds, a frame of 0.5 seconds moves the warm-up by 0.25. A duration
    // of 0 gives a step of 1, which covers the whole range at once.
    const float duration = _isShooting ? _weapon->WarmUpDuration() : _weapon->CoolDownDuration();
    _warmUpPercentage =
        MoveTowards(_warmUpPercentage, _isShooting ? 1 : 0, duration > 0 ? Clock::Delta() / duration : 1);
}

void WeaponController::Shoot() {
    CombatController& combat = *_combatController;
    // Ammunition is tested before the reload, so that a magazine too low for a shot does not
    // cancel the reload it needs. The cadence test keeps `ShotDuration` from dividing by zero.
    if (combat.CurrentAmmunition() < AmmunitionCost() || RoundsPerMinute() <= 0)
        return;
    // At a reload step of 0.5 the shot cancels the reload and goes off. At 0.8 it is put off, and
    // `Update` tries again each frame while the trigger is held.
    if (combat.IsReloading() && combat.ReloadStep() >= PointOfNoReturn)
        return;
    if (combat.IsReloading())
        combat.CancelReload();
    // Counted from now rather than from the last due time, so a pause or a slow frame causes no
    // burst. At 120 rounds a minute the next shot is due 0.5 seconds later.
    _nextShootTime = UpdateManager::Time() + ShotDuration();

    const Vec3 direction =
        CreateParticleShot(*_weapon, AimDirection(), BulletSpawnPoint(), _settings.Team, _dataIndex,
                           _weaponConfigurationIndex, Robot().EntityIndex(), _settings.ProjectileSpeedModifier);
    CreateMuzzleFlash(direction);
    if (_isLeft)
        Robot().AnimationController()->ShootLeft(_module->RecoilAnimationPower());
    else
        Robot().AnimationController()->ShootRight(_module->RecoilAnimationPower());
    // Deducted before the sound is played, which therefore gets the fill rate after this shot.
    combat.SetCurrentAmmunition(combat.CurrentAmmunition() - AmmunitionCost());
    CameraController::Instance()->Shake(_weapon->ScreenShake(), _weapon->ScreenShake(), Owner().Position());
    _sounds.PlayShot(combat.FillRate(), BulletSpawnPoint(), IsHeardDirectly());
}

Vec3 WeaponController::AimDirection() const {
    const AbstractInputController& input = *Robot().InputController();
    const bool isAutoaimed =
        SettingsManager::Difficulty().Value() == DifficultyType::Autoaim && Robot().IsPlayer() && input.HasTarget();
    // The direction starts at the muzzle, not at the robot's centre, so that the line of fire runs
    // through the target.
    return isAutoaimed ? Normalized(input.AutoAimTargetPosition() - BulletSpawnPoint()) : Owner().Forward();
}

void WeaponController::CreateMuzzleFlash(Vec3 direction) {
    if (!_bulletSpawnTransform)
        return;
    // Turned before the flashes are created, since they take this object as their parent.
    _bulletSpawnTransform->SetRotation(LookRotation(direction));
    for (const ParticleConfiguration* authored : _weapon->MuzzleParticleConfigurations()) {
        const ParticleConfiguration* kind = &authored->FormFiredBy(_settings.Team);
        ParticleManager::Instance()->CreateParticleWithParentTransform(
            kind->Id(), kind->Type(), _settings.Team, _dataIndex, kind->RandomScaleInRange(),
            kind->RandomAlphaInRange(),
            /*startSpeed=*/0, kind->RandomRotationInRange(), kind->RandomLifeTimeInRange(), *_bulletSpawnTransform,
            NoParentEntity, NoWeapon);
    }
}

Vec3 WeaponController::CreateParticleShot(const halvorn::WeaponConfiguration& weapon, Vec3 aimDirection,
                                          Vec3 bulletSpawnPoint, Team team, int entityIndex, int weaponIndex,
                                          int parentEntityId, float speedModifier, bool ignoreDeviation, float lifeTime,
                                          float upgradeModifier) {
    if (weapon.ProjetileParticleConfigurations().empty()) {
        Log::Error("Missing particles on weapon {}", weapon.AssetName());
        return aimDirection;
    }
    // An owner id can lie beyond the slots of the value table, so it is converted before the
    // lookup.
    const EntityValueData& shooter = EntityManager::Instance()->EntityValues()[OwnerIdToEntityValueIndex(entityIndex)];
    const int parentEntity = weapon.IsParented() ? parentEntityId : NoParentEntity;
    ShotPattern pattern(weapon, shooter, aimDirection, ignoreDeviation, upgradeModifier);
    for (int group = 0; group < pattern.Count(); ++group) {
        const Vec3 direction = pattern.Next();
        // All kinds share one drawn direction: 3 directions and 2 kinds make 6 particles.
        for (const ParticleConfiguration* kind : weapon.ProjetileParticleConfigurations()) {
            ParticleManager::Instance()->CreateShotParticle(
                *kind, team, entityIndex, bulletSpawnPoint, direction, speedModifier,
                lifeTime == OwnLifeTime ? kind->RandomLifeTimeInRange() : lifeTime, NoParentTransform, parentEntity,
                weaponIndex);
        }
    }
    return pattern.Direction();
}

// After the entities come the players' left hands, their right hands, the bosses' left hands and their right hands.

int WeaponController::EntityValueIndexToOwnerId(int entityIndex, bool isLeft, Team team) {
    // Take 1000 entities, 4 players and 2 boss slots. The player in slot 1001 gets 1001 for the
    // left hand and 1005 for the right; the boss in slot 1004 gets 1008 and 1010.
    if (entityIndex < EntityManager::Instance()->MaximumEntities())
        return entityIndex;
    if (team == Team::Enemy)
        return entityIndex + Constants::MaximumPlayerCount + (isLeft ? 0 : BossCount());
    return entityIndex + (isLeft ? 0 : Constants::MaximumPlayerCount);
}

int WeaponController::OwnerIdToEntityValueIndex(int ownerId) {
    constexpr int Players = Constants::MaximumPlayerCount;
    const int hand = ownerId - EntityManager::Instance()->MaximumEntities();
    if (hand < Players)
        return ownerId;
    // With the same numbers, 1005 and 1008 lie below the bosses' right hands and lose 4, giving
    // 1001 and 1004. Id 1010 also loses the 2 boss slots and gives 1004. The boss count must
    // therefore not change while ids are in use.
    return ownerId - Players - (hand < 2 * Players + BossCount() ? 0 : BossCount());
}

} // namespace halvorn
