/*
 * Rebuilds the ambient light in each late pass: it reads the players' vitals, adds entries for
 * fresh hits, sets the low-health power, drops finished entries and blends the rest. The blend
 * starts afresh from the default colours, so nothing builds up over frames and a dropped entry
 * leaves no trace. Hits and outside callers share one list, which Insert keeps sorted. Wake comes
 * first, as it supplies the defaults and the low-health entry.
 */
#include "core/render/RenderSettingsManager.h"

#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Graphics.h"

#include <ranges>

namespace halvorn {
namespace {

/// The tint setting's default is a half, which lets an entry of power 1 reach full strength.
constexpr float TintSettingScale = 2;
// Only saves reallocations; the list may grow beyond it.
constexpr size_t UsualEntryCount = 64;

} // namespace

void AmbientTintSettings::Describe(Fields& fields) {
    FIELD(LowHealthAmbientLightEffect);
    // Has to stay above zero because ShowLowHealth divides by it.
    FIELD(LowHealthPercentage).Positive().Max(1);
    FIELD(LowHealthAmbientLightPower).Min(0);
    FIELD(ShieldLostAmbientLightEffect);
    FIELD(BodyHitAmbientLightEffect);
    FIELD(ShieldHitAmbientLightEffect);
}

RenderSettingsManager::RenderSettingsManager(const AmbientTintSettings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {
    _activeAmbientColorOverrides.reserve(UsualEntryCount);
}

void RenderSettingsManager::Wake() {
    // Read before the first late pass, which writes blended colours to the same place; read later,
    // a tint could be taken for the default.
    const AmbientLight& ambient = Graphics::Instance()->Ambient();
    SetDefaultAmbientLight(ambient.Sky, ambient.Equator);
    const AmbientLightOverride& lowHealth = _settings.LowHealthAmbientLightEffect;
    Entry& entry = Insert(AmbientLightOverride::FromSetting(lowHealth, UpdateManager::Time()));
    entry.Override.SetPowerEquator(lowHealth.PowerEquator());
    // The flag lets ShowLowHealth find the entry again. A kept pointer would not do, since
    // inserting and erasing move the vector's elements.
    entry.IsLowHealth = true;
}

RenderSettingsManager::Entry& RenderSettingsManager::Insert(const AmbientLightOverride& entry) {
    // A new entry goes after those of equal priority: a 2 added to 1, 2, 2, 5 lands just before
    // the 5. Blend walks backwards, so among equals the oldest is applied last.
    const auto place =
        std::ranges::upper_bound(_activeAmbientColorOverrides, entry, AmbientLightOverrideComparer(), &Entry::Override);
    return *_activeAmbientColorOverrides.insert(place, {entry});
}

AmbientLightOverride& RenderSettingsManager::AddOverrideColor(const AmbientLightOverride& setting, float power,
                                                              float powerEquator) {
    AmbientLightOverride& entry = Insert(AmbientLightOverride::FromSetting(setting, UpdateManager::Time())).Override;
    // Setting the powers after the insertion cannot upset the order, which rests on priority
    // alone.
    entry.SetPower(power);
    entry.SetPowerEquator(powerEquator);
    return entry;
}

void RenderSettingsManager::AddOverrideColor(const Color& color, float power, const Color& colorEquator,
                                             float powerEquator, int priority, float lerpInDuration, float stayDuration,
                                             float lerpOutDuration) {
    Insert(AmbientLightOverride(color, power, colorEquator, powerEquator, priority, lerpInDuration, stayDuration,
                                lerpOutDuration, UpdateManager::Time()));
}

void RenderSettingsManager::SetDefaultAmbientLight(const Color& color, const Color& colorEquator) {
    _currentAmbientLightColor = _defaultAmbientLightColor = color;
    _currentAmbientLightEquatorColor = _defaultAmbientLightEquatorColor = colorEquator;
}

void RenderSettingsManager::LateUpdateComponent(float) {
    // The callback appends, so last frame's players have to go first; the vector keeps its memory.
    _players.clear();
    if (ReadPlayerVitals)
        ReadPlayerVitals(_players);
    // Full health is the start value, so a frame without players shows no low-health tint.
    float lowestHealth = 1;
    for (const PlayerVitals& player : _players) {
        FlashFor(player);
        lowestHealth = std::min(lowestHealth, player.Health);
    }
    // Comes before Blend so that the tint follows this frame's health, not the last one's.
    ShowLowHealth(lowestHealth);
    Blend();

    AmbientLight& ambient = Graphics::Instance()->Ambient();
    ambient.Sky = _currentAmbientLightColor;
    ambient.Equator = _currentAmbientLightEquatorColor;
}

// A shield hit adds one of two entries: while some shield is left, its strength is the damage, and
// once the shield is gone it is full strength whatever the damage. A health hit is judged apart,
// so a blow that breaks the shield and also hurts the body adds two entries.
void RenderSettingsManager::FlashFor(const PlayerVitals& player) {
    const auto flash = [this](const AmbientLightOverride& setting, float strength) {
        AddOverrideColor(setting, strength * setting.Power(), strength * setting.PowerEquator());
    };
    if (player.ShieldDamage > 0 && player.Shield > 0)
        flash(_settings.ShieldHitAmbientLightEffect, player.ShieldDamage);
    if (player.ShieldDamage > 0 && player.Shield <= 0)
        flash(_settings.ShieldLostAmbientLightEffect, 1);
    if (player.HealthDamage > 0)
        flash(_settings.BodyHitAmbientLightEffect, player.HealthDamage);
}

void RenderSettingsManager::ShowLowHealth(float lowestHealth) {
    // With a threshold of 0.2, health 0.05 gives 1 - 0.25 = 0.75, and a power setting of 0.4 makes
    // that 0.3. Health above the threshold would go negative, so it is held at 0.
    const float danger = std::max(1 - lowestHealth / _settings.LowHealthPercentage, 0.f);
    for (Entry& entry : _activeAmbientColorOverrides)
        if (entry.IsLowHealth)
            entry.Override.SetPower(danger * _settings.LowHealthAmbientLightPower);
}

void RenderSettingsManager::Blend() {
    // Finished entries go before the blend so that they no longer count. An entry whose durations
    // are all 0 is dropped here without ever showing.
    std::erase_if(_activeAmbientColorOverrides,
                  [](const Entry& entry) { return UpdateManager::Time() >= entry.Override.FinishTime(); });
    _currentAmbientLightColor = _defaultAmbientLightColor;
    _currentAmbientLightEquatorColor = _defaultAmbientLightEquatorColor;
    // Each step blends over the result of the one before, so walking backwards leaves the lowest
    // number on top.
    for (const Entry& entry : _activeAmbientColorOverrides | std::views::reverse) {
        const AmbientLightOverride& tint = entry.Override;
        // At a tint setting of 0.5, a fully faded-in entry gets 2 * 1 * 0.5 = 1, and its own power
        // alone decides. At 0 the defaults come through unchanged.
        const float strength = TintSettingScale * tint.Fade() * SettingsManager::ScreenTintPower().Value();
        _currentAmbientLightColor = Lerp(_currentAmbientLightColor, tint.SkyColor(), strength * tint.Power());
        _currentAmbientLightEquatorColor =
            Lerp(_currentAmbientLightEquatorColor, tint.ColorEquator(), strength * tint.PowerEquator());
    }
}

} // namespace halvorn
