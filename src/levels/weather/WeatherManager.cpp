/*
 * Draws one weather for the level when the player is created, then drives its light, fog, ambient
 * sound, particles and lightning. ShownWeather is the gate: it is null while the weather setting
 * is off, so a toggle only reruns ApplyLightSetting and the drawn weather is kept. The late update
 * turns elapsed time into a debt of particles, which SpawnOwedParticles pays off, and fires a
 * flash once the delay since the last one has passed. Player creation has to come before scene
 * finalization, which otherwise finds no weather to prespawn.
 */
#include "levels/weather/WeatherManager.h"

#include "control/CameraController.h"
#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"
#include "core/render/GlobalShaderSettings.h"
#include "core/render/RenderSettingsManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/maps/MapConfiguration.h"
#include "data/maps/WeatherConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Graphics.h"
#include "engine/math/Random.h"
#include "levels/floor/MapGenerator.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"

namespace halvorn {
namespace {

constexpr float AmbientFadeSeconds = 0.5f;

/// How high the ground counts as beyond the level.
constexpr float OutsideGroundHeight = 1;

WeatherConfiguration* DrawWeather(const MapConfiguration* map) {
    if (!map || map->WeatherConfigurations().empty())
        return nullptr;
    // Only the last three digits of the time in thousandths become the seed: a WallTime of 12.5
    // gives 12500 % 1000 = 500.
    RandomGenerator random(static_cast<uint64_t>(Clock::WallTime() * 1000) % 1000);
    return map->WeatherConfigurations()[random.Index(map->WeatherConfigurations().size())];
}

/// The height of the bucket under a position; nothing beyond the level.
std::optional<float> GroundHeightAt(Vec2 point) {
    const MapGenerator& floor = *MapGenerator::Instance();
    // The heights lie row by row. With a scale of 2 and a width of 50, the point (6, 4) is column
    // 3 of row 2, so index 3 + 50 * 2 = 103.
    const int index = ToInt(point.x / floor.Scale()) + floor.Width() * ToInt(point.y / floor.Scale());
    if (index < 0 || index >= std::ssize(floor.MapHeights()))
        return std::nullopt;
    return floor.MapHeights()[index];
}

} // namespace

void WeatherManagerSettings::Describe(Fields& fields) {
    FIELD(LightingPriority);
    FIELD(PrespawnTime).Min(0);
    FIELD(TestSetting);
}

WeatherManager::WeatherManager(const WeatherManagerSettings& settings, Light& mainLight)
    : Component(UpdateStage::Never, LateStage::Never), _settings(settings), _mainLight(mainLight) {}

bool WeatherManager::IsNight() const {
    const WeatherConfiguration* weather = ShownWeather();
    // An intensity of exactly 0 is what marks a night, and with the weather switched off it is
    // never night.
    return weather && weather->MainLightIntensity() == 0;
}

float WeatherManager::CurrentLightningStep() const {
    // A duration of 0 would divide by zero below, so such a flash counts as already over.
    if (!_currentSetting || _currentSetting->LighntingDuration() <= 0)
        return 1;
    return Clamp01((UpdateManager::Time() - _lastLighning) / _currentSetting->LighntingDuration());
}

void WeatherManager::Start() {
    LoadingManager& loading = *LoadingManager::Instance();
    loading.OnPlayerCreation.Subscribe(this, &WeatherManager::HandleOnPlayerCreation);
    loading.OnGameSceneFinalization.Subscribe(this, &WeatherManager::HandleOnGameSceneFinalization);
    // Only the sound needs handling when the scene is about to change; it fades instead of
    // breaking off.
    loading.OnScenePreloading.Subscribe(this, [this] { _ambientSoundResult.FadeOutAndStop(AmbientFadeSeconds); });
    SettingsManager::UseWeather().OnValueChanged.Subscribe(this, &WeatherManager::ApplyLightSetting);

    // These must be read before a weather is applied, because RestoreDefaults puts them back when
    // the player switches weather off.
    _defaultAmbientLight = Graphics::Instance()->Ambient().Sky;
    _defaultAmbientEquatorLight = Graphics::Instance()->Ambient().Equator;
    _defaultMainLightIntensity = _mainLight->Intensity();
}

void WeatherManager::OnDestroy() {
    _ambientSoundResult.Stop();
    // Balances the Initialize call in HandleOnPlayerCreation.
    if (_currentSetting)
        _currentSetting->Release();
}

void WeatherManager::LateUpdateComponent(float deltaTime) {
    const WeatherConfiguration* weather = ShownWeather();
    if (!weather || !weather->ParticleConfiguration())
        return;
    // Fractions carry over between frames. At 30 particles a second and 0.016 s a frame the debt
    // grows 0.48, 0.96, 1.44; the third frame spawns one and keeps 0.44. While weather is off
    // nothing accumulates, so switching it on causes no burst.
    _amountOfParticlesToSpawn += deltaTime * weather->ParticlesPerSecond();
    SpawnOwedParticles(false);
    if (weather->UseLightning() && UpdateManager::Time() >= _lastLighning + _currentLightningDelay)
        FireLightning();
}

const WeatherConfiguration* WeatherManager::ShownWeather() const {
    return SettingsManager::UseWeather().Value() ? _currentSetting : nullptr;
}

void WeatherManager::HandleOnPlayerCreation() {
    // One draw per level: a second run would replace the weather and initialize another without
    // releasing the first.
    LoadingManager::Instance()->OnPlayerCreation.Unsubscribe(this);
    _currentSetting = _settings.TestSetting ? _settings.TestSetting : DrawWeather(LevelManager::CurrentMap());
    if (_currentSetting) {
        _currentSetting->Initialize();
        if (ParticleConfiguration* particle = _currentSetting->ParticleConfiguration())
            ParticleManager::Instance()->RegisterParticleConfiguration(*particle);

        // A flash that has just ended, so that none shows at the start.
        _lastLighning = UpdateManager::Time() - _currentSetting->LighntingDuration();
        // The duration is added because the last flash was dated back by it. At time 10 with a
        // duration of 0.5 and a drawn delay of 4, the last flash is set to 9.5 and the delay to
        // 4.5, so the first real flash comes at 14.
        if (_currentSetting->UseLightning())
            _currentLightningDelay =
                _currentSetting->RandomLightningDelayInRange() + _currentSetting->LighntingDuration();
    }
    ApplyLightSetting();
}

void WeatherManager::HandleOnGameSceneFinalization() {
    const WeatherConfiguration* weather = ShownWeather();
    if (!weather || !weather->ParticleConfiguration())
        return;
    // Sets the debt rather than adding to it. At 20 particles a second and 2 seconds it is 40, of
    // which the loop spawns 39 and leaves 1 to the first update.
    _amountOfParticlesToSpawn = std::trunc(weather->ParticlesPerSecond() * _settings.PrespawnTime);
    SpawnOwedParticles(true);
}

void WeatherManager::ApplyLightSetting() {
    // Stopping first keeps a repeated call from layering a second ambient voice over the running
    // one.
    _ambientSoundResult.Stop();
    const WeatherConfiguration* weather = ShownWeather();
    if (!weather) {
        RestoreDefaults();
        return;
    }
    RenderSettingsManager::Instance()->SetDefaultAmbientLight(weather->AmbientLight(), weather->AmbientLightEquator());
    _mainLight->SetIntensity(weather->MainLightIntensity());
    // A night turns the light off altogether, which is why RestoreDefaults has to enable it again
    // and not just reset its intensity.
    _mainLight->SetEnabled(!IsNight());
    if (weather->UseFog())
        GlobalShaderSettings::Instance()->SetFog(weather->FogColor(), weather->FogRadius(), weather->FogDistance());
    else
        GlobalShaderSettings::Instance()->DisableFog();
    if (AudioData* sound = weather->WeatherAmbientSound())
        _ambientSoundResult = sound->PlaySound();
}

void WeatherManager::RestoreDefaults() {
    _mainLight->SetEnabled(true);
    _mainLight->SetIntensity(_defaultMainLightIntensity);
    RenderSettingsManager::Instance()->SetDefaultAmbientLight(_defaultAmbientLight, _defaultAmbientEquatorLight);
    GlobalShaderSettings::Instance()->DisableFog();
}

void WeatherManager::SpawnOwedParticles(bool isPrespawn) {
    // Each pass pays off one particle even when SpawnParticle rejects the spot, so unsuitable
    // ground thins the weather instead of stalling the loop.
    for (; _amountOfParticlesToSpawn > 1; --_amountOfParticlesToSpawn)
        SpawnParticle(isPrespawn);
}

void WeatherManager::SpawnParticle(bool isPrespawn) const {
    // Callers have already checked that the weather is shown and has a particle configuration;
    // both are dereferenced here without a test.
    const WeatherConfiguration& weather = *_currentSetting;
    const CameraController& rig = *CameraController::Instance();
    // The spot is random within the part of the floor that the camera sees, widened by the
    // weather's margins on each side.
    const Vec2 point{
        Random::Range(rig.TopLeftCornerOnFloorX() - weather.MarginSides(),
                      rig.TopRightCornerOnFloorX() + weather.MarginSides()),
        Random::Range(rig.BottomCornerOnFloorZ() - weather.MarginBottom(),
                      rig.TopCornerOnFloorZ() + weather.MarginTop()),
    };
    const std::optional<float> levelHeight = GroundHeightAt(point);
    const float ground = levelHeight.value_or(OutsideGroundHeight);
    if (ground < weather.ValidGroundHeight().min || ground > weather.ValidGroundHeight().max)
        return;

    // At the start of a level the particles are caught at every height of their fall.
    const float offset =
        isPrespawn ? Random::Range(ground, weather.GroundOffset().max) : weather.RandomGroundOffsetInRange();
    ParticleManager& particles = *ParticleManager::Instance();
    const ParticleConfiguration& kind = *weather.ParticleConfiguration();
    // Weather gives way to other effects: without a free low-priority place the particle is
    // dropped, not retried.
    if (particles.IsFreeLowPriority(kind.RenderType())) {
        particles.CreateParticle(kind, Team::NeutralFriendly, -1, FromXZ(point, levelHeight.value_or(0) + offset),
                                 weather.RandomDirectionInRange());
    }
}

void WeatherManager::FireLightning() {
    _lastLighning = UpdateManager::Time();
    // This delay runs from the start of the flash, so unlike the first one it needs no added
    // duration.
    _currentLightningDelay = _currentSetting->RandomLightningDelayInRange();
    RenderSettingsManager::Instance()->AddOverrideColor(_currentSetting->LightningAmbientColor(), 1, Colors::Black, 1,
                                                        _settings.LightingPriority, 0, 0,
                                                        _currentSetting->LighntingDuration());
    if (AudioData* thunder = _currentSetting->LightningSound())
        thunder->PlaySoundAndForget();
}

} // namespace halvorn
