/*
 * Checks the authored actions, and whatever carries them, against rules that the action system
 * relies on, and collects each breach as a problem under the asset's name. VerifyCatalog drives
 * it: it first derives from the whole catalog which actions are temporary and how low permanent
 * priorities go, then checks each action, and finally the modules, items and entities that hold
 * them. An action is checked in its conditions, its single results, and the pairing of lasting
 * results with those that undo them. Nothing is changed in the assets.
 */
#include "actions/ActionRules.h"

#include "actions/ActionData.h"
#include "actions/results/ResultKinds.h"
#include "actions/slots/ActionRegistry.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/collectables/ItemConfiguration.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <set>

namespace halvorn::ActionRules {
namespace {

using Condition = ActionConditionType;
using Result = ActionResultType;
using Target = ActionResultTargetType;
using Entry = ActionResultConfigurationDelayWrapper;
using Actions = std::vector<ActionConfiguration*>;

bool HasAny(const ActionConditions& conditions, std::initializer_list<Condition> types) {
    return std::ranges::any_of(conditions, [&](const ActionConditionConfiguration* condition) {
        // An empty place in the list is passed over, so it never counts as a match.
        return condition && std::ranges::count(types, condition->Type()) > 0;
    });
}

bool Is(const Entry& entry, Result type) {
    // An entry without a configuration is of no type, which lets callers test entries without
    // checking for null.
    return entry.Config && entry.Config->Type() == type;
}

bool UsesRange(Target type) {
    // The last comparison relies on the order of the enum: every target from Enemies_Front_15 on
    // counts as ranged. A new target that needs no range must be declared before it.
    return type == Target::Allies_InRangeOfDifferentType || type == Target::Allies_InRange ||
           type == Target::Enemies_InRange || type >= Target::Enemies_Front_15;
}

bool IsButtonAction(const ActionConfiguration* action) {
    return action && action->IsActiveInputAction();
}

void VerifyConditions(const ActionConfiguration& action, AssetProblems& problems) {
    const std::string& name = action.AssetName();
    if (action.IsActiveInputAction()) {
        // A cooldown of 0 is accepted; only a negative value counts as missing.
        problems.Require(action.Cooldown() >= 0, name, "an ability needs a cooldown among its trigger conditions");
        problems.Require(action.Duration() >= 0, name,
                         "an ability ends on Action_Time_SinceActionTriggered_MoreThan or Summon_LifeTime");
    }
    const bool isPaced = HasAny(action.TickConditions(),
                                {Condition::Action_NotTicked, Condition::Action_Time_SinceActionTicked_MoreThan});
    // An action without tick results passes, whatever its tick conditions are.
    problems.Require(isPaced || action.TickResults().empty(), name,
                     "tick results need Action_NotTicked or Action_Time_SinceActionTicked_MoreThan");
    problems.Require(!HasAny(action.TriggerConditions(), {Condition::Activate}), name,
                     "use Always: an entity's first frame is over before Activate is tested");
}

// The entry must have a configuration, which VerifyAction makes sure of before the call.
void VerifyEntry(const Entry& entry, AssetProblems& problems) {
    const ActionResultConfiguration& result = *entry.Config;
    const std::string& name = result.AssetName();
    const Result type = result.Type();
    problems.Require(entry.Range > 0 || !UsesRange(entry.TargetType), name, "this target type needs a range");

    if (ResultKinds::ChangesVitals(type) || ResultKinds::DealsDamage(type) || type == Result::Modify_HealthAbsorb)
        problems.Require(result.LocalOriginType() != ActionLocalOriginType::Weapon &&
                             result.LocalOriginType() != ActionLocalOriginType::Drones,
                         name, "needs an origin for its number, such as CenterHitsphere");
    if (ResultKinds::IsUndo(type))
        problems.Require(ResultKinds::CanBeUndone(result.UndoTargetType()), name, "this type cannot be undone");
    // Each projectile is checked, and an empty place among them is reported too. A gravity of −10
    // with a speed of 5 passes; a gravity of 0 fails at any speed.
    if (type == Result::Particle_Throw && result.Weapon())
        for (const ParticleConfiguration* projectile : result.Weapon()->ProjetileParticleConfigurations())
            problems.Require(projectile && projectile->Gravity() < 0 && projectile->AverageStartSpeed() > 0, name,
                             "a thrown projectile needs gravity and speed");
}

/// An attached particle is found again by its place in the list, so its undo must have the same place.
bool HasUndo(const ActionConfiguration& action, const Entry& lasting, size_t place, Result undoType) {
    const auto undoes = [&](const Entry& undo) {
        // The undo must have the same target and upgrade, so that it applies in the cases in which
        // the lasting result did. A chance below 1 is no match: when the roll failed, the effect
        // would stay.
        return Is(undo, undoType) && undo.Config->UndoTargetType() == lasting.Config->Type() &&
               undo.TargetType == lasting.TargetType && undo.Upgrade == lasting.Upgrade && undo.Chance == 1;
    };
    const ActionResults& ends = action.UntriggerResults();
    // A particle third in its list, at place 2, needs at least three untrigger results, with its
    // undo as the third. The size is tested first, so a shorter list fails without being read past
    // its end.
    if (Is(lasting, Result::Particle_SingleParented))
        return place < ends.size() && undoes(ends[place]);
    return std::ranges::any_of(ends, undoes);
}

void VerifyEnds(const ActionConfiguration& action, const ActionResults& results, Result undoType,
                AssetProblems& problems) {
    // The alpha has no undo type of its own here: what ends it is another PlayerOrBoss_SetAlpha,
    // with exactly 1, anywhere among the untrigger results.
    const bool endsOpaque = std::ranges::any_of(action.UntriggerResults(), [](const Entry& entry) {
        return Is(entry, Result::PlayerOrBoss_SetAlpha) && entry.Config->Value() == 1;
    });
    for (size_t place = 0; place < results.size(); ++place) {
        const Entry& entry = results[place];
        // The undo type differs between calls, so a lasting tick result is not satisfied by an
        // undo meant for trigger results.
        if (entry.Config && ResultKinds::IsLasting(*entry.Config) && !HasUndo(action, entry, place, undoType))
            problems.Add(entry.Config->AssetName(),
                         fmt::format("lasts, so it needs an untrigger result {} with the same targetType and upgrade, "
                                     "and for a particle at the same place in its list",
                                     EnumName(undoType)));
        if (Is(entry, Result::PlayerOrBoss_SetAlpha))
            problems.Require(endsOpaque, entry.Config->AssetName(), "an untrigger result must set the alpha to 1");
    }
}

void VerifyModule(const CharacterModuleConfiguration& module, AssetProblems& problems) {
    const Actions& actions = module.Actions();
    // This is the first place that may not have a button. For a drone the loop starts at 0 and
    // checks each action; for other modules it starts at 1 and leaves the first action free.
    const size_t mayHaveButton = module.CharacterModuleType() == CharacterModuleType::Drone ? 0 : 1;
    for (size_t place = mayHaveButton; place < actions.size(); ++place)
        problems.Require(!IsButtonAction(actions[place]), module.AssetName(),
                         "only the first action of a module, and none of a drone, may trigger on Input");
}

void VerifyEntity(const EntityConfiguration& entity, AssetProblems& problems) {
    const Actions& actions = entity.Actions();
    const std::string& name = entity.AssetName();
    problems.Require(actions.size() <= ActionsPerEntity, name, "has more actions than an entity has slots");
    problems.Require(std::ranges::none_of(actions, IsButtonAction), name, "an entity has no buttons");
    // The hit spheres are looked at only when the entity has actions; one without actions needs
    // none.
    problems.Require(actions.empty() || (entity.HitSpheres()[0].IsActive && entity.HitSpheres()[1].IsActive), name,
                     "an entity with actions needs its first two hit spheres");
    for (const ActionConfiguration* action : actions)
        for (const Entry* entry : action->AllResults())
            problems.Require(!entry->Config || !ResultKinds::DealsDamage(entry->Config->Type()) ||
                                 entry->TargetType != Target::Enemies_All,
                             name, "Enemies_All from an entity hits the horde; hurt players with a weapon");
}

int LowestPermanentPriority(const AssetCatalog& catalog) {
    // Stays IntMax when there is no permanent action, so nearly every priority then passes in
    // VerifyTemporary.
    int lowest = IntMax;
    const auto include = [&lowest](const Actions& actions) {
        for (const ActionConfiguration* action : actions)
            if (action && !action->IsActiveInputAction())
                lowest = std::min(lowest, action->Priority());
    };
    for (const auto* piece : catalog.All<AbstractCollectableConfiguration>())
        include(piece->Actions());
    for (const auto* entity : catalog.All<EntityConfiguration>())
        include(entity->Actions());
    return lowest;
}

std::set<const ActionConfiguration*> TemporaryActions(const AssetCatalog& catalog) {
    std::set<const ActionConfiguration*> temporary;
    for (const auto* weapon : catalog.All<WeaponConfiguration>())
        temporary.insert(weapon->ImpactActions().begin(), weapon->ImpactActions().end());
    // Looking through the results of all actions also finds those that are spawned by spawned
    // actions, without following the chain. A null in the set does no harm, as only existing
    // actions are looked up in it.
    for (const auto* action : catalog.All<ActionConfiguration>())
        for (const Entry* entry : action->AllResults())
            if (Is(*entry, Result::Action_Spawn))
                temporary.insert(entry->Config->Action());
    return temporary;
}

} // namespace

void VerifyAction(const ActionConfiguration& action, AssetProblems& problems) {
    VerifyConditions(action, problems);
    for (const Entry* entry : action.AllResults())
        if (entry->Config)
            VerifyEntry(*entry, problems);
    // Trigger and tick results are checked apart, each with its own undo type, but both against
    // the same untrigger results.
    VerifyEnds(action, action.TriggerResults(), Result::Undo_TriggerResult, problems);
    VerifyEnds(action, action.TickResults(), Result::Undo_TickResult, problems);
}

void VerifyTemporary(const ActionConfiguration& action, int lowestPermanentPriority, AssetProblems& problems) {
    const std::string& name = action.AssetName();
    const auto results = action.AllResults();
    problems.Require(action.IsStackable(), name, "an action that a hit or a result gives needs maxStacks");
    problems.Require(!action.IsActiveInputAction(), name, "an action that a hit or a result gives has no button");
    // The test for an empty list must stay in front, because back() needs at least one element.
    problems.Require(!results.empty() && Is(*results.back(), Result::Action_DeleteSelf), name,
                     "an action that a hit or a result gives must end with Action_DeleteSelf");
    // Equality fails as well: when the lowest permanent priority is 10, a temporary action may
    // have 9 at most.
    problems.Require(action.Priority() < lowestPermanentPriority, name,
                     "its priority must be below that of every permanent action, or it may push one out");
}

void VerifyCatalog(AssetProblems& problems) {
    const AssetCatalog& catalog = *AssetCatalog::Instance();
    const auto actions = catalog.All<ActionConfiguration>();
    problems.Require(actions.size() <= ActionRegistry::Capacity, "actions", "there are more than a level can register");

    const auto temporary = TemporaryActions(catalog);
    // Worked out once, before the loop, because it depends on the whole catalog and not on the
    // action being checked.
    const int lowestPermanentPriority = LowestPermanentPriority(catalog);
    for (const ActionConfiguration* action : actions) {
        VerifyAction(*action, problems);
        // These rules come on top of the general ones, so a temporary action has to pass both.
        if (temporary.contains(action))
            VerifyTemporary(*action, lowestPermanentPriority, problems);
    }

    for (const auto* module : catalog.All<CharacterModuleConfiguration>())
        VerifyModule(*module, problems);
    for (const auto* item : catalog.All<ItemConfiguration>())
        problems.Require(std::ranges::none_of(item->Actions(), IsButtonAction), item->AssetName(),
                         "an item has no button");
    for (const auto* entity : catalog.All<EntityConfiguration>())
        VerifyEntity(*entity, problems);
}

} // namespace halvorn::ActionRules
