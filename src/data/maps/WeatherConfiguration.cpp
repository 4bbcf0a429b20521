/*
 * Declares a weather's look and sounds, picks the direction of each falling particle, and checks
 * that lightning has a usable delay.
 */
#include "data/maps/WeatherConfiguration.h"

#include "core/audio/AudioData.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/math/Random.h"

namespace halvorn {

// Each axis is drawn on its own, so the two vectors are opposite corners of a box, and the result
// is not normalised. From (-1, -2, 0) to (1, -1, 0), x and y vary while z stays 0. Without the
// flag the second corner is ignored.
Vec3 WeatherSetting::RandomDirectionInRange() const {
    Vec3 direction = _direction;
    if (_useRandomDirection)
        for (int axis = 0; axis < Vec3::length(); ++axis)
            direction[axis] = Random::Range(_direction[axis], _randomDirection[axis]);
    return direction;
}

void WeatherSetting::Describe(Fields& fields) {
    FIELD(_mainLightIntensity).Min(0);
    FIELD(_ambientLight);
    FIELD(_ambientLightEquator);

    FIELD(_particle);
    FIELD(_particlesPerSecond).Min(0);
    FIELD(_groundOffset);
    FIELD(_validGroundHeight);
    FIELD(_direction);
    FIELD(_useRandomDirection);
    FIELD(_randomDirection);
    FIELD(_marginTop);
    FIELD(_marginBottom);
    FIELD(_marginSides);

    FIELD(_useFog);
    FIELD(_fogColor);
    FIELD(_fogRadius);
    FIELD(_fogDistance);

    FIELD(_useLightning);
    FIELD(_lightningDelay).Min(0);
    FIELD(_lightningAmbientColor);
    FIELD(_lighntingDuration).Positive();
}

void WeatherConfiguration::Describe(Fields& fields) {
    // Has to be qualified, since a plain call would come back to this method without end.
    WeatherSetting::Describe(fields);
    FIELD(_weatherAmbientSound);
    FIELD(_lightningSound);
}

void WeatherConfiguration::Finish(AssetProblems& problems) {
    // Only the upper end must be above 0: a delay of 0 to 5 passes, but the default of 0 to 0 does
    // not once lightning is on.
    problems.Require(!_useLightning || _lightningDelay.max > 0.0f, "lightningDelay", "must be above 0 with lightning");
}

void WeatherConfiguration::VisitParts(PartVisitor& visit) {
    visit(_particle, _weatherAmbientSound, _lightningSound);
}

} // namespace halvorn
