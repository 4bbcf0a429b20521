#pragma once

#include "control/RobotComponent.h"
#include "control/Side.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/base/Event.h"
#include "engine/math/Vector.h"

#include <optional>

namespace halvorn {

class CharacterModuleInstance;
class Fields;
class WeaponController;

/// A robot's two weapons and the magazine that they share, which reloads, refills by itself or never empties, as the
/// settings say. The first `WeaponController` on its object is the left hand and the second the right.
class CombatController : public RobotComponent {
public:
    struct Settings {
        /// An idle robot reloads below this share of its magazine.
        float AutoReloadRange = 0.8f;
        float OptimalCombatRangeMultiplier = 0.9f;
        /// Added to the height of the muzzles.
        float WeaponExtraOffset = -0.1f;
        /// Rounds a second in energy mode.
        float EnergyRefill = 0.666f;

        void Describe(Fields& fields);
    };

    explicit CombatController(const Settings& settings);

    /// Arms the hands, once the robot is built in a level. Without any weapon the component disables itself.
    void Initialize(const CharacterModuleInstance& instanceLeft, const CharacterModuleInstance& instanceRight);

    Event<> OnReloadStarted;
    Event<> OnReloadEnded;
    Event<> OnReloadCanceled;

    WeaponController& Weapon(Side hand) const;
    WeaponController& LeftWeaponController() const { return Weapon(Side::Left); }
    WeaponController& RightWeaponController() const { return Weapon(Side::Right); }
    /// Which hands hold a weapon that can fire.
    PerSide<bool> ActiveHands() const;

    bool IsShootingLeft() const;
    void SetIsShootingLeft(bool isShooting);
    bool IsShootingRight() const;
    void SetIsShootingRight(bool isShooting);

    /// While either block is set, neither weapon works.
    bool BlockShooting() const { return _blockShootingByAction || _blockShootingByPickup; }
    bool BlockShootingByAction() const { return _blockShootingByAction; }
    void SetBlockShootingByAction(bool isBlocked) { _blockShootingByAction = isBlocked; }
    bool BlockShootingByPickup() const { return _blockShootingByPickup; }
    void SetBlockShootingByPickup(bool isBlocked) { _blockShootingByPickup = isBlocked; }

    /// At least 1.
    int MaximumAmmunition() const { return _maximumAmmunition; }
    /// -1 until the level has loaded.
    int CurrentAmmunition() const { return _currentAmmunition; }
    /// Ignored while reloading is switched off in the settings.
    void SetCurrentAmmunition(int rounds);
    /// May overfill the magazine. A robot that wants to shoot stops reloading.
    void IncreaseAmmunition(int value);
    float FillRate() const { return static_cast<float>(_currentAmmunition) / static_cast<float>(_maximumAmmunition); }
    /// With the part of a round that energy mode has gathered, and never above the maximum.
    float CurrentAmmunitionSmooth() const;
    float FillRateSmooth() const { return CurrentAmmunitionSmooth() / static_cast<float>(_maximumAmmunition); }

    void Reload();
    void CancelReload();
    /// Fills the magazine now.
    void EndReload();
    bool IsReloading() const { return _reloadEndTime > 0; }
    /// How far the running reload has come, 0 to 1.
    float ReloadStep() const;
    /// That of the last reload, which takes 1 / speed seconds.
    float ReloadSpeed() const { return _reloadSpeed; }
    /// True for one frame.
    bool IsStartingReload() const { return _isStartingReload; }
    bool IsEndingReload() const { return _isEndingReload; }
    bool IsSupressReloadAnimation() const { return _isSupressReloadAnimation; }

    /// Within this range every weapon hits, with some to spare.
    float OptimalCombatRange() const { return _optimalCombatRange; }
    /// Within this range at least one weapon hits.
    float MinimumCombatRange() const { return _minimumCombatRange; }
    float LeftCombatRange() const { return _combatRange.Left; }
    float RightCombatRange() const { return _combatRange.Right; }
    /// The height of the muzzles in the aiming pose.
    float WeaponOffset() const { return _weaponOffset; }
    /// Straight up to the present mean height of the active muzzles; 1 without any.
    Vec3 GetAverageWeaponAimOffset() const;
    /// Seconds that the bullets of the given hands need for each world unit; 0 when they have no speed.
    float LeadPerUnit(PerSide<bool> hands) const;

protected:
    void Update() override;

private:
    void MeasureRanges();
    void HandleOnGameSceneFinalizationEvent();
    void FillMagazine();
    int MagazineSize() const;
    std::optional<float> MuzzleHeight(PerSide<bool> hands) const;
    void RefillEnergy();
    bool NeedsReload() const;
    void UpdateStopShootSound();

    const Settings& _settings;
    mutable PerSide<WeaponController*> _weapons;
    bool _blockShootingByAction = false;
    bool _blockShootingByPickup = false;
    bool _wasShooting = false;

    int _maximumAmmunition = 60;
    int _currentAmmunition = -1;
    float _currentRefill = 0;

    float _reloadSpeed = 0.666f;
    float _reloadEndTime = -1;
    bool _isStartingReload = false;
    bool _isEndingReload = false;
    /// A reload that began after this component's update is reported in the next frame.
    bool _hasUnreportedReload = false;
    bool _isSupressReloadAnimation = false;
    PerSide<VoiceHandle> _reloadVoices;

    float _optimalCombatRange = -1;
    float _minimumCombatRange = -1;
    PerSide<float> _combatRange{-1, -1};
    float _weaponOffset = 1.2f;
};

} // namespace halvorn
