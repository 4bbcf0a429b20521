/*
 * Checks when action conditions hold, how the action jobs step a slot from trigger to untrigger,
 * and what the action buttons show. Most tests build an Arena, change a few fields of its first
 * player or add enemies, run a job or a condition check, and read the outcome from the slot or
 * from the Findings lists. A step that has results to apply shows up in a list; one without is
 * finished inside the job. Each Arena starts from the same clock and the same random numbers, so
 * the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "actions/SharedActionJobLogic.h"
#include "actions/jobs/ActionJobs.h"
#include "actions/jobs/ConditionCheck.h"
#include "actions/slots/ActionSlots.h"
#include "actions/slots/ActionTimers.h"
#include "data/actions/ActionConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/jobs/JobSystem.h"
#include "horde/EntityBucket.h"
#include "horde/EntityInstanceData.h"

#include <functional>
#include <set>

namespace halvorn {
namespace {

using enum ActionConditionType;
using Entity = EntityInstanceData;

/// A square level with an entity slot for each bucket, four players and a boss, at second 100 and frame 1000.
struct Arena {
    // Indices below 576 are enemies, one for each bucket; 576 to 579 are the players and 580 is
    // the boss, which makes 581 entities.
    static constexpr int Side = 24;
    static constexpr int Player = Side * Side;
    static constexpr int Boss = Player + 4;

    Arena() : Entities(Boss + 1), Values(Boss + 1), Buckets(Player), Buttons(40), Actions(1) {
        Slots.Reserve(Player, 5);
        Frame.ActionConfigurations = Actions;
        Frame.Entities = Entities;
        Frame.EntityValues = Values;
        Frame.Buckets = Buckets;
        Frame.PlayerInputs = Buttons;
        // Every roll gives 0.2 unless a test changes it. That fails a Random condition of 0.1,
        // meets one of 1, and lies below the no-cooldown chance of 0.25 used further down.
        Frame.RandomFloats.fill(0.2f);
        Owner()._id = Player;
        Owner()._team = Team::Player;
        Owner()._state = EntityState::Idle;
        Owner()._position = {12.5f, 0, 12.5f};
        // The damage and healing cases count on these maxima: a share of 0.25 of the health is
        // exactly 50, and 0.5 of the shield is exactly 25.
        Stats().MaxHealth = ModBaseValue(200);
        Stats().MaxShield = ModBaseValue(50);
        Give(Player);
    }

    Entity& Owner() { return Entities[Player]; }
    EntityValueData& Stats() { return Values[Player]; }
    ActionData& Slot() { return Slots.BlockOf(Player)[0]; }

    // Makes a slot ready to trigger with the one configuration there is. Other fields keep their
    // values, so a test sets conditions and result counts on the returned slot.
    ActionData& Give(int entity, size_t place = 0) {
        ActionData& slot = Slots.BlockOf(entity)[place];
        slot.State = ActionState::WaitingForTrigger;
        slot.ConfigIndex = 0;
        return slot;
    }

    /// Its slot is its bucket's index.
    int AddEnemy(int x, int y) {
        // Column 3 of row 4 gives 3 + 24 * 4 = 99, for the entity and its bucket alike. A second
        // enemy at the same place would therefore be the same entity.
        const int index = x + Side * y;
        Entities[index]._team = Team::Enemy;
        Entities[index]._state = EntityState::Idle;
        Buckets[index]._entityInBucket[0] = index;
        return index;
    }

    // Gives the index by which a slot's condition lists refer to the new entry.
    int Condition(ActionConditionType type, float value = 0) {
        Conditions.push_back({type, value});
        // Handed over again after each entry, because the vector may have moved its storage and
        // has grown.
        Frame.ActionConditions = Conditions;
        return static_cast<int>(Conditions.size()) - 1;
    }

    // Asks about a condition that need not stand in the Conditions list, for the player's first
    // slot.
    bool Holds(ActionConditionType type, float value, bool isUntrigger = false) {
        return ConditionCheck(Frame, Player, Slot()).IsConditionMatched({type, value}, isUntrigger);
    }

    void RunPlayer() { PlayerActionsJob{&Frame}.Execute(0); }

    std::vector<Entity> Entities;
    std::vector<EntityValueData> Values;
    std::vector<EntityBucket> Buckets;
    std::vector<uint8_t> Buttons;
    std::vector<ActionConfigurationData> Actions;
    std::vector<ActionConditionData> Conditions;
    ActionSlots Slots;
    ActionFindings Findings;
    // The frame points into this very object, so an Arena has to stay where it was made; a copy
    // would still work on the slots and findings of the first.
    ActionFrame Frame{.Slots = &Slots,
                      .Findings = &Findings,
                      .MaxEntityCount = Player,
                      .Width = Side,
                      .Height = Side,
                      .Time = 100,
                      .FrameCount = 1000};
};

using Cause = std::function<void(Arena&)>;

// The record that the member belongs to picks the target: a field of ActionData goes to the
// player's slot, and one of the entity to the player. The value's type is kept out of the
// deduction, so a plain 3 converts to whatever the field holds.
template <class Record, class Field>
Cause Sets(Field Record::*field, std::type_identity_t<Field> value) {
    return [=](Arena& arena) {
        if constexpr (std::is_same_v<Record, ActionData>)
            arena.Slot().*field = value;
        else
            arena.Owner().*field = value;
    };
}

// The change carries the arena's own frame 1000 and second 100, so it counts as made in the
// current frame.
Cause ChangesSpeed(float amount) {
    return [=](Arena& arena) { arena.Stats().MovementSpeedModifier.Change(amount, 1000, 100, 1); };
}

// The offset counts buckets along x from the player's own bucket 12, so -3 is column 9. The cases
// below show a search span that includes its lower edge but not its upper one: the three-bucket
// condition finds an enemy at -3 and none at 3.
Cause EnemyAt(int offset) {
    return [=](Arena& arena) { arena.AddEnemy(12 + offset, 12); };
}

// Runs each condition twice, once just short of its cause and once with it, so that both the field
// it reads and the strictness of its comparison are pinned down.
TEST(ActionConditions, EachTypeAnswersToItsOwnCause) {
    struct Case {
        ActionConditionType Type;
        float Value;
        /// Makes it true, when the other has left it just false.
        Cause Met;
        // Left out where an untouched arena already fails the condition.
        Cause Unmet = [](Arena&) {};
    };
    // The ValueData conditions take the stat to watch as their value, so the enum is passed as a
    // float.
    constexpr auto Speed = static_cast<float>(EntityValueDataType::General_MovementSpeedModifier);
    // The cooldown is 5 and the time 100, so an end at 95 is exactly one cooldown ago. That meets
    // BiggerEqual and SmallerEqual but neither strict form; 96 is still cooling down, and 94 is
    // past it.
    const auto ended = [](float time) { return Sets(&ActionData::LastUntriggerTime, time); };
    // Against a value of 2, a start at 97 is 3 seconds ago and meets MoreThan, 99 is 1 second ago
    // and meets LessThan, and 98 meets neither.
    const auto began = [](float time) { return Sets(&ActionData::LastTriggerTime, time); };
    const auto ticked = [](float time) { return Sets(&ActionData::LastTickTime, time); };
    // Frames count back from 1000: 994 is 6 frames ago, 995 exactly 5 and 996 only 4, which
    // separates more than, equal to and less than 5.
    const auto beganIn = [](int frame) { return Sets(&ActionData::LastTriggerFrame, frame); };
    const auto tickedIn = [](int frame) { return Sets(&ActionData::LastTickFrame, frame); };
    // The entity stores shares of the maximum. With 200 health a share of 0.3 is 60, above the
    // absolute limit of 50, while 0.25 gives exactly 50 and fails.
    const auto hurt = [](float share) { return Sets(&Entity::_maximumNormalizedHealthDamageTakenThisFrame, share); };
    // With 50 shield, 0.6 is 30 and passes the limit of 25, while 0.5 is exactly 25 and does not.
    const auto dented = [](float share) { return Sets(&Entity::_maximumNormalizedShieldDamageTakenThisFrame, share); };
    const auto healed = [](float share) { return Sets(&Entity::_maximumNormalizedHealingReceivedThisFrame, share); };
    // The entity holds the slot plus one: used(6, 1000) stores 7 and meets a condition value of 6.
    // A use stamped with frame 999 is over and no longer counts.
    const auto used = [](int slot, int frame) -> Cause {
        return [=](Arena& arena) { arena.Owner()._equipmentTypeOfActiveActionUsed.Change(slot + 1, frame, 100, 1); };
    };
    const auto shield = [](ExtraShieldState state) { return Sets(&Entity::_extraShieldState, state); };

    // Where a condition compares numbers, the unmet cause mostly sits right on the limit. The
    // speed conditions are strict despite their names: a change of exactly 0.5 does not reach a
    // minimum of 0.5. Scrap changes carry a sign, so a loss of 6 meets the removed condition and
    // fails the added one. The boss case makes the player visible instead, to show that it is the
    // boss's visibility that counts.
    const std::vector<Case> cases{
        {Action_StackBiggerThan, 2, Sets(&ActionData::Stacks, 3), Sets(&ActionData::Stacks, 2)},
        {Action_ChargesBiggerThan, 2, Sets(&ActionData::Charges, 3), Sets(&ActionData::Charges, 2)},
        {Action_Cooldown_BiggerThan, 0, ended(NeverHappened), ended(95)},
        {Action_Cooldown_BiggerEqualThan, 0, ended(95), ended(96)},
        {Action_Cooldown_SmallerThan, 0, ended(96), ended(95)},
        {Action_Cooldown_SmallerEqualThan, 0, ended(95), ended(94)},
        {Action_NotTicked, 0, ticked(NeverHappened), ticked(50)},
        {Action_Time_SinceActionTriggered_MoreThan, 2, began(97), began(98)},
        {Action_Time_SinceActionTriggered_LessThan, 2, began(99), began(98)},
        {Action_Frame_SinceActionTriggered_MoreThan, 5, beganIn(994), beganIn(995)},
        {Action_Frame_SinceActionTriggered_LessThan, 5, beganIn(996), beganIn(995)},
        {Action_Frame_SinceActionTriggered_Equals, 5, beganIn(995), beganIn(994)},
        {Action_Time_SinceActionTicked_MoreThan, 2, ticked(97), ticked(98)},
        {Action_Time_SinceActionTicked_LessThan, 2, ticked(99), ticked(98)},
        {Action_Frame_SinceActionTicked_MoreThan, 5, tickedIn(994), tickedIn(995)},
        {Action_Frame_SinceActionTicked_LessThan, 5, tickedIn(996), tickedIn(995)},
        {Action_Frame_SinceActionTicked_Equals, 5, tickedIn(995), tickedIn(996)},
        {Summon_LifeTime, 10, began(89), began(90)},
        {ValueData_Changed, Speed, ChangesSpeed(-1)},
        {ValueData_Increased, Speed, ChangesSpeed(1), ChangesSpeed(-1)},
        {ValueData_Decreased, Speed, ChangesSpeed(-1), ChangesSpeed(1)},
        {ValueData_MovementSpeed_IncreasedByMin, 0.5f, ChangesSpeed(1), ChangesSpeed(0.5f)},
        {ValueData_MovementSpeed_DecreasedByMin, 0.5f, ChangesSpeed(-1), ChangesSpeed(-0.5f)},
        {GetHit_Normal, 1, Sets(&Entity::_getHitCountPerFrame, 1)},
        {GetHit_Critical, 1, Sets(&Entity::_getCriticalHitCountPerFrame, 1)},
        {GetHit_Weakpoint, 1, Sets(&Entity::_getWeakpointHitCountPerFrame, 1)},
        {GetHit_CriticalWeakpoint, 1, Sets(&Entity::_getCriticalWeakpointHitCountPerFrame, 1)},
        {HitOther_Normal, 1, Sets(&Entity::_hitOtherCountPerFrame, 1)},
        {HitOther_Critical, 1, Sets(&Entity::_criticalHitOtherCountPerFrame, 1)},
        {HitOther_Weakpoint, 1, Sets(&Entity::_weakpointHitOtherCountPerFrame, 1)},
        {HitOther_CriticalWeakpoint, 1, Sets(&Entity::_criticalWeakpointHitOtherCountPerFrame, 1)},
        {KillOther, 1, Sets(&Entity::_killsPerFrame, 1)},
        {ReceiveDamage_HealthLostAbsoluteMoreThan, 50, hurt(0.3f), hurt(0.25f)},
        {ReceiveDamage_HealthLostRelativeMoreThan, 0.25f, hurt(0.3f), hurt(0.25f)},
        {ReceiveDamage_ShieldLostAbsoluteMoreThan, 25, dented(0.6f), dented(0.5f)},
        {ReceiveDamage_ShieldLostRelativeMoreThan, 0.5f, dented(0.6f), dented(0.5f)},
        {ReceiveDamage_PhysicalMoreThan, 5, Sets(&Entity::_maximumPhysicalDamageTakenThisFrame, 6)},
        {ReceiveDamage_EnergyMoreThan, 5, Sets(&Entity::_maximumEnergyDamageTakenThisFrame, 6)},
        {ReceiveDamage_FrostMoreThan, 5, Sets(&Entity::_maximumFrostDamageTakenThisFrame, 6)},
        {ReceiveDamage_ChemicalMoreThan, 5, Sets(&Entity::_maximumChemicalDamageTakenThisFrame, 6)},
        {DealDamage_HealthMoreThan, 5, Sets(&Entity::_maximumHealthDamageDealtThisFrame, 6)},
        {DealDamage_ShieldMoreThan, 5, Sets(&Entity::_maximumShieldDamageDealtThisFrame, 6)},
        {DealDamage_PhysicalMoreThan, 5, Sets(&Entity::_maximumPhysicalDamageDealtThisFrame, 6)},
        {DealDamage_EnergyMoreThan, 5, Sets(&Entity::_maximumEnergyDamageDealtThisFrame, 6)},
        {DealDamage_FrostMoreThan, 5, Sets(&Entity::_maximumFrostDamageDealtThisFrame, 6)},
        {DealDamage_ChemicalMoreThan, 5, Sets(&Entity::_maximumChemicalDamageDealtThisFrame, 6)},
        {Heal_AbsoluteMoreThan, 50, healed(0.3f), healed(0.25f)},
        {Heal_RelativeMoreThan, 0.25f, healed(0.3f), healed(0.25f)},
        {UseActiveAction_Any, 0, used(2, 1000), used(2, 999)},
        {UseActiveAction_OfType, 6, used(6, 1000), used(2, 1000)},
        {Scrap_AddedMoreThan, 5, Sets(&Entity::_scrapChanged, 6), Sets(&Entity::_scrapChanged, -6)},
        {Scrap_RemovedMoreThan, 5, Sets(&Entity::_scrapChanged, -6), Sets(&Entity::_scrapChanged, 6)},
        {EnemiesInRange_InThreeBucketMoreThan, 0, EnemyAt(-3), EnemyAt(3)},
        {EnemiesInRange_InFiveBucketMoreThan, 0, EnemyAt(4), EnemyAt(-6)},
        {EnemiesInRange_InSevenBucketMoreThan, 0, EnemyAt(-7), EnemyAt(7)},
        {EnemiesInRange_InNineBucketMoreThan, 0, EnemyAt(8), EnemyAt(9)},
        {Ammunition_Normalized_MoreThan, 0.5f, Sets(&Entity::_normalizedAmmunition, 0.6f)},
        {Ammunition_Normalized_LessThan, 0.5f, Sets(&Entity::_normalizedAmmunition, 0.4f),
         Sets(&Entity::_normalizedAmmunition, 0.5f)},
        {Ammunition_Reload_Start, 0, Sets(&Entity::_reloadStartedThisFrame, true)},
        {Ammunition_Reload_End, 0, Sets(&Entity::_reloadEndedThisFrame, true)},
        {Movement_Started, 0, Sets(&Entity::_movementStartedThisFrame, true)},
        {Movement_Stopped, 0, Sets(&Entity::_movementStoppedThisFrame, true)},
        // It compares the moment that standing still began, not how long it has lasted; −1 is moving.
        {Movement_StandStillLongerThan, 2, Sets(&Entity::_standStillStartTime, 10),
         Sets(&Entity::_standStillStartTime, -1)},
        {Movement_StandStillLongerThan, 98, Sets(&Entity::_standStillStartTime, 99),
         Sets(&Entity::_standStillStartTime, 97)},
        {Die, 0, Sets(&Entity::_state, EntityState::Dead)},
        {Activate, 0, Sets(&Entity::_creationTime, 100), Sets(&Entity::_creationTime, 99)},
        {EntityStateChangedTo, 1, Sets(&Entity::_forceAnimationUpdate, true)},
        {BossIsVisible, 0, [](Arena& arena) { arena.Entities[Arena::Boss]._isVisible = true; },
         Sets(&Entity::_isVisible, true)},
        {Random, 0.1f, [](Arena& arena) { arena.Frame.RandomFloats[0] = 0.1f; }},
        {Input, 6, [](Arena& arena) { arena.Buttons[6] = true; }, [](Arena& arena) { arena.Buttons[14] = true; }},
        {ExtraShild_Hit, 0, shield(ExtraShieldState::Hit), shield(ExtraShieldState::Active)},
        {ExtraShild_NoneOrCharge, 0, shield(ExtraShieldState::Charging), shield(ExtraShieldState::Active)},
    };

    // Always has no unmet state, and Has_Drone is checked after the loop. The other types enter as
    // their cases run.
    std::set<ActionConditionType> covered{Always, Has_Drone};
    for (const Case& test : cases) {
        covered.insert(test.Type);
        for (const bool isMet : {false, true}) {
            // A new arena for each run, so that no cause is left over from the one before.
            Arena arena;
            arena.Actions[0].Cooldown = 5;
            (isMet ? test.Met : test.Unmet)(arena);
            EXPECT_EQ(arena.Holds(test.Type, test.Value), isMet) << EnumName(test.Type);
        }
    }
    // Fails as soon as the enum gains a type that has no case here.
    EXPECT_EQ(covered.size(), EnumValues<ActionConditionType>().size());
    EXPECT_TRUE(Arena().Holds(Has_Drone, 1));
    EXPECT_FALSE(Arena().Holds(Has_Drone, -1));
    // There are 40 buttons, so an index of 400 has to give false.
    EXPECT_FALSE(Arena().Holds(Input, 400));
}

TEST(ActionConditions, StatsStretchDurationsAndAllButUpgradedCooldowns) {
    Arena arena;
    ActionConfigurationData& action = arena.Actions[0];
    action.Origin = ActionOriginType::Ability;
    action.Type = ActionType::Buff;
    action.Duration = 5;
    action.Cooldown = 10;
    action.CooldownUpgraded = 8;
    // The stretches are a flat part and a share: the buff duration gains 1 and half as much again,
    // and the ability cooldown is halved.
    arena.Stats().ActionBuffDuration = {1, 0.5f};
    arena.Stats().ActionAbilityCooldown = {0, -0.5f};

    arena.Slot().LastTriggerTime = 91.5f;
    // At second 100 the action is 8.5 seconds old here and 9.5 below. Both are far above the
    // condition's value of 2, yet just the second is enough: as an untrigger condition it goes by
    // the configuration's duration of 5, stretched by the stats.
    EXPECT_FALSE(arena.Holds(Action_Time_SinceActionTriggered_MoreThan, 2, true));
    arena.Slot().LastTriggerTime = 90.5f;
    EXPECT_TRUE(arena.Holds(Action_Time_SinceActionTriggered_MoreThan, 2, true));

    // The plain cooldown of 10 is halved to 5, while the upgraded 8 below stays as authored.
    EXPECT_EQ(SharedActionJobLogic::GetActionCooldown(arena.Slot(), action, arena.Stats()), 5);
    arena.Slot().IsUpgraded = true;
    EXPECT_EQ(SharedActionJobLogic::GetActionCooldown(arena.Slot(), action, arena.Stats()), 8);
}

// A Random condition uses up one number when it is evaluated, so RandomFloatIndex shows how far a
// list was followed.
TEST(ActionConditions, AListStopsAtItsFirstFailure) {
    Arena arena;
    const int roll = arena.Condition(Random, 1);
    const int never = arena.Condition(Die);
    const ConditionCheck check(arena.Frame, Arena::Player, arena.Slot());
    // Die fails first, so the roll behind it does not take place.
    EXPECT_FALSE(check.AreMet({never, roll, NoCondition}));
    EXPECT_EQ(arena.Frame.RandomFloatIndex, 0u);
    // An empty place is passed over and does not end the list: the roll after it is made, and then
    // Die fails.
    EXPECT_FALSE(check.AreMet({NoCondition, roll, never}));
    EXPECT_EQ(arena.Frame.RandomFloatIndex, 1u);
}

TEST(ActionJobs, StepsWithoutResultsCompleteInTheJobAndTheOthersAreListed) {
    Arena arena;
    ActionData& slot = arena.Slot();
    // Moves the stored end of the action back by 2 seconds, so it reads 98 instead of 100.
    slot.AntiCooldown = 2;
    arena.RunPlayer();
    // With no results to apply, trigger, tick and untrigger all happen within one run, and the
    // slot is back where it began.
    EXPECT_EQ(slot.State, ActionState::WaitingForTrigger);
    EXPECT_EQ(slot.LastTickFrame, 1000);
    EXPECT_EQ(slot.LastUntriggerTime, 98);

    // The roll of 0.2 lies below this chance, so the action ends without a cooldown.
    arena.Stats().ActionNoCooldownChance = FloatValue(0.25f);
    arena.RunPlayer();
    EXPECT_EQ(slot.LastUntriggerTime, NeverHappened);

    // From here each step has a result, so the job lists the trigger and goes no further: nothing
    // has ticked yet.
    slot.TriggerActionResultCount = slot.TickActionResultCount = slot.UntriggerActionResultCount = 1;
    arena.RunPlayer();
    EXPECT_EQ(arena.Findings.Triggered.Size(), 1u);
    EXPECT_EQ(arena.Findings.Ticked.Size(), 0u);

    // The test moves the slot on by itself, since the job has just listed the trigger. Nothing was
    // killed, so the running action ticks and does not end.
    slot.State = ActionState::Running;
    slot.UntriggerConditions[0] = arena.Condition(KillOther);
    arena.RunPlayer();
    EXPECT_EQ(arena.Findings.Ticked.Size(), 1u);
    EXPECT_EQ(arena.Findings.Untriggered.Size(), 0u);
    // Death ends a running action even though its untrigger condition is not met.
    arena.Owner()._state = EntityState::Dead;
    arena.RunPlayer();
    EXPECT_EQ(arena.Findings.Untriggered.Size(), 1u);
}

// Three slots of one player share the configuration, the middle one being disabled. Each run adds
// 2 charges up to the cap of 3, so 0 becomes 2, then 3 instead of 4, and then stays.
TEST(ActionJobs, ChargesStopAtTheCapAndStacksCountLiveCopies) {
    Arena arena;
    arena.Actions[0].MaxCharges = arena.Actions[0].MaxStacks = 3;
    arena.Actions[0].ChargeAmount = 2;
    arena.Slot().Charges = 0;
    arena.Give(Arena::Player, 1).State = ActionState::Disabled;
    const ActionData& last = arena.Give(Arena::Player, 2);
    for (const int charges : {2, 3, 3}) {
        arena.RunPlayer();
        EXPECT_EQ(arena.Slot().Charges, charges);
    }
    // Two of the three copies are live, and the disabled one is not counted.
    EXPECT_EQ(last.Stacks, 2);
}

// Five enemies stand in or beside a window of columns 0 to 3 in row 3, each with a trigger to
// list, so whoever ran can be read from the findings.
TEST(ActionJobs, OnlyTheLivingAndTheJustKilledInsideTheWindowRun) {
    Arena arena;
    const int inside = arena.AddEnemy(3, 3);
    const int outside = arena.AddEnemy(3, 4);
    const int corpse = arena.AddEnemy(1, 3);
    const int gore = arena.AddEnemy(2, 3);
    const int killed = arena.AddEnemy(0, 3);
    // It was already dead before this frame, which rules it out.
    arena.Entities[corpse]._previousState = EntityState::Dead;
    // The same number is given to the job below, which passes over entities of this kind.
    arena.Entities[gore]._prototyp = 7;
    // Leaves the enemy to be found among its bucket's dead. Its previous state is not Dead, so its
    // actions still run this once.
    std::swap(arena.Buckets[killed]._entityInBucket, arena.Buckets[killed]._deadEntityInBucket);
    for (const int entity : {inside, outside, corpse, gore, killed})
        arena.Give(entity).TriggerActionResultCount = 1;

    // The upper bounds are exclusive: row 4 is outside. One index of the job covers one row of the
    // window, so 0 is row 3.
    ActionsJob{&arena.Frame, {0, 4, 3, 4}, 7}.Execute(0);

    std::set<int> ran;
    // A finding names an action slot, which is turned back into the entity that owns it. The set
    // makes the order of the findings irrelevant.
    for (const ListedAction listed : arena.Findings.Triggered.Items())
        ran.insert(arena.Slots.ActionToTargetId(listed.Index));
    EXPECT_EQ(ran, (std::set{inside, killed}));
}

// Fills all 576 buckets with an enemy of two actions each: one rolls and lists its trigger, the
// other asks for an extra shield. The rows are spread over several workers that write to the same
// lists and counters.
TEST(ActionJobs, WorkersShareTheListsAndGrantOneExtraShieldAFrame) {
    Arena arena;
    const int roll = arena.Condition(Random, 1);
    const int charging = arena.Condition(ExtraShild_NoneOrCharge);
    for (int i = 0; i < Arena::Player; ++i) {
        ActionData& listed = arena.Give(arena.AddEnemy(i % Arena::Side, i / Arena::Side));
        listed.TriggerConditions[0] = roll;
        listed.TriggerActionResultCount = 1;
        ActionData& shield = arena.Give(i, 1);
        shield.TriggerConditions[0] = charging;
        shield.TickActionResultCount = 1;
    }

    JobSystem jobs(3);
    ActionsJob job{&arena.Frame, {0, Arena::Side, 0, Arena::Side}};
    // The findings may be read only after Complete has returned, when no worker still adds to
    // them.
    jobs.Complete(jobs.ScheduleParallel(job, Arena::Side, 1));

    // More enemies trigger than the list can hold, so it ends exactly full, and the surplus is
    // dropped.
    EXPECT_EQ(arena.Findings.Triggered.Size(), size_t{ActionFindings::Capacity});
    // Each enemy took one number of its own, also those whose finding no longer fitted; a lost
    // update would leave the count short of 576.
    EXPECT_EQ(arena.Frame.RandomFloatIndex, size_t{Arena::Player});
    // All 576 shield actions meet their condition, but one is let through.
    EXPECT_EQ(arena.Findings.Ticked.Size(), 1u);
}

TEST(ActionTimers, ButtonsCountTheAuthoredCooldownAndTheStretchedDuration) {
    struct Case {
        ActionState State;
        bool IsUpgraded;
        // Serves as both the last trigger and the last untrigger, so the state decides which of
        // the two is counted from.
        float Since;
        int Caption;
        // The whole part tells the phase and the fraction its progress: 1 to 2 while running, 2 to
        // 3 while cooling down, 4 when ready and 0.5 when disabled.
        float Value;
        bool IsReady;
    };
    ActionConfigurationData action;
    action.Origin = ActionOriginType::Ability;
    action.Type = ActionType::Buff;
    action.Cooldown = 10;
    action.CooldownUpgraded = 6;
    action.Duration = 4;
    EntityValueData stats;
    // The jobs would halve the cooldown; the buttons do not.
    stats.ActionAbilityCooldown = {0, -0.5f};
    // Adds one second, so the authored duration of 4 lasts 5.
    stats.ActionBuffDuration = {1, 0};

    using enum ActionState;
    // Waiting since 96, 4 of 10 seconds have passed: 6 are left and the value is 2.4. Upgraded, 4
    // of 6 have passed, which leaves 2. Running since 98, 2 of 5 have passed: 3 are left and the
    // value is 1.4. At exactly zero left the button is not ready yet; at 1.5 seconds past the end
    // it is, and the caption is cut to -1.
    for (const Case test :
         {Case{WaitingForTrigger, false, 96, 6, 2.4f, false}, Case{WaitingForTrigger, false, 90, 0, 3, false},
          Case{WaitingForTrigger, false, 88.5f, -1, 4, true}, Case{WaitingForTrigger, true, 96, 2, 3 - 2.f / 6, false},
          Case{WaitingForTrigger, false, NeverHappened, IntMin, 4, true}, Case{Running, false, 98, 3, 1.4f, false},
          Case{Running, false, 94, -1, 2, true}, Case{Disabled, false, 0, -1, 0.5f, false}}) {
        const ActionData slot{.State = test.State,
                              .LastTriggerTime = test.Since,
                              .LastUntriggerTime = test.Since,
                              .IsUpgraded = test.IsUpgraded};
        const ActionTimers timers(slot, action, stats, 100);
        EXPECT_EQ(timers.Caption(true), test.Caption) << test.Since;
        EXPECT_FLOAT_EQ(timers.ButtonValue(true, false, 0), test.Value) << test.Since;
        EXPECT_EQ(timers.IsReady(), test.IsReady) << test.Since;
    }
}

} // namespace
} // namespace halvorn
