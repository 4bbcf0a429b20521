/*
 * Reads an action with its conditions and results for charging, triggering, ticking and
 * untriggering, then derives summary values from them. Describe fills the lists and creates inline
 * parts, which the action owns. Finish works out summoning, cooldown and duration from those
 * lists, and Verify compares weapon results across the actions in the catalogue.
 * ActionConfigurationData copies the outcome into a small plain struct, so it should be made after
 * Finish.
 */
#include "data/actions/ActionConfiguration.h"

#include "data/FieldForms.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/graphics/Sprite.h"

#include <algorithm>

namespace halvorn {
namespace {

// Unused slots of a condition list are null, so each pointer is tested before its type.
bool Holds(const ActionConditions& conditions, ActionConditionType type) {
    return std::ranges::any_of(conditions,
                               [=](const auto* condition) { return condition && condition->Type() == type; });
}

/// One flag, or a list of them.
void ReadUsage(JsonValue& json, ActionUsageType& usage) {
    if (!json.IsList())
        return Transfer(json, usage);
    std::vector<ActionUsageType> flags;
    Transfer(json, flags);
    // Clears the member's default, Attack, which would otherwise be combined with whatever the
    // list names. An empty list leaves no flag set.
    usage = {};
    for (const ActionUsageType flag : flags)
        usage = usage | flag;
}

/// A condition that needs no value may be written as just its type.
std::optional<ActionConditionType> ReadBareType(JsonValue& json) {
    std::string text;
    if (json.IsText())
        Transfer(json, text);
    // Text that names no condition type gives nothing, and DescribeConditions then treats it as a
    // reference to an asset.
    return ParseEnum<ActionConditionType>(text);
}

} // namespace

bool ActionConfiguration::IsActiveInputAction() const {
    return Holds(_triggerConditions, ActionConditionType::Input);
}

// The pointers lead into the action's own result vectors, so they hold only while the action lives
// and those vectors do not grow.
std::vector<const ActionResultConfigurationDelayWrapper*> ActionConfiguration::AllResults() const {
    std::vector<const ActionResultConfigurationDelayWrapper*> all;
    for (const ActionResults* results : {&_triggerResults, &_tickResults, &_untriggerResults})
        for (const auto& wrapper : *results)
            all.push_back(&wrapper);
    return all;
}

void ActionConfiguration::Describe(Fields& fields) {
    FIELD(_origin);
    FIELD(_type);
    FIELD(_priority);
    FIELD(_costs);
    DescribePresentation(fields);

    DescribeWith(fields, "actionUsageType", [&](JsonValue& json) { ReadUsage(json, _actionUsageType); });
    FIELD(_minimumTargetDistance);
    FIELD(_requireFreeSight);
    FIELD(_minimumLevel);

    FIELD(_maxCharges).Min(0);
    FIELD(_startCharges).Min(0);
    FIELD(_destroyOnZeroCharges);
    FIELD(_chargeAmount);
    FIELD(_maxStacks).Min(0);

    DescribeConditions(fields, "chargeConditions", _chargeConditions);
    DescribeConditions(fields, "triggerConditions", _triggerConditions);
    DescribeResults(fields, "triggerResults", _triggerResults);
    DescribeConditions(fields, "tickConditions", _tickConditions);
    DescribeResults(fields, "tickResults", _tickResults);
    DescribeConditions(fields, "untriggerConditions", _untriggerConditions);
    DescribeResults(fields, "untriggerResults", _untriggerResults);
}

void ActionConfiguration::DescribePresentation(Fields& fields) {
    DescribeText(fields, "name", *this, _name);
    DescribeText(fields, "description", *this, _description);
    FIELD(_icon);
    FIELD(_showActionDuration);
    FIELD(_showAlwaysActive);
    FIELD(_isAimable);
    FIELD(_showAimMarkerGround);
}

void ActionConfiguration::DescribeConditions(Fields& fields, std::string_view key, ActionConditions& conditions) {
    const auto read = [&](JsonValue& json, size_t slot) {
        // A text is tried as a condition type first, so a type's name wins over an asset of the
        // same name. Anything else is read as an asset name or an inline object.
        const auto bareType = ReadBareType(json);
        if (!bareType)
            return _inlineAssets.Read(json, conditions[slot]);
        // Only the type is set here, so the value keeps its default of 1 and there is no upgraded
        // condition.
        conditions[slot] = &_inlineAssets.Add<ActionConditionConfiguration>(json.Path());
        conditions[slot]->SetType(*bareType);
    };
    // The array's size is the limit, which keeps every slot within it. Excess entries are reported
    // and not read, and slots without an entry stay null.
    DescribeEach(fields, key, read, conditions.size());
}

void ActionConfiguration::DescribeResults(Fields& fields, std::string_view key, ActionResults& results) {
    DescribeEach(fields, key, [&](JsonValue& json, size_t) {
        Fields entry(json);
        // One set of fields serves both the wrapper and an inline result, since their keys share
        // the same object.
        auto& wrapper = results.emplace_back();
        wrapper.Describe(entry);
        // Unless the entry names a shared result, the result's fields stand beside the wrapper's.
        if (!entry("config", wrapper.Config).IsGiven()) {
            wrapper.Config = &_inlineAssets.Add<ActionResultConfiguration>(json.Path());
            wrapper.Config->Describe(entry);
        }
    });
}

// Summoning comes first because DeriveDuration uses the longest summon lifetime. A Summon_LifeTime
// condition without a summoning result would yield a duration of 0, so that combination is
// reported.
void ActionConfiguration::Finish(AssetProblems& problems) {
    DeriveSummoning();
    DeriveCooldown();
    DeriveDuration();
    problems.Require(_isSummon || !Holds(_untriggerConditions, ActionConditionType::Summon_LifeTime),
                     "untriggerConditions",
                     "Summon_LifeTime needs Spawn_RandomSummonHorde or Spawn_ReviveAsEnemy among the trigger results");
}

void ActionConfiguration::Verify(AssetProblems& problems) {
    // A result keeps one weapon index, and the upgrade factor is registered with the weapon.
    const auto actions = AssetCatalog::Instance()->All<ActionConfiguration>();
    // Results are compared by address, so a conflict means that the same result object is used
    // with two upgrade factors, such as 1.5 in one entry and 2 in another. Results without a
    // weapon are skipped. The search covers this action too, as one action can use a shared result
    // twice.
    for (const auto* own : AllResults()) {
        if (!own->Config || !own->Config->Weapon())
            continue;
        for (const ActionConfiguration* action : actions)
            for (const auto* other : action->AllResults())
                if (other->Config == own->Config && other->Upgrade != own->Upgrade)
                    problems.Add("upgrade", fmt::format("'{}' has a weapon and another upgrade in '{}'",
                                                        own->Config->AssetName(), action->AssetName()));
    }
}

void ActionConfiguration::DeriveSummoning() {
    for (const auto& wrapper : _triggerResults) {
        const ActionResultConfiguration* result = wrapper.Config;
        if (result && (result->Type() == ActionResultType::Spawn_RandomSummonHorde ||
                       result->Type() == ActionResultType::Spawn_ReviveAsEnemy)) {
            _isSummon = true;
            // Several summoning results keep the longest lifetime: 5 and 8 seconds give 8.
            _maxSummonLifeTime = std::max(_maxSummonLifeTime, result->MaximumAge());
        }
    }
}

void ActionConfiguration::DeriveCooldown() {
    for (const auto* condition : _triggerConditions) {
        if (condition && (condition->Type() == ActionConditionType::Action_Cooldown_BiggerThan ||
                          condition->Type() == ActionConditionType::Action_Cooldown_BiggerEqualThan)) {
            // Without an upgraded condition both cooldowns are equal; a condition of 6 with an
            // upgrade of 4 gives 6 and 4. If several conditions match, the last one decides, and
            // if none does the cooldown stays −1.
            _cooldown = condition->Value();
            _cooldownUpgraded = condition->UpgradedCondition() ? condition->UpgradedCondition()->Value() : _cooldown;
        }
    }
}

// The last matching condition decides, whether it is a summon's lifetime or a fixed time. With
// neither, the duration stays −1, which differs from a duration of 0.
void ActionConfiguration::DeriveDuration() {
    for (const auto* condition : _untriggerConditions) {
        if (!condition)
            continue;
        if (condition->Type() == ActionConditionType::Summon_LifeTime)
            _duration = _maxSummonLifeTime;
        else if (condition->Type() == ActionConditionType::Action_Time_SinceActionTriggered_MoreThan)
            _duration = condition->Value();
    }
}

// Passes on the result of every entry in the three phases, so a shared result can be visited more
// than once and an entry's result may be null. Conditions are not visited.
void ActionConfiguration::VisitParts(PartVisitor& visit) {
    for (const auto* wrapper : AllResults())
        visit(wrapper->Config);
}

// Copies values rather than keeping a reference, so later changes to the configuration do not
// reach it. Before Finish, the cooldown and duration copied here would still be −1.
ActionConfigurationData::ActionConfigurationData(const ActionConfiguration& configuration)
    : Origin(configuration.Origin()), Type(configuration.Type()), MaxCharges(configuration.MaxCharges()),
      ChargeAmount(configuration.ChargeAmount()), MaxStacks(configuration.MaxStacks()),
      IsSummon(configuration.IsSummon()), Cooldown(configuration.Cooldown()),
      CooldownUpgraded(configuration.CooldownUpgraded()), Duration(configuration.Duration()) {}

} // namespace halvorn
