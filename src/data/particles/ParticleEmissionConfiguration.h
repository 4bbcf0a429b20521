#pragma once

#include "core/utils/FloatRange.h"
#include "core/utils/IntRange.h"
#include "data/ConfigurationAsset.h"

#include <vector>

namespace halvorn {

class ParticleConfiguration;

/// One entry of an emission: bursts of one kind of particle.
class ParticleEmissionData {
public:
    /// May be null, for an entry that only shakes the screen.
    ParticleConfiguration* Configuration() const { return _particle; }
    /// Particles per burst.
    IntRange Amount() const { return _amount; }
    /// The factors on size and amount that the heaviest damage reaches.
    float MaxScaleWithDamageMultiplier() const { return _maxScaleWithDamageMultiplier; }
    float MaxAmountWithDamageMultiplier() const { return _maxAmountWithDamageMultiplier; }
    /// The shares of the parent's speed and scale that the particles take over.
    float ParentSpeedInfluence() const { return _parentSpeedInfluence; }
    float ParentScaleInfluence() const { return _parentScaleInfluence; }
    /// The radius of the ball in which the particles start.
    float Radius() const { return _radius; }
    /// The full yaw and pitch spread, in degrees.
    float HorizontalSpread() const { return _horizontalSpread; }
    float VerticalSpread() const { return _verticalSpread; }
    /// Seconds before the first burst.
    float Delay() const { return _delay; }
    /// 0 for no shake.
    float ScreenShakePower() const { return _screenShakePower; }
    float ScreenShakeDuration() const { return _screenShakeDuration; }

    int RandomLoopCountInRange() const { return _loops.GetRandomValueInRange(); }
    /// Seconds until the next burst.
    float RandomIntervalInRange() const { return _interval.GetRandomValueInRange(); }

    void Describe(Fields& fields);

private:
    ParticleConfiguration* _particle = nullptr;
    IntRange _amount{1, 1};
    float _maxScaleWithDamageMultiplier = 1.0f;
    float _maxAmountWithDamageMultiplier = 1.0f;
    float _parentSpeedInfluence = 0.0f;
    float _parentScaleInfluence = 0.0f;
    float _radius = 0.0f;
    float _horizontalSpread = 0.0f;
    float _verticalSpread = 0.0f;
    float _delay = 0.0f;
    IntRange _loops{1, 1};
    FloatRange _interval{0.0f, 0.0f};
    float _screenShakePower = 0.0f;
    float _screenShakeDuration = 0.0f;
};

/// The group of particles that one event creates, such as an explosion.
class ParticleEmissionConfiguration : public ConfigurationAsset {
public:
    const std::vector<ParticleEmissionData>& Emissions() const { return _emissions; }

    void Describe(Fields& fields) override;
    void VisitParts(PartVisitor& visit) override;

private:
    std::vector<ParticleEmissionData> _emissions;
};

/// One entry of an impact emission: what a hit within a range of relative damage throws up.
class ImpactParticleEmissionData {
public:
    /// The damage, as a share of the target's maximum, that this entry answers to.
    FloatRange DamageRange() const { return _damageRange; }
    /// The size factor at either end of the damage range.
    FloatRange ScaleMultiplierRange() const { return _scaleMuliplierRange; }
    const std::vector<ParticleConfiguration*>& Configurations() const { return _particles; }
    const std::vector<ParticleConfiguration*>& BloodDropConfigurations() const { return _bloodDrops; }
    IntRange BloodDropAmount() const { return _bloodDropAmount; }
    /// The full yaw and pitch spread of the blood drops, in degrees.
    float HorizontalSpread() const { return _horizontalSpread; }
    float VerticalSpread() const { return _verticalSpread; }

    void Describe(Fields& fields);

private:
    FloatRange _damageRange{0.0f, 1.0f};
    FloatRange _scaleMuliplierRange{1.0f, 2.0f};
    std::vector<ParticleConfiguration*> _particles;
    std::vector<ParticleConfiguration*> _bloodDrops;
    IntRange _bloodDropAmount{1, 1};
    float _horizontalSpread = 0.0f;
    float _verticalSpread = 0.0f;
};

/// The effects of a hit on a body, or of its death.
class ImpactParticleEmissionConfiguration : public ConfigurationAsset {
public:
    const std::vector<ImpactParticleEmissionData>& Emissions() const { return _emissions; }

    void Initialize() { InitializeAssetCatalog(); }
    void Describe(Fields& fields) override;
    void VisitParts(PartVisitor& visit) override;

private:
    std::vector<ImpactParticleEmissionData> _emissions;
};

} // namespace halvorn
