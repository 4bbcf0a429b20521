#pragma once

#include "core/utils/FloatRange.h"
#include "data/ConfigurationAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <limits>

namespace halvorn {

class AudioData;
class ParticleConfiguration;

/// How a weather looks: its light, what falls from the sky, its fog and its lightning. The particle may be null.
class WeatherSetting {
public:
    /// 0 means night.
    float MainLightIntensity() const { return _mainLightIntensity; }
    Color AmbientLight() const { return _ambientLight; }
    Color AmbientLightEquator() const { return _ambientLightEquator; }

    halvorn::ParticleConfiguration* ParticleConfiguration() const { return _particle; }
    float ParticlesPerSecond() const { return _particlesPerSecond; }
    /// The height above the ground at which particles start.
    FloatRange GroundOffset() const { return _groundOffset; }
    /// The ground heights above which particles may start.
    FloatRange ValidGroundHeight() const { return _validGroundHeight; }
    /// How far beyond the view particles start.
    float MarginTop() const { return _marginTop; }
    float MarginBottom() const { return _marginBottom; }
    float MarginSides() const { return _marginSides; }

    bool UseFog() const { return _useFog; }
    Color FogColor() const { return _fogColor; }
    float FogRadius() const { return _fogRadius; }
    float FogDistance() const { return _fogDistance; }

    bool UseLightning() const { return _useLightning; }
    Color LightningAmbientColor() const { return _lightningAmbientColor; }
    float LighntingDuration() const { return _lighntingDuration; }

    float RandomGroundOffsetInRange() const { return _groundOffset.GetRandomValueInRange(); }
    /// Seconds until the next lightning.
    float RandomLightningDelayInRange() const { return _lightningDelay.GetRandomValueInRange(); }
    /// The direction in which the next particle falls.
    Vec3 RandomDirectionInRange() const;

    void Describe(Fields& fields);

protected:
    float _mainLightIntensity = 1.0f;
    Color _ambientLight{0.0f, 0.0f, 0.0f, 0.0f};
    Color _ambientLightEquator{0.0f, 0.0f, 0.0f, 0.0f};

    halvorn::ParticleConfiguration* _particle = nullptr;
    float _particlesPerSecond = 10.0f;
    FloatRange _groundOffset{1.0f, 1.0f};
    FloatRange _validGroundHeight{0.0f, std::numeric_limits<float>::max()};
    Vec3 _direction{0.0f};
    bool _useRandomDirection = false;
    Vec3 _randomDirection{0.0f};
    float _marginTop = 2.0f;
    float _marginBottom = 5.0f;
    float _marginSides = 2.0f;

    bool _useFog = false;
    Color _fogColor{0.0f, 0.0f, 0.0f, 0.0f};
    float _fogRadius = 0.15f;
    float _fogDistance = 0.03f;

    bool _useLightning = false;
    FloatRange _lightningDelay{0.0f, 0.0f};
    Color _lightningAmbientColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _lighntingDuration = 2.0f;
};

/// One weather of a map: its look and its sounds, which may be null.
class WeatherConfiguration : public ConfigurationAsset, public WeatherSetting {
public:
    AudioData* WeatherAmbientSound() const { return _weatherAmbientSound; }
    AudioData* LightningSound() const { return _lightningSound; }

    void Initialize() { InitializeAssetCatalog(); }
    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void VisitParts(PartVisitor& visit) override;

private:
    AudioData* _weatherAmbientSound = nullptr;
    AudioData* _lightningSound = nullptr;
};

} // namespace halvorn
