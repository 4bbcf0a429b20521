/*
 * Ties the values of one particle kind to asset data, checks rules that span several of them, and
 * makes runtime copies. Describe derives a default id from the asset's name and then passes one
 * Fields object through the four groups, while Finish judges the values together and so needs them
 * filled. Clone stays off that path: it copies the values directly and draws its id from a
 * negative counter, apart from the ids of authored kinds. The hue of blood is worked out at each
 * call, so it follows the setting without a stored copy.
 */
#include "data/particles/ParticleConfiguration.h"

#include "core/audio/AudioData.h"
#include "core/settings/SettingsManager.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Texture.h"

#include <climits>
#include <tuple>

namespace halvorn {
namespace {

constexpr float HalfTurn = 180.0f;

/// FNV-1a, kept at or above 0 because a negative id means "none" to the particle records.
int IdOfName(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Going through uint8_t keeps letters above 127 from being sign-extended where char is signed,
    // which would change the upper 24 bits too. The product overflows regularly, which is well
    // defined only because the hash is unsigned.
    for (const char letter : name)
        hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    // The mask clears the top bit, so the hashes 0x80000005 and 5 both give 5: different names can
    // in principle share an id.
    return static_cast<int>(hash & INT_MAX);
}

/// Ids only have to differ, so the count may run on from one application into the next.
int NextRuntimeId() {
    // The first call returns INT_MIN and the next INT_MIN + 1, which leaves 2^31 ids before the
    // count would reach 0 and meet the authored ones.
    static int runtimeId = INT_MIN;
    return runtimeId++;
}

} // namespace

float ParticleConfiguration::ColorShift() const {
    // Blood keeps its authored shift until the settings exist; other kinds do not depend on them.
    if (!_isBlood || !SettingsManager::IsInitialized())
        return _colorShift;
    // A shift of 0.75 and a setting of 0.5 add up to 1.25, which wraps to 0.25. One subtraction is
    // enough while both parts lie within 0 to 1.
    const float shift = _colorShift + SettingsManager::BloodColor().Value();
    return shift > 1.0f ? shift - 1.0f : shift;
}

std::unique_ptr<ParticleConfiguration> ParticleConfiguration::Clone() const {
    auto clone = std::make_unique<ParticleConfiguration>();
    // The cast selects the assignment of the base class, so the asset part is left alone. Pointers
    // are copied as they are: the clone shares its textures, emissions and hostile form with the
    // original, and an override texture comes along.
    static_cast<ParticleValues&>(*clone) = *this;
    // Has to follow the assignment above, which has just copied the original's id.
    clone->_id = NextRuntimeId();

    // Resets go to the initial values in the header, not to zero: the floor impact multiplier
    // returns to −1 and the tiling to 4 by 4. A field newly added to ParticleValues is copied
    // unless it is reset here.
    const ParticleConfiguration defaults;
    clone->_isBlood = defaults._isBlood;
    clone->_killWithOwner = defaults._killWithOwner;
    clone->_floorMaterialImpactScaleMultiplier = defaults._floorMaterialImpactScaleMultiplier;
    clone->_floorImpactDecalBounce = defaults._floorImpactDecalBounce;
    clone->_isCreatingMaterialImpactSound = defaults._isCreatingMaterialImpactSound;
    clone->_impactSound = clone->_bounceSound = nullptr;
    clone->_textureSheetAnimationTiling = defaults._textureSheetAnimationTiling;
    return clone;
}

void ParticleConfiguration::Describe(Fields& fields) {
    // Runs before the id is described, so that the hash is a default which an authored id can
    // replace.
    _id = IdOfName(AssetName());
    FIELD(_id).Min(0);
    FIELD(_type);
    FIELD(_lifeTimeRange);
    DescribeLook(fields);
    DescribeMotion(fields);
    DescribeCollisions(fields);
    DescribeEffects(fields);
}

void ParticleConfiguration::DescribeLook(Fields& fields) {
    FIELD(_texture);
    FIELD(_renderType);
    FIELD(_isBlood);
    FIELD(_orientation);
    FIELD(_localOffset);
    FIELD(_colorShift);
    FIELD(_flipX);
    FIELD(_rotationRange);
    FIELD(_useTextureSheetAnimation);
    FIELD(_textureSheetAnimationTiling).Min(1);
    FIELD(_textureSheetAnimationFPS);

    FIELD(_baseScale);
    FIELD(_scaleRange);
    FIELD(_scaleInDuration);
    FIELD(_startScaleMultiplier);
    FIELD(_scaleOutDuration);
    FIELD(_endScaleMultiplier);

    FIELD(_alphaRange);
    FIELD(_fadeInDuration);
    FIELD(_startAlpha);
    FIELD(_fadeOutDuration);
    FIELD(_endAlpha);
    FIELD(_noLightNoAlpha);
}

void ParticleConfiguration::DescribeMotion(Fields& fields) {
    FIELD(_movementType);
    FIELD(_parentOffset);
    FIELD(_startSpeedRange);
    FIELD(_maximumSpeed);
    FIELD(_acceleration);
    FIELD(_rotationSpeed);
    FIELD(_gravity);
    FIELD(_orbitRadius);

    FIELD(_isTargettingSameTeam);
    FIELD(_turnspeed);
    FIELD(_detectionRange);
    FIELD(_startTrackingDistance);
    FIELD(_startTrackingDelay);
    FIELD(_targetMustBeInFront);
    FIELD(_changeAngleMinimum);
    FIELD(_changeAngleMaximum);
    FIELD(_changeIntervalMinimum);
    FIELD(_changeIntervalMaximum);
    FIELD(_changeLerp).Positive();
}

void ParticleConfiguration::DescribeCollisions(Fields& fields) {
    FIELD(_isDoingDamage);
    FIELD(_isExploding);
    FIELD(_explosionDetectionMode);
    FIELD(_killWithOwner);

    FIELD(_isCollidingWithEntity);
    FIELD(_collisionBehaviourEntity);
    FIELD(_armDelay);
    FIELD(_basePenetrationChance);
    // Half a turn covers every direction, since turning 190 degrees one way equals 170 the other
    // way.
    FIELD(_maxRandomPenetrationDeflectionAngle).Range(0, HalfTurn);

    FIELD(_isCollidingWithGround);
    FIELD(_collisionBehaviourGround);
    // A factor above 1 is allowed and makes a bounce speed the particle up; 2 doubles its speed.
    FIELD(_speedDampening).Range(0, 2);
    FIELD(_minimumBounceSpeed);
    FIELD(_maxRandomBounceDeflectionAngle).Range(0, HalfTurn);
}

void ParticleConfiguration::DescribeEffects(Fields& fields) {
    FIELD(_floorImpactDecalEntityHit);
    FIELD(_floorImpactDecalKill);
    FIELD(_floorImpactDecalBounce);
    FIELD(_floorMaterialImpactScaleMultiplier);
    FIELD(_groundBloodIncrement).Range(0, 1);

    FIELD(_isCreatingMaterialImpactSound);
    FIELD(_impactSound);
    FIELD(_bounceSound);

    FIELD(_impactParticleEmission);
    FIELD(_killParticleEmission);
    FIELD(_subParticleEmission);
    FIELD(_hostileForm);
    FIELD(_subParticleIntervalRange);
    FIELD(_subParticleDistanceRange);
}

void ParticleConfiguration::Finish(AssetProblems& problems) {
    // One pace is enough: an interval maximum of 0.2 passes with the distance still at its default
    // of −1.
    const bool hasPace = _subParticleIntervalRange.max > 0.0f || _subParticleDistanceRange.max > 0.0f;
    problems.Require(hasPace || !_subParticleEmission, "subParticleEmission",
                     "needs subParticleIntervalRange or subParticleDistanceRange with a maximum above 0");
    // Compares the linked form's own values, so that form must have been filled as well by the
    // time this runs.
    problems.Require(!_hostileForm || _hostileForm->MovesAndHitsAs(*this), "hostileForm",
                     "must move and hit as this shot does, and differ only in its look");
}

// The tuples hold references, so nothing is copied, and they are compared member by member. Floats
// must match exactly: a gravity of 9.8 against 9.81 is a mismatch. A field takes part only if it
// is tied here.
bool ParticleConfiguration::MovesAndHitsAs(const ParticleConfiguration& other) const {
    const auto behaviour = [](const ParticleConfiguration& kind) {
        return std::tie(kind._type, kind._movementType, kind._startSpeedRange, kind._maximumSpeed, kind._acceleration,
                        kind._gravity, kind._orbitRadius, kind._isTargettingSameTeam, kind._turnspeed,
                        kind._detectionRange, kind._startTrackingDistance, kind._startTrackingDelay,
                        kind._targetMustBeInFront, kind._isDoingDamage, kind._isExploding, kind._explosionDetectionMode,
                        kind._isCollidingWithEntity, kind._collisionBehaviourEntity, kind._armDelay,
                        kind._basePenetrationChance, kind._isCollidingWithGround, kind._collisionBehaviourGround);
    };
    return behaviour(*this) == behaviour(other);
}

AssetKey ParticleConfiguration::Key() const {
    return {"id", std::to_string(_id)};
}

// Links are handed over as they stand, null ones included. The textures are not among them.
void ParticleConfiguration::VisitParts(PartVisitor& visit) {
    visit(_impactParticleEmission, _killParticleEmission, _subParticleEmission, _hostileForm, _impactSound,
          _bounceSound);
}

} // namespace halvorn
