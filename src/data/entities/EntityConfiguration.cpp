/*
 * Reads, checks and exposes the authored settings of one kind of entity. Describe binds the fields
 * in four themed groups, Finish tests values that depend on each other, and Verify tests the hit
 * spheres and whether the crowd model can play the clips. The clip lists are read by their own
 * Transfer, whose ban on null entries lets the later steps dereference clips without asking.
 */
#include "data/entities/EntityConfiguration.h"

#include "core/audio/AudioData.h"
#include "data/FieldForms.h"
#include "data/actions/ActionConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/CrowdTemplate.h"
#include "engine/scene/ObjectTemplate.h"

#include <algorithm>

namespace halvorn {

void Transfer(JsonValue& json, EntityConfiguration::Clips& clips) {
    if (json.IsList())
        Transfer(json, clips.AnimationClips);
    else
        Transfer(json, (clips.AnimationClips = {nullptr}).front());
    // Covers both forms, since an entry that was not filled in is still null here. Finish and
    // Verify dereference the clips unchecked.
    if (std::ranges::count(clips.AnimationClips, nullptr) > 0)
        json.Fail("has an entry that is no clip");
}

const std::vector<AnimationClip*>& EntityConfiguration::ClipsOf(EntityState state) const {
    // Static because the method returns a reference, which must outlive the call.
    static const Clips none;
    const auto index = static_cast<size_t>(state);
    // A state past the end of the table gets the empty list. Both choices are const Clips objects,
    // so the conditional yields a reference to one of them and copies nothing.
    return (index < _animationClips.size() ? _animationClips[index] : none).AnimationClips;
}

void EntityConfiguration::InitializeWeaponForStats() {
    if (auto* weapon = WeaponForStats())
        weapon->InitializeAssetCatalog();
}

// Picks the weapon afresh by the same rule as InitializeWeaponForStats, so neither weapon
// reference may change between the two calls, or a different weapon would be released.
void EntityConfiguration::ReleaseWeaponForStats() {
    if (auto* weapon = WeaponForStats())
        weapon->Release();
}

void EntityConfiguration::Describe(Fields& fields) {
    DescribeText(fields, "name", *this, _name);
    DescribeText(fields, "description", *this, _description);
    FIELD(_crowdPrefab);
    FIELD(_propPrefab);
    FIELD(_chestPrefabs).NoGaps();
    FIELD(_isBossAreaOnly);
    FIELD(_isWallProp);

    FIELD(_pickupDropChance).Range(0, 1);
    FIELD(_scrapDropChance).Range(0, 1);
    FIELD(_scrapDropAmount).Min(0);
    FIELD(_experience).Min(0);
    FIELD(_modifiers);
    FIELD(_actions).NoGaps();

    DescribeBody(fields);
    DescribeAttack(fields);
    DescribeFeedback(fields);
    DescribeAnimation(fields);
}

void EntityConfiguration::DescribeBody(Fields& fields) {
    FIELD(_materialType);
    FIELD(_scaleRange).Positive();
    FIELD(_radius).Min(0);
    FIELD(_playerPushRadius).Min(0);
    FIELD(_hitSpheres);
    FIELD(_relativeStartHealth);
    FIELD(_relativeStartShield);
    FIELD(_movementSpeed).Min(0);
    FIELD(_wanderingSpeed).Min(0);
    FIELD(_rotationSpeed).Min(0);
    FIELD(_alertedDuration).Min(0);
}

void EntityConfiguration::DescribeAttack(Fields& fields) {
    FIELD(_weapon);
    FIELD(_weaponForStats);
    FIELD(_attackRange).Min(0);
    FIELD(_attackRangeTolerance);
    FIELD(_attackDuration).Min(0);
    FIELD(_doNotRotateWhileAttackDuration);
    FIELD(_attackSpawnDelay).Min(0);
    FIELD(_attackBurstAmount).Min(0);
    FIELD(_attackBurstInterval).Min(0);
    FIELD(_usePrediction);
    FIELD(_bulletSpawnOffset);
    FIELD(_wielding);
    FIELD(_shootDirection);
    FIELD(_attackWhileMoving);
    FIELD(_attackBerforeInRange);
    FIELD(_moveAfterAttackBuckets);
    FIELD(_alertAfterMoveAttack);
}

void EntityConfiguration::DescribeFeedback(Fields& fields) {
    FIELD(_shadow);
    FIELD(_shadowNight);
    FIELD(_shield);
    FIELD(_impactEmission);
    FIELD(_impactToCenterOffset);
    FIELD(_isDissolving);
    FIELD(_deathEmission);
    FIELD(_deathEmissionPositionOffset);
    FIELD(_deathEmissionRotationOffset);
    FIELD(_alertedSound);
    FIELD(_attackSound);
    FIELD(_deathSound);
    FIELD(_loopedSound);
}

void EntityConfiguration::DescribeAnimation(Fields& fields) {
    DescribeTable<EntityState>(fields, "animationClips", _animationClips);
    DescribeTable<EntityState>(fields, "transitionTimes", _transitionTimes);
    FIELD(_turnLeftClip);
    FIELD(_turnRightClip);
    FIELD(_movementAnimationSpeedMultiplier);
}

void EntityConfiguration::Finish(AssetProblems& problems) {
    // Health is kept as a share of its maximum, so every hit divides by it.
    problems.Require(EntityValueData::CreateEntityValueData(*this).MaxHealth.Value() > 0.0f, "modifiers",
                     "need a General_MaxHealth above 0");
    // SpawnDuration in EntityConfigurationData is the first spawn clip's length minus this
    // transition time. A clip of 2 s with a transition of 0.5 s leaves 1.5 s; equal times would
    // leave 0, hence the strict comparison. Without a spawn clip there is nothing to compare.
    if (HasSpawnAnimation())
        problems.Require(ClipsOf(EntityState::Spawning).front()->Length() >
                             _transitionTimes[ToIndex(EntityState::Spawning)],
                         "transitionTimes.Spawning", "must be shorter than the spawn clip");
}

void EntityConfiguration::Verify(AssetProblems& problems) {
    // One active sphere anywhere in the array is enough.
    problems.Require(std::ranges::any_of(_hitSpheres, &HitSphere::IsActive), "hitSpheres", "needs an active one");
    for (const Clips& clips : _animationClips)
        for (const AnimationClip* clip : clips.AnimationClips)
            if (!_crowdPrefab || !_crowdPrefab->CanPlay(*clip))
                problems.Add("animationClips", fmt::format("the crowdPrefab cannot play '{}'", clip->AssetName()));
}

void EntityConfiguration::VisitParts(PartVisitor& visit) {
    visit(_shadow, _shadowNight, _impactEmission, _deathEmission, _shield, _actions, _weapon);
    visit(_alertedSound, _attackSound, _deathSound, _loopedSound);
}

} // namespace halvorn
