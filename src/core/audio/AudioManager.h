#pragma once

#include "core/audio/AudioSettings.h"
#include "core/audio/SoundGroupRegistry.h"
#include "core/shell/AbstractPersistentManager.h"
#include "engine/base/Singleton.h"

#include <functional>
#include <optional>
#include <span>

namespace halvorn {

/// Keeps the mixer in step with the game: it makes the sound groups, removes them at a scene change, applies the volume
/// settings, and loads the sounds that every level needs.
class AudioManager : public AbstractPersistentManager, public Singleton<AudioManager> {
public:
    /// The bus of the game's sounds, also of those played in 2D.
    static constexpr char GameBus[] = "3D";
    static constexpr char InterfaceBus[] = "2D";

    explicit AudioManager(const AudioSettings& settings);

    void SetInstance() override { PublishInstance(); }
    void Initialize() override;

    /// Set by the application: the number of the current map's floor material, if there is a map.
    std::function<std::optional<int>()> CurrentFloorMaterial;

    /// Creates a sound's group, or adds voices to it.
    void CreateSound(const AudioData& sound) { _registry.CreateSound(sound); }
    /// Makes the sound groups built during a load playable, all at once, once their users have registered them.
    void ApplySounds() { _registry.ApplySounds(); }

    // The named sounds; null where none is authored.
    AudioData* StopShootSound() const { return _settings._stopShootSound; }
    AudioData* DodgeSound() const { return _settings._dodgeSound; }
    AudioData* ActionDoubleOccuranceSound() const { return _settings._actionDoubleOccuranceSound; }
    AudioData* ActionTrippleOccuranceSound() const { return _settings._actionTrippleOccuranceSound; }
    AudioData* ChestOpeningSound() const { return _settings._chestOpeningSound; }
    AudioData* ProgressSound() const { return _settings._progressSound; }
    AudioData* WinSound() const { return _settings._winSound; }
    AudioData* LostSound() const { return _settings._lostSound; }
    AudioData* PickupScrapSound() const { return _settings._pickupScrapSound; }
    AudioData* PickupHealthSound() const { return _settings._pickupHealthSound; }
    AudioData* PickupAmmoSound() const { return _settings._pickupAmmoSound; }
    AudioData* PickupCooldownSound() const { return _settings._pickupCooldownSound; }
    AudioData* DroneExplosionSound() const { return _settings._droneExplosionSound; }
    AudioData* GoreHitSound() const { return _settings._goreHitSound; }
    AudioData* GoreDissolveSound() const { return _settings._goreDissolveSound; }
    /// By floor material.
    std::span<AudioData* const> SurfaceMaterialImpactsSounds() const { return _settings._surfaceMaterialImpactsSounds; }

    const std::string& GetDefaultSurfaceMaterialImpactSoundName(int index) const;
    float GetDefaultSurfaceMaterialImpactSoundVolume(int index) const;

    /// How far a shot's pitch moves as the magazine empties.
    float MagazineFillAmountPitchRange() const { return _settings._magazineFillAmountPitchRange; }
    float FoleyPitchRange() const { return _settings._foleyPitchRange; }
    /// The magazine rattles below this fill.
    float FoleyFillRate() const { return _settings._foleyFillRate; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void ApplyVolumes();
    void HandleOnScenePreloading() { _registry.RemoveUnpersistentSounds(); }
    void HandleOnAssetCatalogInitializing();
    void HandleOnReleaseAssetCatalog();

    const AudioSettings& _settings;
    SoundGroupRegistry _registry;
};

} // namespace halvorn
