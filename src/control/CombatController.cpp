/*
 * Runs the magazine that both weapons draw on, and works out the ranges and heights used for
 * aiming. Initialize arms the hands, measures them and fills the magazine, at once or when the
 * loading scene is finalized; until then the count stays at -1 and Update does nothing. After
 * that, Update applies the ammunition mode from the settings, ends a reload that is due, starts
 * one that is needed and plays the sound for the end of shooting. The reload end time doubles as
 * the reload state: above zero means that one is running.
 */
#include "control/CombatController.h"

#include "control/WeaponController.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/collectables/CollectableInstances.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/scene/SceneObject.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

// Keeps the divisor in Reload above zero and so limits a reload to 10 seconds.
constexpr float SlowestReloadSpeed = 0.1f;
/// Seconds.
constexpr float CanceledReloadFade = 0.2f;

/// The mean of a value over the hands that have one.
template <class Read>
std::optional<float> MeanOver(PerSide<bool> hands, Read read) {
    if (hands.Left && hands.Right)
        return (read(Side::Left) + read(Side::Right)) / 2;
    if (hands.Left || hands.Right)
        return read(hands.Left ? Side::Left : Side::Right);
    // Without hands the caller picks its own fallback: a height of 1, a speed of 0, or the offset
    // it already had.
    return std::nullopt;
}

} // namespace

void CombatController::Settings::Describe(Fields& fields) {
    FIELD(AutoReloadRange).Range(0, 1);
    FIELD(OptimalCombatRangeMultiplier).Positive();
    FIELD(WeaponExtraOffset);
    FIELD(EnergyRefill).Positive();
}

