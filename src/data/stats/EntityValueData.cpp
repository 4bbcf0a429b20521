/*
 * Ties the numbers of `EntityValueDataType` to the members of a stat block, so that code can read
 * and change a stat it knows only by its enum value. A table built at compile time holds a member
 * pointer for each stat, and a second array, derived from it, turns a stat into its row without a
 * search. `Modify` and the three history questions go through `FindMember`, and log and skip a
 * stat they can't resolve. The caps work on named members instead. `GetUpgradableModifier` changes
 * nothing itself: it yields the factor that a caller then hands to `Modify`.
 */
#include "data/stats/EntityValueData.h"

#include "data/GameSources.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdint>

namespace halvorn {
namespace {

using Block = EntityValueData;
using Kind = EntityValueDataType;

// A player's resistances stop at 0.95, those of other robots at 1. `ApplyConstraints` picks
// between the two by `isPlayer`.
constexpr float PlayerResistanceCap = 0.95f;
constexpr float ResistanceCap = 1.0f;
/// For what would break the game if it were certain: dodging and skipping cooldowns.
constexpr float EvasionCap = 0.8f;
// Also the limit for some stats that are not chances, such as `ReloadSpeedModifier`.
constexpr float ChanceCap = 1.0f;
// Factors on a single change, not on the whole stat: with an upgrade a helpful 0.1 counts as 0.2,
// and a harmful 0.1 as 0.05.
constexpr float UpgradedBonus = 2.0f;
constexpr float UpgradedDrawback = 0.5f;

// The type of the member pointer selects the overload, so a row can't be filed under the wrong
// kind. The pointer that isn't named keeps its null default, and code tells the two kinds apart by
// that null.
constexpr StatMember MemberOf(Kind stat, std::string_view name, ModBaseValue Block::*member) {
    return {.Stat = stat, .Name = name, .ModBase = member};
}

constexpr StatMember MemberOf(Kind stat, std::string_view name, FloatValue Block::*member) {
    return {.Stat = stat, .Name = name, .Float = member};
}

// The rows follow the declaration order of the block, which `Members` passes on to its callers. A
// row too many doesn't compile, but a missing one does: the array then ends in a blank row with
// two null pointers, filed under stat number 0. A new stat therefore needs its enum value, its
// member and its row together.
constexpr std::array<StatMember, EntityValueDataTypeCount> AllMembers{
    MemberOf(Kind::Attack_DamagePhysical, "DamagePhysical", &Block::DamagePhysical),
    MemberOf(Kind::Attack_DamageEnergy, "DamageEnergy", &Block::DamageEnergy),
    MemberOf(Kind::Attack_DamageFrost, "DamageFrost", &Block::DamageFrost),
    MemberOf(Kind::Attack_DamageChemical, "DamageChemical", &Block::DamageChemical),
    MemberOf(Kind::Attack_DamagePhysicalPerMissingHealth, "DamagePhysicalPerMissingHealth",
             &Block::DamagePhysicalPerMissingHealth),
    MemberOf(Kind::Attack_DamageEnergyPerMissingShield, "DamageEnergyPerMissingShield",
             &Block::DamageEnergyPerMissingShield),
    MemberOf(Kind::Attack_WeakPointDamage, "WeakPointDamage", &Block::WeakPointDamage),
    MemberOf(Kind::Attack_CriticalChance, "CriticalChance", &Block::CriticalChance),
    MemberOf(Kind::Attack_CriticalDamage, "CriticalDamage", &Block::CriticalDamage),
    MemberOf(Kind::Attack_RoundsPerMinute, "RoundsPerMinute", &Block::RoundsPerMinute),
    MemberOf(Kind::Attack_Accuracy, "Accuracy", &Block::Accuracy),
    MemberOf(Kind::Attack_PenetrationChance, "PenetrationChance", &Block::PenetrationChance),
    MemberOf(Kind::Attack_ExplosionRange, "ExplosionRange", &Block::ExplosionRange),
    MemberOf(Kind::Attack_Knockback, "Knockback", &Block::Knockback),
    MemberOf(Kind::Attack_Freeze, "Freeze", &Block::Freeze),
    MemberOf(Kind::Attack_Poison, "Poison", &Block::Poison),
    MemberOf(Kind::Attack_ProjectilesPerShot, "ProjectilesPerShot", &Block::ProjectilesPerShot),
    MemberOf(Kind::Attack_MaxAmmunition, "MaxAmmunition", &Block::MaxAmmunition),
    MemberOf(Kind::Attack_ReloadSpeedModifier, "ReloadSpeedModifier", &Block::ReloadSpeedModifier),
    MemberOf(Kind::General_MaxHealth, "MaxHealth", &Block::MaxHealth),
    MemberOf(Kind::General_MaxShield, "MaxShield", &Block::MaxShield),
    MemberOf(Kind::General_MovementSpeedModifier, "MovementSpeedModifier", &Block::MovementSpeedModifier),
    MemberOf(Kind::General_AimMovementSpeedModifier, "AimMovementSpeedModifier", &Block::AimMovementSpeedModifier),
    MemberOf(Kind::General_ShieldRegeneration, "ShieldRegeneration", &Block::ShieldRegeneration),
    MemberOf(Kind::General_ShieldRegenerationDelay, "ShieldRegenerationDelay", &Block::ShieldRegenerationDelay),
    MemberOf(Kind::General_HealingRegeneration, "HealingRegeneration", &Block::HealingRegeneration),
    MemberOf(Kind::General_PickupRange, "PickupRange", &Block::PickupRange),
    MemberOf(Kind::General_DodgeChance, "DodgeChance", &Block::DodgeChance),
    MemberOf(Kind::General_LifeSteal, "LifeSteal", &Block::LifeSteal),
    MemberOf(Kind::General_ShieldSteal, "ShieldSteal", &Block::ShieldSteal),
    MemberOf(Kind::Resistance_FreezeDuration, "FreezeDuration", &Block::FreezeDuration),
    MemberOf(Kind::Resistance_PoisonLength, "PoisonLength", &Block::PoisonLength),
    MemberOf(Kind::Detection_ViewRange, "ViewDetectionRange", &Block::ViewDetectionRange),
    MemberOf(Kind::Detection_ProximityRange, "ProximityDetectionRange", &Block::ProximityDetectionRange),
    MemberOf(Kind::Resistance_PhysicalResistance, "PhysicalResistance", &Block::PhysicalResistance),
    MemberOf(Kind::Resistance_EnergyResistance, "EnergyResistance", &Block::EnergyResistance),
    MemberOf(Kind::Resistance_FrostResistance, "FrostResistance", &Block::FrostResistance),
    MemberOf(Kind::Resistance_ChemicalResistance, "ChemicalResistance", &Block::ChemicalResistance),
    MemberOf(Kind::Action_Ability_Power, "ActionAbilityPower", &Block::ActionAbilityPower),
    MemberOf(Kind::Action_Ability_Duration, "ActionAbilityDuration", &Block::ActionAbilityDuration),
    MemberOf(Kind::Action_Ability_Cooldown, "ActionAbilityCooldown", &Block::ActionAbilityCooldown),
    MemberOf(Kind::Action_Item_Power, "ActionItemPower", &Block::ActionItemPower),
    MemberOf(Kind::Action_Item_Duration, "ActionItemDuration", &Block::ActionItemDuration),
    MemberOf(Kind::Action_Item_Cooldown, "ActionItemCooldown", &Block::ActionItemCooldown),
    MemberOf(Kind::Action_Buff_Power, "ActionBuffPower", &Block::ActionBuffPower),
    MemberOf(Kind::Action_Debuff_Power, "ActionDebuffPower", &Block::ActionDebuffPower),
    MemberOf(Kind::Action_Buff_Duration, "ActionBuffDuration", &Block::ActionBuffDuration),
    MemberOf(Kind::Action_Debuff_Duration, "ActionDebuffDuration", &Block::ActionDebuffDuration),
    MemberOf(Kind::Action_MaximumCharges, "ActionMaxCharges", &Block::ActionMaxCharges),
    MemberOf(Kind::Action_MaximumStacks, "ActionMaxStacks", &Block::ActionMaxStacks),
    MemberOf(Kind::Action_DoubleOcurranceChance, "ActionDoubleOcurranceChance", &Block::ActionDoubleOcurranceChance),
    MemberOf(Kind::Action_TripleOcurranceChance, "ActionTripleOcurranceChance", &Block::ActionTripleOcurranceChance),
    MemberOf(Kind::Action_NoCooldownChance, "ActionNoCooldownChance", &Block::ActionNoCooldownChance),
    MemberOf(Kind::Action_HealingGain, "ActionHealingGain", &Block::ActionHealingGain),
    MemberOf(Kind::Action_HealingGiven, "ActionHealingGiven", &Block::ActionHealingGiven),
    MemberOf(Kind::Action_ExperienceGain, "ExperienceGain", &Block::ExperienceGain),
    MemberOf(Kind::Action_ExperienceGiven, "ExperienceGiven", &Block::ExperienceGiven),
    MemberOf(Kind::Loot_ScrapGain, "ScrapGain", &Block::ScrapGain),
    MemberOf(Kind::Loot_ScrapGiven, "ScrapGiven", &Block::ScrapGiven),
    MemberOf(Kind::Extra_SummonsSpawnAmount, "SummonsSpawnAmount", &Block::SummonsSpawnAmount),
    MemberOf(Kind::Extra_SummonsResistance, "SummonsResistance", &Block::SummonsResistance),
    MemberOf(Kind::Extra_SummonsHealth, "SummonsHealth", &Block::SummonsHealth),
    MemberOf(Kind::Extra_SummonsDuration, "SummonsDuration", &Block::SummonsDuration),
    MemberOf(Kind::Extra_SummonsAttackModifier, "SummonsAttackModifier", &Block::SummonsAttackModifier),
    MemberOf(Kind::Extra_DroneExtraAmount, "DroneExtraAmount", &Block::DroneExtraAmount),
    MemberOf(Kind::Extra_DroneRoundsPerMinute, "DroneRoundsPerMinute", &Block::DroneRoundsPerMinute),
    MemberOf(Kind::Loot_ScrapFindRate, "ScrapFindRate", &Block::ScrapFindRate),
    MemberOf(Kind::Loot_PickupFindRate, "PickupFindRate", &Block::PickupFindRate),
    MemberOf(Kind::Loot_PickupHealth, "PickupHealth", &Block::PickupHealth),
    MemberOf(Kind::Loot_PickupAmmo, "PickupAmmo", &Block::PickupAmmo),
    MemberOf(Kind::Loot_PickupCooldown, "PickupCooldown", &Block::PickupCooldown),
    MemberOf(Kind::Loot_Luck, "Luck", &Block::Luck),
};

// The indexes are signed bytes, so that -1 can mark a gap. That leaves room for rows 0 to 127; a
// longer table needs a wider type.
constexpr std::int8_t NoMember = -1;

/// The place in `AllMembers` of each stat value. Conditions look stats up for every action of every frame.
constexpr auto MemberIndexes = [] {
    // The size rests on `Loot_Luck` having the highest number of all stats in the table. A row
    // with a higher number would be written past the end, which stops the compile because this
    // runs as a constant expression.
    std::array<std::int8_t, static_cast<std::size_t>(Kind::Loot_Luck) + 1> indexes{};
    // Zero is a valid row, so numbers without a stat must be marked before the rows are entered;
    // otherwise they would all resolve to the first member.
    indexes.fill(NoMember);
    for (std::size_t i = 0; i < AllMembers.size(); ++i)
        indexes[static_cast<std::size_t>(AllMembers[i].Stat)] = static_cast<std::int8_t>(i);
    return indexes;
}();

// The enum name is asked for only when the stat has a member; other values are logged as plain
// numbers, which still tells which value was passed.
std::string NameOrNumber(Kind stat) {
    return Block::FindMember(stat) ? std::string(EnumName(stat)) : std::to_string(static_cast<int>(stat));
}

// Puts a yes-or-no question to whichever kind of value holds the stat. Both branches are compiled
// for each question, so it has to accept a `ModBaseValue` as well as a `FloatValue`, hence the
// generic lambdas below. An unknown stat answers false, which a caller can't tell from a plain no
// except by the log.
template <typename Question>
bool Ask(const Block& block, Kind stat, Question question) {
    const StatMember* member = Block::FindMember(stat);
    if (!member) {
        Log::Error("{0} is not supported!", NameOrNumber(stat));
        return false;
    }
    return member->ModBase ? question(block.*member->ModBase) : question(block.*member->Float);
}

/// The number whose sign tells whether the modifier raises or lowers its stat.
float SignedAmount(const ValueModifier& modifier) {
    if (modifier.ValueType() == ValueType::Float)
        return modifier.FloatValue().Value();
    const ModBaseValue& change = modifier.ModBaseValue();
    // A change normally fills one of its two parts, and that part decides: {5, 0} gives 5 and {0,
    // -0.2} gives -0.2. With both at zero the result is zero.
    if (change.Modifier() == 0.0f)
        return change.Base();
    if (change.Base() == 0.0f)
        return change.Modifier();
    Log::Warning("This might be wrong, but practically should not be called");
    return change.Value() - 1.0f;
}

} // namespace

std::span<const StatMember> EntityValueData::Members() {
    return AllMembers;
}

// The pointer leads into a constant table, so it stays valid for the whole run and may be kept.
const StatMember* EntityValueData::FindMember(EntityValueDataType stat) {
    const auto value = static_cast<std::size_t>(stat);
    // The cast to an unsigned type turns a negative number into a huge one, so the single upper
    // bound rejects both ends. It has to come first, as the second test already reads the array at
    // that place.
    if (value >= MemberIndexes.size() || MemberIndexes[value] == NoMember)
        return nullptr;
    return &AllMembers[static_cast<std::size_t>(MemberIndexes[value])];
}

// Hands the change to the overload for its kind, which finds the member and applies it. The block
// is returned even when the change was skipped, so calls can be chained but success can't be read
// from the result.
EntityValueData& EntityValueData::Modify(const ValueModifier& modifier, int frameCount, float time,
                                         float upgradeModifier) {
    switch (modifier.ValueType()) {
    case ValueType::Float:
        Modify(modifier.EntityTargetType(), modifier.FloatValue(), frameCount, time, upgradeModifier);
        break;
    case ValueType::ModBase:
        Modify(modifier.EntityTargetType(), modifier.ModBaseValue(), frameCount, time, upgradeModifier);
        break;
    default:
        // Both named kinds are handled above, so this one has only its number.
        Log::Error("{} is not supported!", static_cast<int>(modifier.ValueType()));
        break;
    }
    return *this;
}

// The kind of the change must match the kind of the member. A `ModBaseValue` meant for
// `CriticalChance`, which is a `FloatValue`, is logged and leaves the block as it was; no
// conversion is tried.
void EntityValueData::Modify(EntityValueDataType stat, const ModBaseValue& value, int frameCount, float time,
                             float upgradeModifier) {
    const StatMember* member = FindMember(stat);
    if (member && member->ModBase)
        (this->*member->ModBase).Change(value, frameCount, time, upgradeModifier);
    else
        Log::Error("{} is not a mod base type or is not supported!", NameOrNumber(stat));
}

// The mirror of the overload above: a `FloatValue` for `MaxHealth` is refused. Only the bare
// number is passed on, so any history that the incoming value carries stays behind.
void EntityValueData::Modify(EntityValueDataType stat, const FloatValue& value, int frameCount, float time,
                             float upgradeModifier) {
    const StatMember* member = FindMember(stat);
    if (member && member->Float)
        (this->*member->Float).Change(value.Value(), frameCount, time, upgradeModifier);
    else
        Log::Error("{} is not a float type or is not supported!", NameOrNumber(stat));
}

// The answer comes from the history kept inside the value, so it depends on the frame that was
// given to `Modify`. This and the next two methods differ only in the question they ask.
bool EntityValueData::HasChanged(EntityValueDataType stat, int frameCount) const {
    return Ask(*this, stat, [=](const auto& value) { return value.HasValueChanged(frameCount); });
}

bool EntityValueData::HasIncreased(EntityValueDataType stat, int frameCount) const {
    return Ask(*this, stat, [=](const auto& value) { return value.HasValueIncreased(frameCount); });
}

bool EntityValueData::HasDecreased(EntityValueDataType stat, int frameCount) const {
    return Ask(*this, stat, [=](const auto& value) { return value.HasValueDecreased(frameCount); });
}

// Changes the block in place, and only at the moment of the call: `Modify` doesn't apply these
// limits again, so later changes can exceed them. Whoever builds a block decides by the place of
// this call what is limited.
void EntityValueData::ApplyConstraints(EntityValueData& result, bool isPlayer) {
    // `SummonsResistance` follows its owner's limit, so a player's summons are held to 0.95 as
    // well.
    for (ModBaseValue* resistance : {&result.ChemicalResistance, &result.EnergyResistance, &result.FrostResistance,
                                     &result.PhysicalResistance, &result.SummonsResistance})
        CapModifier(*resistance, isPlayer ? PlayerResistanceCap : ResistanceCap);

    // The helper follows the kind of the member: `CapValue` for a `FloatValue`, `CapModifier` for
    // a `ModBaseValue` such as `ActionAbilityCooldown`.
    CapValue(result.DodgeChance, EvasionCap);
    CapModifier(result.ActionAbilityCooldown, EvasionCap);
    CapValue(result.ActionNoCooldownChance, EvasionCap);

    // `CriticalChance` is absent here on purpose of no other cap in this function; bosses get a
    // limit for it in their own recipe.
    for (FloatValue* chance :
         {&result.PenetrationChance, &result.ActionDoubleOcurranceChance, &result.ActionTripleOcurranceChance,
          &result.Luck, &result.PoisonLength, &result.FreezeDuration, &result.ReloadSpeedModifier})
        CapValue(*chance, ChanceCap);
}

// Judges whether a change helps by its sign, turned round for stats where lower is better. A
// change of -0.2 to such a stat becomes a benefit of 0.2 and earns the factor 2, while the same
// change to another stat earns 0.5. Without a current catalogue, higher counts as better for every
// stat. A change of zero falls on the side of the bonus, which makes no difference to the product.
float EntityValueData::GetUpgradableModifier(const ValueModifier& modifier) {
    const CatalogueSource* catalogue = CatalogueSource::Current();
    const bool isLowerBetter = catalogue && catalogue->IsLowerBetter(modifier.EntityTargetType());
    const float amount = SignedAmount(modifier);
    const float benefit = isLowerBetter ? -amount : amount;
    return benefit < 0.0f ? UpgradedDrawback : UpgradedBonus;
}

} // namespace halvorn
