/*
 * Connects loading events to the sounds' life cycle, and the volume settings to the mixer's buses.
 * The mixer must exist before the constructor runs, as the registry is bound to it. Initialize
 * publishes the manager and prepares the interface sounds, Start subscribes, and OnDisable takes
 * the subscriptions back. In between, each load of a game scene initialises the level sounds and
 * each release drops their clips.
 */
#include "core/audio/AudioManager.h"

#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/audio/AudioMixer.h"

namespace halvorn {
namespace {

// Start and OnDisable both walk this list, so a setting added here is subscribed and unsubscribed
// alike.
std::array<FloatSetting*, 3> VolumeSettings() {
    return {&SettingsManager::VolumeSound(), &SettingsManager::VolumeMusic(), &SettingsManager::VolumeUI()};
}

} // namespace

AudioManager::AudioManager(const AudioSettings& settings)
    : Singleton(Unpublished{}), _settings(settings), _registry(*AudioMixer::Instance(), settings) {}

void AudioManager::Initialize() {
    // Has to come first: a sound finds the manager through Instance() and gets no group while that
    // is null.
    PublishInstance();
    for (AudioData* sound : _settings._interfaceSounds)
        sound->InitializeAssetCatalog();
    // The screens' sounds are there from the start, not made for a scene, so no load applies them.
    ApplySounds();
}

void AudioManager::Start() {
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->OnScenePreloading.Subscribe(this, &AudioManager::HandleOnScenePreloading);
        loading->OnAssetCatalogInitializing.Subscribe(this, &AudioManager::HandleOnAssetCatalogInitializing);
        loading->OnReleaseAssetCatalog.Subscribe(this, &AudioManager::HandleOnReleaseAssetCatalog);
    }
    if (SettingsManager::IsInitialized()) {
        for (FloatSetting* volume : VolumeSettings())
            volume->OnValueChanged.Subscribe(this, &AudioManager::ApplyVolumes);
        // Called once by hand, so that the mixer takes the current values without waiting for a
        // change.
        ApplyVolumes();
    }
}

void AudioManager::OnDisable() {
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->OnScenePreloading.Unsubscribe(this);
        loading->OnAssetCatalogInitializing.Unsubscribe(this);
        loading->OnReleaseAssetCatalog.Unsubscribe(this);
    }
    if (SettingsManager::IsInitialized()) {
        for (FloatSetting* volume : VolumeSettings())
            volume->OnValueChanged.Unsubscribe(this);
    }
}

void AudioManager::ApplyVolumes() {
    AudioMixer& mixer = *AudioMixer::Instance();
    mixer.SetBusVolume(GameBus, SettingsManager::VolumeSound());
    mixer.SetBusVolume(InterfaceBus, SettingsManager::VolumeUI());
    mixer.SetMusicVolume(SettingsManager::VolumeMusic());
}

void AudioManager::HandleOnAssetCatalogInitializing() {
    if (!LoadingManager::InGameScene())
        return;
    for (AudioData* sound : _settings.GameSceneSounds())
        sound->InitializeAssetCatalog();
    // The callback may be unset, and calling an empty std::function throws; no callback and no map
    // both mean no extra voices.
    if (const std::optional<int> material = CurrentFloorMaterial ? CurrentFloorMaterial() : std::nullopt) {
        // Comes after the loop above, which creates the group and may repair the id used here. A
        // material without a sound is skipped, while a number outside the list makes at() throw.
        if (const AudioData* impact = _settings._surfaceMaterialImpactsSounds.at(*material))
            _registry.AddVoices(impact->Id(), _settings._currentFloorImpactsSoundsExtraVoices);
    }
}

void AudioManager::HandleOnReleaseAssetCatalog() {
    if (!LoadingManager::InGameScene())
        return;
    // The same list as at loading, built without the interface sounds, which are initialised only
    // once and must keep their clips.
    for (AudioData* sound : _settings.GameSceneSounds())
        sound->Release();
}

const std::string& AudioManager::GetDefaultSurfaceMaterialImpactSoundName(int index) const {
    return _settings._defaultSurfaceMaterialImpactSoundNames.at(index);
}

float AudioManager::GetDefaultSurfaceMaterialImpactSoundVolume(int index) const {
    return _settings._defaultSurfaceMaterialImpactSoundVolumes.at(index);
}

} // namespace halvorn
