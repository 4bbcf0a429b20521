/*
 * Maps the fields of one action result onto a few generic slots that many result types share. The
 * type comes first, because it decides which keys are described and which slot each one fills; the
 * type's own parameters follow, and then the origin, except for a screen tint. The accessors in
 * the header read the same slots without asking for the type, so a slot moved here has to move
 * there as well. A separate wrapper describes the use of a result: its delay, chance and
 * targeting.
 */
#include "data/actions/ActionResultConfiguration.h"

#include "core/audio/AudioData.h"
#include "data/FieldForms.h"
#include "data/actions/ActionConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "data/stats/ValueModifier.h"
#include "engine/math/Random.h"

namespace halvorn {
namespace {

using enum ActionResultType;

// Leaves the slot alone when the key is absent, so the initial 0 stands for false; a given false
// stores 0 as well.
void DescribeFlag(Fields& fields, std::string_view key, int& slot) {
    if (bool isSet = false; fields(key, isSet).IsGiven())
        slot = isSet ? 1 : 0;
}

/// An amount is one unless the file says otherwise.
void DescribeAmount(Fields& fields, int& slot) {
    // `_id` starts at 0, so the default goes in before the field is described; set afterwards, it
    // would overwrite a given amount.
    slot = 1;
    fields("amount", slot);
}

} // namespace

// The type is checked too because `_ints[1]` has other uses: a damage result with
// `hideHitFeedback` holds 1 there, yet gives false here.
bool ActionResultConfiguration::RelativeToCurrent() const {
    return _ints[1] == 1 && (_type == Modify_HealthRelative || _type == Modify_ShieldRelative);
}

float ActionResultConfiguration::Damage() const {
    return Random::Range(DamageMin(), DamageMax());
}

void ActionResultConfiguration::Describe(Fields& fields) {
    FIELD(_type);
    DescribeParameters(fields);
    // A tint keeps its priority in `_ints[0]` and its three durations in `_offset`, which the
    // origin would overwrite.
    if (_type != Screen_Tint)
        DescribeOrigin(fields);
}

void ActionResultConfiguration::DescribeParameters(Fields& fields) {
    switch (_type) {
    case Modify_HealthRelative:
    // Falls through because a relative change takes a "value" as well.
    case Modify_ShieldRelative: DescribeFlag(fields, "relativeToCurrent", _ints[1]); [[fallthrough]];
    case Modify_HealthAbsolute:
    case Modify_ShieldAbsolute:
    case Modify_HealthAbsorb:
    case Modify_Freeze:
    case Modify_Poison:
    case PlayerOrBoss_SetAlpha: fields("value", _values[0]); break;

    case Modify_Stats: DescribeStatChange(fields); break;

    case Modify_Charges:
    case Currency_Scrap:
    case Currency_Experience: DescribeAmount(fields, _id); break;

    case DealDamage_Physical:
    case DealDamage_Energy:
    case DealDamage_Frost:
    case DealDamage_Chemical:
        if (FloatRange damage; fields("damage", damage).IsGiven())
            _values = {damage.min, damage.max};
        DescribeFlag(fields, "hideHitFeedback", _ints[1]);
        break;

    case Audio_PlaySoundAndForget:
    case Audio_PlaySound: FIELD(_sound).Required(); break;

    case Particle_Single:
    case Particle_Shoot:
    case Particle_Emission:
    case Particle_Throw:
    case Particle_FloorImpact:
    case Particle_SingleRandom:
    case Particle_SingleParented:
    case DamageAreaMarker_Circle: DescribeParticles(fields); break;

    // A shake takes a duration and a power, a knock-back only the power.
    case Screen_Shake: fields("duration", _values[1]); [[fallthrough]];
    case KnockBack: fields("power", _values[0]); break;
    case Screen_Tint: DescribeTint(fields); break;

    case Spawn_RandomSummon:
    case Spawn_RandomSummonHorde: DescribeAmount(fields, _id); [[fallthrough]];
    case Spawn_ReviveAsEnemy:
    case Spawn_SummonInFront: fields("maximumAge", _values[0]); break;

    case PlayerOrBoss_PlayAnimation:
        DescribeAs<halvorn::PlayerActionAnimationType>(fields, "animation", _id).Required();
        break;

    case Undo_TriggerResult:
    case Undo_TickResult: DescribeAs<ActionResultType>(fields, "undo", _id).Required(); break;

    case Action_Spawn:
        FIELD(_action).Required();
        // Uses the slot of the origin, which `DescribeOrigin` therefore skips for this type.
        DescribeFlag(fields, "deleteExisting", _ints[0]);
        break;

    default: break;
    }
}

void ActionResultConfiguration::DescribeStatChange(Fields& fields) {
    DescribeAs<halvorn::EntityValueDataType>(fields, "stat", _id).Required();
    // Asks for the stat just stored in `_id`, so the stat has to be described first. A float stat
    // needs its one value; for others, a base of 5 and a modifier of 0.1 become `_values` {5,
    // 0.1}, and either stays 0 if left out.
    if (ValueModifier::IsFloatStat(EntityValueDataType())) {
        fields("value", _values[0]).Required();
    } else {
        fields("base", _values[0]);
        fields("modifier", _values[1]);
    }
}

void ActionResultConfiguration::DescribeParticles(Fields& fields) {
    FIELD(_weapon);
    switch (_type) {
    case Particle_Single:
        FIELD(_particle).Required();
        DescribeAmount(fields, _id);
        break;
    case Particle_SingleRandom:
        // A list that is given but empty fails just like one that is left out.
        if (!FIELD(_particles).IsGiven() || _particles.empty())
            fields.Fail("particles", "is required");
        DescribeAmount(fields, _id);
        break;
    case Particle_SingleParented:
        FIELD(_particle).Required();
        fields("fadeDelay", _values[0]);
        DescribeFlag(fields, "spawnAndForget", _ints[1]);
        break;
    case Particle_Emission: FIELD(_emission).Required(); break;
    case Particle_FloorImpact: DescribeAs<halvorn::BucketFloorBurnParticleSize>(fields, "size", _ints[0]); break;
    case Particle_Shoot:
    case Particle_Throw:
        // Relies on the weapon having been described ahead of the switch.
        if (!_weapon)
            fields.Fail("weapon", "is required");
        [[fallthrough]];
    default: fields("radius", _values[0]); fields("duration", _values[1]);
    }
}

void ActionResultConfiguration::DescribeTint(Fields& fields) {
    FIELD(_color);
    fields("power", _values[0]);
    fields("priority", _ints[0]);
    // The phases borrow the vector's components: 0.5 in, 2 staying and 1 out are stored as (0.5,
    // 2, 1).
    fields("lerpInDuration", _offset.x);
    fields("stayDuration", _offset.y);
    fields("lerpOutDuration", _offset.z);
}

void ActionResultConfiguration::DescribeOrigin(Fields& fields) {
    // These two keep a parameter of their own in the origin's slot.
    if (_type != Particle_FloorImpact && _type != Action_Spawn)
        DescribeAs<ActionLocalOriginType>(fields, "origin", _ints[0]);
    FIELD(_offset);
    // No other parameter uses `_ints[2]`, so this flag can stand beside those of every type
    // described here.
    DescribeFlag(fields, "oneUpForPlayersAndBosses", _ints[2]);
}

void ActionResultConfiguration::VisitParts(PartVisitor& visit) {
    if (visit.WantsGameSceneParts())
        visit(_sound);
    visit(_particle, _particles, _emission, _weapon, _action);
}

void ActionResultConfigurationDelayWrapper::Describe(Fields& fields) {
    FIELD(Delay).Min(0);
    FIELD(Upgrade);
    // A fraction, not a percentage: one in four is 0.25.
    FIELD(Chance).Range(0, 1);
    FIELD(TargetType);
    FIELD(Range).Min(0);
    FIELD(AutoAimMode);
    FIELD(AutoAim);
    FIELD(ROffset);
}

} // namespace halvorn
