/*
 * Binds the entries of the two emission kinds to asset data and reports the particles they refer
 * to. Each configuration describes only its list, while the entries describe their own fields;
 * VisitParts then walks the same list, so it finds nothing before the list is filled.
 */
#include "data/particles/ParticleEmissionConfiguration.h"

#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/Fields.h"

namespace halvorn {

void ParticleEmissionData::Describe(Fields& fields) {
    FIELD(_particle);
    FIELD(_amount).Min(0);
    FIELD(_maxScaleWithDamageMultiplier);
    FIELD(_maxAmountWithDamageMultiplier);
    FIELD(_parentSpeedInfluence);
    FIELD(_parentScaleInfluence);
    FIELD(_radius).Min(0);
    FIELD(_horizontalSpread);
    FIELD(_verticalSpread);
    FIELD(_delay).Min(0);
    FIELD(_loops).Min(0);
    FIELD(_interval).Min(0);
    FIELD(_screenShakePower).Min(0);
    FIELD(_screenShakeDuration).Min(0);
}

void ParticleEmissionConfiguration::Describe(Fields& fields) {
    FIELD(_emissions);
}

void ParticleEmissionConfiguration::VisitParts(PartVisitor& visit) {
    // An entry that only shakes the screen passes null here, so the visitor has to accept it.
    for (const ParticleEmissionData& emission : _emissions)
        visit(emission.Configuration());
}

void ImpactParticleEmissionData::Describe(Fields& fields) {
    FIELD(_damageRange);
    // The key is written out because the member's name is spelled differently.
    fields("scaleMultiplierRange", _scaleMuliplierRange);
    FIELD(_particles).NoGaps();
    FIELD(_bloodDrops).NoGaps();
    FIELD(_bloodDropAmount).Min(0);
    FIELD(_horizontalSpread);
    FIELD(_verticalSpread);
}

void ImpactParticleEmissionConfiguration::Describe(Fields& fields) {
    FIELD(_emissions);
}

void ImpactParticleEmissionConfiguration::VisitParts(PartVisitor& visit) {
    for (const ImpactParticleEmissionData& emission : _emissions)
        visit(emission.Configurations(), emission.BloodDropConfigurations());
}

} // namespace halvorn
