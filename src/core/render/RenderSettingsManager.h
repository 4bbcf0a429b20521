#pragma once

#include "core/render/AmbientLightOverride.h"
#include "core/shell/UpdateInterfaces.h"
#include "engine/assets/Asset.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace halvorn {

/// How the players' hurts tint the light.
class AmbientTintSettings : public Asset {
public:
    void Describe(Fields& fields) override;

    AmbientLightOverride LowHealthAmbientLightEffect;
    /// The share of health at and below which the low-health tint shows.
    float LowHealthPercentage = 0.2f;
    /// Its power at no health.
    float LowHealthAmbientLightPower = 0.4f;
    AmbientLightOverride ShieldLostAmbientLightEffect;
    AmbientLightOverride BodyHitAmbientLightEffect;
    AmbientLightOverride ShieldHitAmbientLightEffect;
};

/// How one player stands in this frame, in shares of the maximum health and shield.
struct PlayerVitals {
    float Health = 1;
    float Shield = 0;
    /// The largest of the frame's hits.
    float HealthDamage = 0;
    float ShieldDamage = 0;
};

/// Tints the scene's ambient light. It keeps a list of timed overrides (hits, low health, actions, lightning), and in
/// each late pass blends the sky and equator colours from their defaults towards each of them.
class RenderSettingsManager : public Component, public ILateUpdate, public Singleton<RenderSettingsManager> {
public:
    explicit RenderSettingsManager(const AmbientTintSettings& settings);

    /// Appends the vitals of every active player who has a robot in the scene. The application sets it.
    std::function<void(std::vector<PlayerVitals>&)> ReadPlayerVitals;

    /// Adds an entry like the template, starting now. The reference is good until the list next changes.
    AmbientLightOverride& AddOverrideColor(const AmbientLightOverride& setting, float power, float powerEquator);
    /// Adds an entry that does not oscillate, starting now.
    void AddOverrideColor(const Color& color, float power, const Color& colorEquator, float powerEquator, int priority,
                          float lerpInDuration, float stayDuration, float lerpOutDuration);
    /// Sets the colours that each frame's blend starts from.
    void SetDefaultAmbientLight(const Color& color, const Color& colorEquator);

    void LateUpdateComponent(float deltaTime) override;

protected:
    void Wake() override;

private:
    struct Entry {
        AmbientLightOverride Override;
        bool IsLowHealth = false;
    };

    Entry& Insert(const AmbientLightOverride& entry);
    void FlashFor(const PlayerVitals& player);
    void ShowLowHealth(float lowestHealth);
    void Blend();

    const AmbientTintSettings& _settings;
    Color _defaultAmbientLightColor;
    Color _defaultAmbientLightEquatorColor;
    Color _currentAmbientLightColor;
    Color _currentAmbientLightEquatorColor;
    /// By ascending priority.
    std::vector<Entry> _activeAmbientColorOverrides;
    std::vector<PlayerVitals> _players;
};

} // namespace halvorn
