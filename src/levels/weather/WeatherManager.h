#pragma once

#include "core/shell/UpdateInterfaces.h"
#include "engine/assets/Asset.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/base/Singleton.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace halvorn {

class Light;
class WeatherConfiguration;

/// What all weathers have in common.
struct WeatherManagerSettings : Asset {
    int LightingPriority = 10; ///< Of a flash among the overrides of the ambient light.
    float PrespawnTime = 2;    ///< Seconds' worth of particles that fill the view when a level starts.

    /// While authoring a weather, name it here to get it in every level.
    WeatherConfiguration* TestSetting = nullptr;

    void Describe(Fields& fields) override;
};

/// Gives a level one of its map's weathers: light, fog, ambient sound, falling particles and lightning. The player's
/// weather setting switches all of it off and on at any time.
class WeatherManager : public Component, public Singleton<WeatherManager>, public ILateUpdate {
public:
    WeatherManager(const WeatherManagerSettings& settings, Light& mainLight);

    /// Whether the weather is on and has no main light.
    bool IsNight() const;

    /// Rises from 0 to 1 during a flash, and is 1 between flashes.
    float CurrentLightningStep() const;

    void LateUpdateComponent(float deltaTime) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// The level's weather while the player has weather on, else null.
    const WeatherConfiguration* ShownWeather() const;

    void HandleOnPlayerCreation();
    void HandleOnGameSceneFinalization();
    void ApplyLightSetting();
    void RestoreDefaults();
    void SpawnOwedParticles(bool isPrespawn);
    void SpawnParticle(bool isPrespawn) const;
    void FireLightning();

    const WeatherManagerSettings& _settings;
    Handle<Light> _mainLight;
    WeatherConfiguration* _currentSetting = nullptr;

    float _amountOfParticlesToSpawn = 0;
    float _currentLightningDelay = FloatMax;
    float _lastLighning = 0;
    VoiceHandle _ambientSoundResult;

    float _defaultMainLightIntensity = 1;
    Color _defaultAmbientLight;
    Color _defaultAmbientEquatorLight;
};

} // namespace halvorn