CombatController::CombatController(const Settings& settings)
    : RobotComponent(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

WeaponController& CombatController::Weapon(Side hand) const {
    // The weapons are looked up on first use and cached in a mutable member, so const methods can
    // call this too. Both are set together, hence the test of one. An object with fewer than two
    // weapons makes `at` throw.
    if (!_weapons.Left) {
        const std::vector<WeaponController*> weapons = Owner().GetComponentsInChildren<WeaponController>();
        _weapons = {weapons.at(0), weapons.at(1)};
    }
    return *_weapons[hand];
}

void CombatController::Initialize(const CharacterModuleInstance& instanceLeft,
                                  const CharacterModuleInstance& instanceRight) {
    PerSide<bool> isEquipped;
    for (const Side hand : BothSides) {
        const CharacterModuleInstance& instance = hand == Side::Left ? instanceLeft : instanceRight;
        isEquipped[hand] = instance.Configuration() != nullptr;
        if (!isEquipped[hand])
            continue;
        Weapon(hand).Initialize(instance, hand == Side::Left, *this);
        // One such weapon is enough to suppress the animation for the whole robot.
        _isSupressReloadAnimation |= instance.Configuration()->IsSupressReloadAnimation();
    }
    // Muzzles at a height of 1.3 give 1.2 with the default extra offset. With both hands empty the
    // initial value stays.
    if (const std::optional<float> height = MuzzleHeight(isEquipped))
        _weaponOffset = *height + _settings.WeaponExtraOffset;
    if (!ActiveHands().Left && !ActiveHands().Right)
        SetEnabled(false);
    MeasureRanges();

    if (LoadingManager::IsLoading())
        LoadingManager::Instance()->OnGameSceneFinalization.Subscribe(
            this, &CombatController::HandleOnGameSceneFinalizationEvent);
    else
        FillMagazine();
}

void CombatController::MeasureRanges() {
    _combatRange = {Weapon(Side::Left).AverageRange(), Weapon(Side::Right).AverageRange()};
    // Ranges of 6 and 10 with both hands active give a minimum range of 10 and, by the default
    // multiplier, an optimal one of 0.9 * 6 = 5.4. With one active hand it would be 0.9 * 10 = 9.
    const auto [shorter, longer] = std::minmax(_combatRange.Left, _combatRange.Right);
    const bool hasBoth = ActiveHands().Left && ActiveHands().Right;
    _minimumCombatRange = longer;
    _optimalCombatRange = _settings.OptimalCombatRangeMultiplier * (hasBoth ? shorter : longer);
}

void CombatController::HandleOnGameSceneFinalizationEvent() {
    // Fills the magazine once only; a later finalization must not refill it.
    LoadingManager::Instance()->OnGameSceneFinalization.Unsubscribe(this);
    FillMagazine();
}

void CombatController::FillMagazine() {
    _maximumAmmunition = MagazineSize();
    _currentAmmunition = _maximumAmmunition;
}

int CombatController::MagazineSize() const {
    // The fill rates divide by this size, so it must not be zero.
    return std::max(1, ToInt(Robot().EntityValueData().MaxAmmunition.Value()));
}

PerSide<bool> CombatController::ActiveHands() const {
    return {Weapon(Side::Left).IsActive(), Weapon(Side::Right).IsActive()};
}

bool CombatController::IsShootingLeft() const {
    return Weapon(Side::Left).IsShooting();
}

void CombatController::SetIsShootingLeft(bool isShooting) {
    Weapon(Side::Left).SetIsShooting(isShooting);
}

bool CombatController::IsShootingRight() const {
    return Weapon(Side::Right).IsShooting();
}

void CombatController::SetIsShootingRight(bool isShooting) {
    Weapon(Side::Right).SetIsShooting(isShooting);
}

void CombatController::Update() {
    if (!LoadingManager::InGameScene() || LoadingManager::IsLoading() || _currentAmmunition < 0)
        return;
    // A reload that others began since the last update shows as starting for this whole frame.
    _isStartingReload = _hasUnreportedReload;
    _isEndingReload = false;

    const bool usesReloads = SettingsManager::UseReload() && !SettingsManager::UseEnergy();
    if (usesReloads)
        _maximumAmmunition = MagazineSize();
    else if (SettingsManager::UseReload())
        RefillEnergy();
    else
        _currentAmmunition = std::max(_currentAmmunition, _maximumAmmunition);

    // Checked in every mode, so a running reload still ends if the settings change meanwhile.
    if (IsReloading() && _reloadEndTime <= UpdateManager::Time())
        EndReload();
    if (usesReloads && !IsReloading() && NeedsReload())
        Reload();
    // A reload begun by this very update has already set its flag for the frame, so it must not be
    // reported again in the next.
    _hasUnreportedReload = false;
    UpdateStopShootSound();
}

void CombatController::RefillEnergy() {
    _currentRefill += _settings.EnergyRefill * Clock::Delta();
    // Whole rounds move to the magazine and the fraction stays for later frames; at 0.666 a
    // second, a round takes about 1.5 seconds. A full magazine discards the round, so none are
    // saved up.
    for (; _currentRefill >= 1; --_currentRefill) {
        if (_currentAmmunition < _maximumAmmunition)
            ++_currentAmmunition;
    }
}

bool CombatController::NeedsReload() const {
    // An inactive hand counts as out, so it cannot hold back a reload that the other one needs.
    const auto isOut = [this](Side hand) {
        return !Weapon(hand).IsActive() || _currentAmmunition < Weapon(hand).AmmunitionCost();
    };
    // When just one hand shoots, only that weapon's cost matters, even if the other could still
    // fire.
    if (IsShootingLeft() != IsShootingRight())
        return isOut(IsShootingLeft() ? Side::Left : Side::Right);
    const bool isLow =
        static_cast<float>(_currentAmmunition) < _settings.AutoReloadRange * static_cast<float>(_maximumAmmunition);
    // Here either both hands shoot or neither does, so testing the left is enough. An idle robot
    // with a magazine of 60 reloads below 48 rounds by default; one shooting with both hands goes
    // on until neither weapon can pay for a shot.
    return (isLow && !IsShootingLeft()) || (isOut(Side::Left) && isOut(Side::Right));
}

void CombatController::UpdateStopShootSound() {
    const bool isShooting = IsShootingLeft() || IsShootingRight();
    AudioData* sound = AudioManager::Instance()->StopShootSound();
    // The exchange stands first so that it runs on every call and the next frame compares with
    // this one.
    if (!std::exchange(_wasShooting, isShooting) || isShooting || !sound)
        return;
    if (IsHeardDirectly())
        sound->PlaySoundAndForget();
    else
        sound->PlaySound3DAtVector3AndForget(Owner().Position() + Axis::Up);
}

void CombatController::Reload() {
    _isStartingReload = true;
    _hasUnreportedReload = true;
    // A modifier of 0.25 gives a speed of 1.25 and a reload of 0.8 seconds. The rounds stay as
    // they are until EndReload, and a call during a reload starts its time anew.
    _reloadSpeed = std::max(SlowestReloadSpeed, 1 + Robot().EntityValueData().ReloadSpeedModifier.Value());
    const float duration = 1 / _reloadSpeed;
    _reloadEndTime = UpdateManager::Time() + duration;
    for (const Side hand : BothSides) {
        const WeaponController& weapon = Weapon(hand);
        // The voices are kept so that CancelReload can fade them out.
        if (AudioData* sound = weapon.IsActive() ? weapon.WeaponConfiguration()->SoundReload() : nullptr)
            _reloadVoices[hand] =
                sound->PlaySound3DAtVector3(weapon.BulletSpawnPoint(), 1, hand == Side::Right ? duration / 2 : 0);
    }
    OnReloadStarted.Raise();
}

void CombatController::CancelReload() {
    _reloadEndTime = -1;
    for (const Side hand : BothSides)
        _reloadVoices[hand].FadeOutAndStop(CanceledReloadFade);
    OnReloadCanceled.Raise();
}

void CombatController::EndReload() {
    _reloadEndTime = -1;
    _currentAmmunition = _maximumAmmunition;
    _isEndingReload = true;
    OnReloadEnded.Raise();
}

float CombatController::ReloadStep() const {
    // With 0.125 seconds left at speed 2 this is 1 - 0.25 = 0.75. Without a reload the end time of
    // -1 pushes the value above 1, so it clamps to 1.
    return Clamp01(1 - (_reloadEndTime - UpdateManager::Time()) * _reloadSpeed);
}

void CombatController::SetCurrentAmmunition(int rounds) {
    if (SettingsManager::UseReload())
        _currentAmmunition = rounds;
}

void CombatController::IncreaseAmmunition(int value) {
    _currentAmmunition += value;
    if (IsReloading() && (IsShootingLeft() || IsShootingRight()))
        CancelReload();
}

float CombatController::CurrentAmmunitionSmooth() const {
    // A full magazine can still hold a gathered fraction, which the limit hides.
    return std::min(static_cast<float>(_currentAmmunition) + _currentRefill, static_cast<float>(_maximumAmmunition));
}

std::optional<float> CombatController::MuzzleHeight(PerSide<bool> hands) const {
    return MeanOver(hands, [this](Side hand) { return Weapon(hand).BulletSpawnPoint().y; });
}

Vec3 CombatController::GetAverageWeaponAimOffset() const {
    return Axis::Up * MuzzleHeight(ActiveHands()).value_or(1);
}

float CombatController::LeadPerUnit(PerSide<bool> hands) const {
    // The speeds are averaged, not the times: 20 and 30 give 25, so 0.04 seconds per unit, or 0.4
    // seconds to a target 10 units away.
    const float speed = MeanOver(hands, [this](Side hand) { return Weapon(hand).AverageBulletSpeed(); }).value_or(0);
    return speed > 0 ? 1 / speed : 0;
}

} // namespace halvorn
