/*
 * Plays actions in a running level and reads back what they did to entities, players, particles
 * and sounds. A typical test describes its actions as JSON for Enter, places dummies, edits stats,
 * and then lets Fire or PressLegs start the action and Wait carry it to its end. Order matters:
 * Equip clears the first player's actions, so whatever else that player should carry is added
 * after it, and stats are set before the action that reads them. Tests that provoke log errors
 * clear them, or TearDown would fail. The last test needs no game, only an entity record.
 */
#include "actions/ActionLevel.h"

#include "actions/results/ParticleResults.h"
#include "actions/slots/ActionRegistry.h"
#include "characters/DroneController.h"
#include "control/CameraController.h"
#include "control/CombatController.h"
#include "control/MovementController.h"
#include "core/audio/AudioData.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundGroup.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "levels/props/DefenseTurret.h"
#include "particles/ParticleManager.h"
#include "players/BossController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

using namespace Combatants;

float HealthOf(int index) {
    // Health is stored as a share of the maximum: 0.97 of 1000 gives 970. A change of MaxHealth
    // therefore changes this result too.
    return Record(index)._normalizedHealth * Stats(index).MaxHealth.Value();
}

// Gives a reference into the live table, so what a test writes here is what the next frame reads.
// AddDummy replaces the same entry as a whole.
EntityValueData& EditStats(int index) {
    return Horde().EntityValues()[static_cast<size_t>(index)];
}

std::vector<const ParticleData*> ParticlesOf(const std::string& name) {
    const auto& kind = GetAsset<ParticleConfiguration>(name);
    std::vector<const ParticleData*> particles;
    // Looks through 65536 slots of the render type and passes over those that hold no particle.
    // Several configurations can share a render type, so the id decides which particles belong to
    // the name asked for.
    for (int slot = 0; slot < 1 << 16; ++slot)
        if (const ParticleData* particle = ParticleManager::Instance()->FindParticle(kind.RenderType(), slot))
            if (particle->ConfigId == kind.Id())
                particles.push_back(particle);
    return particles;
}

int CountEnemies() {
    int count = 0;
    for (int index = 0; index < Horde().MaximumEntities(); ++index)
        count += Record(index)._team == Team::Enemy && Record(index).IsAlive() ? 1 : 0;
    return count;
}

/// The voices that play the sound now.
int VoicesOf(const std::string& sound) {
    const SoundGroup* group = AudioMixer::Instance()->FindGroup(GetAsset<AudioData>(sound).Id());
    int voices = 0;
    // A sound without a group counts as no voices. The two branches differ in value category, so
    // the conditional yields a temporary deque, which the range-based loop keeps alive until it
    // ends.
    for (const SoundVariation& variation : group ? group->Variations : std::deque<SoundVariation>{})
        voices += variation.BusyVoices;
    return voices;
}

// Follows one dash from the press through its cooldown, and then a second one that is cut short by
// the robot's death. The speed modifier is compared with its value before the first dash both
// times, so a boost that is taken back twice, or not at all, would show.
TEST_F(ActionLevel, ADashDrivesTheRobotFreesItAndWaitsOutItsCooldown) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    const int slot = Equip("actions/legs/dash");
    const MovementController& movement = *Robot().MovementController();
    const float speed = Stats(Player()).MovementSpeedModifier;
    const Vec3 start = Robot().Position();

    PressLegs();
    EXPECT_TRUE(movement.IsForceForwardMovement());
    // Longer than the dash, but shorter than its cooldown: the press after it must be ignored, and
    // the slot must still report time left.
    Wait(0.6f);
    EXPECT_FALSE(movement.IsForceForwardMovement());
    EXPECT_GT(Distance(start, Robot().Position()), 1.5f);
    EXPECT_NEAR(Stats(Player()).MovementSpeedModifier, speed, 1e-5f);

    PressLegs();
    EXPECT_FALSE(movement.IsForceForwardMovement());
    EXPECT_GT(Actions().GetCurrentActionCooldownAndProcessCaption(slot), 0);
    Actions().DecreaseCooldown(Player(), 1);
    EXPECT_TRUE(Actions().IsActionReady(slot));

    // A fall in mid-dash must not leave the robot locked after its revival.
    PressLegs();
    ASSERT_TRUE(movement.IsForceForwardMovement());
    Robot().Kill();
    // The slot learns of the death and of the revival in the frame after each, so both need a step
    // before the state is read.
    Game->Step();
    EXPECT_EQ(Actions().GetActionData(slot).State, ActionState::Disabled);
    Robot().Revive();
    Game->Step();
    EXPECT_EQ(Actions().GetActionData(slot).State, ActionState::WaitingForTrigger);
    EXPECT_FALSE(movement.IsForceForwardMovement());
    EXPECT_NEAR(Stats(Player()).MovementSpeedModifier, speed, 1e-5f);
}

TEST_F(ActionLevel, ThrownAndFallingWeaponsHurtWhoeverIsAimedAt) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    // The beam picks its own victim, so it goes first, while the dummies are the only enemies.
    for (const char* ability : {"actions/right-arm/orbital-beam", "actions/right-arm/grenade"}) {
        // The first dummy stands about 4.5 from the player and the second 0.6 beside it. Both must
        // be hurt, so a hit on a single victim is not enough.
        const int dummy = AddDummy({4, 0, 2});
        const int beside = AddDummy({4.6f, 0, 2});
        Equip(ability);
        Game->Step(2);
        PressLegs();
        Wait(3);
        EXPECT_LT(HealthOf(dummy), 1000) << ability;
        EXPECT_LT(HealthOf(beside), 1000) << ability;
        // Clears the field for the next ability, which gets two fresh dummies with full health.
        Horde().KillEntity(dummy);
        Horde().KillEntity(beside);
    }
}

// The undo has to take back the amount that was applied, not one worked out anew. With the power
// raised from 0.25 to 1 in between, a fresh sum would be 3 * 2 * 1.5 = 9 instead of 4.5, and
// accuracy would end at -4.5.
TEST_F(ActionLevel, ABuffEndsExactlyHoweverOftenItOccursAndThePowerChanges) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"("buff": {"base": "./once", "origin": "Ability", "type": "Buff",
        "triggerResults": [{"type": "Modify_Stats", "stat": "Attack_Accuracy", "modifier": 0.5, "upgrade": 2}],
        "untriggerConditions": [{"type": "Action_Time_SinceActionTriggered_MoreThan", "value": 0.1}],
        "untriggerResults": [{"type": "Undo_TriggerResult", "undo": "Modify_Stats", "upgrade": 2},
                             {"type": "Action_DeleteSelf"}]},
      "refresh": {"base": "./once",
        "triggerResults": [{"type": "Action_Spawn", "action": "./buff", "deleteExisting": true}]})"));
    EntityValueData& stats = EditStats(Player());
    stats.Accuracy = {};
    // A chance of 1 makes the triple occurrence certain, which gives the factor 3 in the expected
    // value.
    stats.ActionTripleOcurranceChance = FloatValue(1);
    stats.ActionAbilityPower = {0, 0.25f};
    Fire("buff", Player(), true);
    // The modifier 0.5 and the ability power 0.25 are added to 0.75, doubled by the upgrade and
    // applied three times: 4.5. These numbers are exact in binary, so the comparison needs no
    // tolerance.
    EXPECT_EQ(stats.Accuracy.Modifier(), 3 * 2 * 0.75f);
    stats.ActionAbilityPower = {0, 1};
    Wait(0.2f);
    EXPECT_EQ(stats.Accuracy.Modifier(), 0);

    // Replaced at every moment of its life, the last frame included.
    stats.ActionTripleOcurranceChance = {};
    // Fire steps 2 frames and the loop adds 0 to 9 more, so the buff is replaced at ages spread
    // over its 0.1 seconds and beyond. Each round must leave a single stack, and the wait after
    // the loop lets the last buff run out.
    for (int frames = 0; frames < 20; ++frames) {
        Fire("refresh", Player());
        EXPECT_EQ(Stacks("buff", Player()), 1);
        Game->Step(frames % 10);
    }
    Wait(0.3f);
    EXPECT_EQ(stats.Accuracy.Modifier(), 0);
}

TEST_F(ActionLevel, BurningShowsAnIconTicksAndEndsAndIsNotInherited) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    const std::string burning = "actions/impacts/burning";
    const int dummy = AddDummy({2, 0, 0});
    // Added twice, once as an impact of the player and once through Fire, yet the dummy must carry
    // only one stack.
    Actions().AddImpactAction(Action(burning), dummy, Player());
    Fire(burning, dummy);
    EXPECT_EQ(Stacks(burning, dummy), 1);
    // The icon entry holds the index of the action's slot. Each entity has a block of
    // ActionsPerEntity slots, so the first one of this dummy is its own index times that number.
    EXPECT_EQ(Record(dummy)._statusIconActionIds[0], dummy * ActionsPerEntity);
    Wait(3.3f);
    const float left = HealthOf(dummy);
    // Burning takes about 30 of the 1000 health. The tolerance of 12 leaves room for ticks that
    // vary.
    EXPECT_NEAR(left, 970, 12);
    // A negative entry no longer shows a running action: SetStatusIconId puts the id in, and
    // ClearStatusIconId negates it or frees the place.
    EXPECT_LT(Record(dummy)._statusIconActionIds[0], 0);
    EXPECT_EQ(Stacks(burning, dummy), 0);

    // Its first tick is listed by now, and must not reach whoever has the slot next.
    Fire(burning, dummy);
    Actions().ClearEntityActions(dummy);
    Wait(1);
    // Compared exactly with the health after the first burning, so even one small tick from the
    // cleared action would fail.
    EXPECT_EQ(HealthOf(dummy), left);
}

// One dummy goes through all the results in turn, so each expected value builds on the one before.
// Moving or dropping a Fire changes all the sums after it.
TEST_F(ActionLevel, HealthShieldAndDamageResultsKeepTheirSums) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"(
      "loss": {"base": "./once", "origin": "Item",
        "triggerResults": [{"type": "Modify_HealthAbsolute", "value": -30, "origin": "Floor"}]},
      "halve": {"base": "./once", "triggerResults": [
        {"type": "Modify_HealthRelative", "value": -0.5, "relativeToCurrent": true, "origin": "Floor"}]},
      "heal": {"base": "./once", "triggerResults": [{"type": "Modify_HealthRelative", "value": 2, "origin": "Floor"}]},
      "shield": {"base": "./once", "triggerResults": [{"type": "Modify_ShieldAbsolute", "value": 40, "origin": "Floor"}]},
      "drop": {"base": "./once", "triggerResults": [{"type": "Modify_ShieldRestore"}, {"type": "Modify_ShieldShutdown"}]},
      "hit": {"base": "./once", "triggerResults": [
        {"type": "DealDamage_Frost", "damage": 50, "upgrade": 2, "origin": "Floor", "targetType": "Enemies_All"}]},
      "absorb": {"base": "./once", "triggerResults": [{"type": "Modify_HealthAbsorb", "value": 0.5, "origin": "Floor"}]},
      "poison": {"base": "./once", "triggerResults": [{"type": "Modify_Poison", "value": 10}]})"));
    const int dummy = AddDummy({2, 0, 0});
    EditStats(dummy).MaxShield = ModBaseValue(100);
    EditStats(dummy).ActionItemPower = {5, 0.2f};
    EditStats(dummy).FrostResistance = {12, 0.5f};
    EditStats(Player()).DamageFrost = {2, 0.5f};
    // Keeps critical hits out of the sum, so that the damage is a fixed number.
    EditStats(Player()).CriticalChance = FloatValue(-1);
    Record(dummy)._normalizedShield = 0;

    Fire("loss", dummy);
    // The item power of base 5 and modifier 0.2 enlarges the loss: (30 + 5) * 1.2 = 42, which
    // leaves 958. The next action halves what is left, to 479.
    EXPECT_NEAR(HealthOf(dummy), 958, 0.01f);
    Fire("halve", dummy);
    EXPECT_NEAR(HealthOf(dummy), 479, 0.01f);
    Fire("heal", dummy);
    // Twice the maximum would be 2000 on top of 479, but health stops at the full share of 1.
    EXPECT_EQ(Record(dummy)._normalizedHealth, 1);

    Fire("shield", dummy);
    Fire("hit", Player(), true);
    EXPECT_EQ(Record(dummy)._normalizedShield, 0);
    // The base values are added first, 50 + 2 - 12 = 40, and the upgrade doubles that to 80. The
    // modifiers, 0.5 for the damage and 0.5 against it, cancel out. The shield of 40 takes its
    // part, and the other 40 comes off the health.
    EXPECT_NEAR(HealthOf(dummy), 1000 - (80 - 40), 0.01f);
    EXPECT_EQ(Record(FirstBoss())._normalizedHealth, 1) << "a boss is safe until its fight begins";
    Fire("absorb", dummy);
    // Half of the 40 health that the hit took comes back: 960 + 20.
    EXPECT_NEAR(HealthOf(dummy), 980, 0.01f);
    Fire("drop", dummy);
    // The shield was empty after the hit. It is first restored to its maximum of 100 and then shut
    // down, and the shutdown counts all of it as damage. In the reverse order the shield would end
    // up full.
    EXPECT_EQ(Record(dummy)._lastShieldDamageTaken, 100);

    Fire("poison", dummy);
    // Poison works at intervals, so the wait covers one of them with a little to spare. One
    // helping of 10 takes the health from 980 to 970.
    Wait(Horde().PoisonInterval() + 0.1f);
    EXPECT_NEAR(HealthOf(dummy), 970, 0.01f);
}

TEST_F(ActionLevel, ScreenBarAndCurrencyResultsReachTheirOwnPlaces) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"(
      "topUp": {"base": "./once", "triggerResults": [
        {"type": "Modify_ShieldRelative", "value": 0.5, "relativeToCurrent": true, "origin": "Floor"},
        {"type": "DealDamage_Chemical", "damage": 10, "origin": "CenterHitsphere"},
        {"type": "Screen_Shake", "power": 1, "duration": 1},
        {"type": "Screen_Tint", "color": [1, 0, 0, 1], "power": 1, "stayDuration": 1},
        {"type": "Currency_Experience", "amount": 5}]},
      "bar": {"base": "./once", "triggerResults": [{"type": "ShowHealthbar"}],
        "untriggerConditions": [{"type": "Action_Time_SinceActionTriggered_MoreThan", "value": 0.2}],
        "untriggerResults": [{"type": "Undo_TriggerResult", "undo": "ShowHealthbar"}, {"type": "Action_DeleteSelf"}]})"));
    const int dummy = AddDummy({2, 0, 0});
    EditStats(dummy).MaxShield = ModBaseValue(100);
    EditStats(Player()).CriticalChance = FloatValue(-1);
    Record(dummy)._normalizedShield = 0.5f;
    const int experience = PlayerManager::Instance()->Experience();

    Fire("topUp", dummy);
    // Half of the current 0.5 is added first, which makes 0.75. The 10 chemical damage then takes
    // a tenth of the maximum shield of 100, and nothing gets through to the health.
    EXPECT_NEAR(Record(dummy)._normalizedShield, 0.75f - 0.1f, 1e-5f);
    EXPECT_EQ(Record(dummy)._normalizedHealth, 1);
    EXPECT_GT(CameraController::Instance()->CurrentShakePower(), 0);
    EXPECT_EQ(PlayerManager::Instance()->Experience(), experience + 5);

    Fire("bar", dummy);
    // Showing the bar sets the time of the last hit to 0, and the undo sets it to -1, so no real
    // hit is needed to tell the two apart.
    EXPECT_EQ(Record(dummy)._lastHitTime, 0);
    Wait(0.4f);
    EXPECT_EQ(Record(dummy)._lastHitTime, -1);
}

TEST_F(ActionLevel, EachTargetTypeReachesItsOwn) {
    // Each bit stands for the target at the same place in the array below, so the enum and the
    // array must keep the same order. Near is the sum of the first four, 1 + 2 + 4 + 8.
    enum { Ahead = 1, Diagonal = 2, Beside = 4, Behind = 8, Far = 16, Own = 32, Boss = 64, Near = 15 };
    const std::vector<std::pair<std::string, int>> cases{
        {"Self", Own},
        {"PlayerSummons", 0},
        {"AimPosition", 0},
        {"Allies_All", Own},
        {"Allies_InRange", 0},
        {"Enemies_All", Near | Far | Boss},
        {"Enemies_Visible", Near | Far},
        {"Enemies_Bosses", 0},
        {"Enemies_InRange", Near},
        {"Enemies_Front_15", Ahead},
        {"Enemies_Front_30", Ahead},
        {"Enemies_Front_45", Ahead | Diagonal},
        {"Enemies_Front_90", Ahead | Diagonal},
        {"Enemies_Front_180", Near},
        {"Enemies_Behind_180", Beside | Behind},
        {"Enemies_Behind_90", Behind},
    };
    std::string assets;
    // Charging the extra shield serves as a marker, since it leaves a state on each entity it
    // reaches. All actions get the range 3, though types such as Enemies_Visible reach the dummy
    // at distance 4 regardless. The doubled braces are how fmt writes a single one.
    for (const auto& [type, reached] : cases)
        assets += fmt::format(R"({0}"{1}": {{"base": "./once", "triggerResults": [
            {{"type": "ExtraShield_Charge", "targetType": "{1}", "range": 3}}]}})",
                              assets.empty() ? "" : ",", type);
    ASSERT_NO_FATAL_FAILURE(Enter(assets));
    const auto at = [](float degrees, float distance) {
        // The angle is turned from the way the robot faces, not from the axes of the map, so the
        // cases hold whatever direction it starts in.
        return AddDummy(Record(Player())._rotation * Euler(0, degrees, 0) * Axis::Forward * distance);
    };
    const std::array targets{at(0, 2.9f), at(38, 2.9f), at(110, 2.5f), at(180, 2.9f),
                             at(-90, 4),  Player(),     FirstBoss()};

    for (const auto& [type, expected] : cases) {
        Fire(type, Player());
        int reached = 0;
        for (size_t i = 0; i < targets.size(); ++i)
            if (std::exchange(Record(targets[i])._extraShieldState, {}) == ExtraShieldState::Charging)
                reached |= 1 << i;
        EXPECT_EQ(reached, expected) << type;
    }
}

TEST_F(ActionLevel, ARangeLooksOneBucketLessFarOnItsPositiveSides) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"("two": {"base": "./once", "triggerResults": [
            {"type": "ExtraShield_Charge", "targetType": "Allies_InRange", "range": 2}]},
        "two-and-a-half": {"base": "./once", "triggerResults": [
            {"type": "ExtraShield_Charge", "targetType": "Allies_InRange", "range": 2.5}]})"));
    // The ranges above are in buckets only at this scale.
    ASSERT_EQ(Horde().MapScale(), 1);
    // The owner stands near the low corner of its bucket, and each ally but the one three buckets back is nearer
    // than either range.
    const IVec2 cell = CellOf(Robot().Position());
    // Takes a place on the map, while AddDummy wants an offset from the robot, hence the
    // subtraction.
    const auto inBucket = [&](float column, float row) {
        return AddDummy(Vec3(column, Robot().Position().y, row) - Robot().Position());
    };
    const float x = static_cast<float>(cell.x);
    const float z = static_cast<float>(cell.y);
    const int owner = inBucket(x + 0.1f, z + 0.1f);
    enum { Minus2 = 1, Minus3 = 2, Plus1 = 4, Plus2 = 8, Plus2Row = 16 };
    // With the owner at 0.1 in its bucket, the distances are 1.2, 2.15, 1.4, 1.95 and 1.95. In the
    // same order, the allies stand 2 and 3 buckets back, 1 and 2 ahead, and 2 rows ahead.
    const std::array allies{inBucket(x - 1.1f, z + 0.1f), inBucket(x - 2.05f, z + 0.1f), inBucket(x + 1.5f, z + 0.1f),
                            inBucket(x + 2.05f, z + 0.1f), inBucket(x + 0.1f, z + 2.05f)};

    for (const auto& [action, expected] :
         {std::pair{"two", Minus2 | Plus1}, std::pair{"two-and-a-half", Minus2 | Minus3 | Plus1}}) {
        Fire(action, owner);
        int reached = 0;
        for (size_t i = 0; i < allies.size(); ++i)
            if (std::exchange(Record(allies[i])._extraShieldState, {}) == ExtraShieldState::Charging)
                reached |= 1 << i;
        EXPECT_EQ(reached, expected) << action;
    }
}

TEST_F(ActionLevel, HealsScrapKillsAndAbilitiesSetOffWhatWaitsForThem) {
    std::string assets = R"("button": {"triggerConditions": ["Input"]},
        "salvage": {"base": "actions/passives/salvage", "icon": null})";
    for (const char* condition : {"Heal_AbsoluteMoreThan", "Scrap_AddedMoreThan", "UseActiveAction_Any"})
        assets += fmt::format(R"(, "{0}": {{"base": "./once", "triggerConditions": ["{0}"]}})", condition);
    ASSERT_NO_FATAL_FAILURE(Enter(assets));
    Equip("button");
    // First shows that the action really waits: three more frames must leave its stack in place.
    // Only then comes the cause, after which the action fires and deletes itself through its base,
    // so a stack of 0 means it was set off.
    const auto expectSetOff = [&](const char* action, const std::function<void()>& cause) {
        Fire(action, Player());
        Game->Step(3);
        EXPECT_EQ(Stacks(action, Player()), 1) << action;
        cause();
        Game->Step(3);
        EXPECT_EQ(Stacks(action, Player()), 0) << action;
    };

    // At full health the heal would have nothing to fill, so the player starts at half.
    Record(Player())._normalizedHealth = 0.5f;
    expectSetOff("Heal_AbsoluteMoreThan",
                 [] { Actions().ChangeHealth(20, false, -1, Player(), nullptr, true, {}, {}, false); });
    expectSetOff("Scrap_AddedMoreThan", [] { PlayerManager::Instance()->AddScrap(5); });
    expectSetOff("UseActiveAction_Any", [&] { PressLegs(); });

    Equip("actions/right-arm/grenade");
    // Must follow Equip, which clears all actions of the player and would take this one with them.
    Fire("salvage", Player());
    // A share of 0.001 leaves the dummy 1 health out of 1000, so that the grenade is sure to kill
    // it and the salvage has a kill to answer.
    Record(AddDummy({4, 0, 2}))._normalizedHealth = 0.001f;
    const float healed = PlayerManager::SaveData().HealCount;
    Game->Step(2);
    PressLegs();
    Wait(3);
    EXPECT_GE(PlayerManager::SaveData().HealCount, healed + 2);
}

TEST_F(ActionLevel, ASecondSummoningRetiresTheFirstButNoStranger) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"("summon": {"base": "./once",
        "triggerResults": [{"type": "Spawn_RandomSummon", "amount": 2, "upgrade": 1.15, "maximumAge": 60}]})"));
    Fire("summon", Player(), true);
    const std::vector<int> first = Summons();
    // Two summons with the upgrade 1.15 make 2.3, which is rounded up to 3.
    ASSERT_EQ(first.size(), 3u);

    // One that is still climbing out of the floor cannot be retired yet.
    Wait(2);
    // Without its actions, the first summon has lost what ties it to the summoning. It then counts
    // as a stranger and must survive.
    Actions().ClearEntityActions(first[0]);
    Fire("summon", Player());
    Game->Step(3);
    EXPECT_TRUE(Record(first[0]).IsAlive());
    EXPECT_FALSE(Record(first[1]).IsAlive());
    // The stranger and the 2 summons of the second, plain call. The count also shows that the
    // third of the old ones is gone, which is not checked by itself.
    EXPECT_EQ(Summons().size(), 3u);
}

TEST_F(ActionLevel, AnEnemyGoesOffOnceAtItsDeath) {
    // This action does not have the base "./once", so nothing deletes it after it fires. That it
    // pays only once has to come from the way a death is handled.
    ASSERT_NO_FATAL_FAILURE(Enter(
        R"("pay": {"triggerConditions": ["Die"], "triggerResults": [{"type": "Currency_Scrap", "amount": 1000}]})"));
    const int dummy = AddDummy({1.5f, 0, 0});
    Fire("pay", dummy);
    Fire("actions/traits/volatile", dummy);
    const int scrap = PlayerManager::Instance()->Scrap();
    // The blast may be taken by the shield, by the health or by both, so their sum is compared.
    const auto vitality = [] { return Record(Player())._normalizedHealth + Record(Player())._normalizedShield; };
    const float before = vitality();

    // Emptying the health, rather than calling KillEntity, lets the dummy's actions run once more
    // and see the death.
    Record(dummy)._normalizedHealth = 0;
    Wait(1);
    // The whole-number division drops smaller amounts of scrap that the kill may bring. A second
    // payment would make it 2.
    EXPECT_EQ((PlayerManager::Instance()->Scrap() - scrap) / 1000, 1);
    EXPECT_LT(vitality(), before);
}

TEST_F(ActionLevel, DelayedResultsComeDueInAPauseAndChanceZeroNever) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"("pay": {"base": "./once", "triggerResults": [
        {"type": "Currency_Scrap", "amount": 7, "delay": 0.5}, {"type": "Currency_Scrap", "chance": 0}]})"));
    const int scrap = PlayerManager::Instance()->Scrap();
    Fire("pay", Player());
    // The pause begins after Fire, when the payment is already waiting for its delay. The two
    // frames of Fire and the 0.4 seconds stay below 0.5, and the next wait goes well past it.
    UpdateManager::Instance()->SetPaused(true);
    Wait(0.4f);
    EXPECT_EQ(PlayerManager::Instance()->Scrap(), scrap);
    Wait(1);
    // Exactly 7 more: the delayed result has come once, and the one with chance 0 has added
    // nothing.
    EXPECT_EQ(PlayerManager::Instance()->Scrap(), scrap + 7);
}

TEST_F(ActionLevel, FullBlocksGiveUpTheirLowestPassiveAction) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"("low": {"priority": -1, "maxStacks": 2}, "plain": {},
        "button": {"priority": -5, "triggerConditions": ["Input"]})"));
    const int dummy = AddDummy({2, 0, 0});
    // The third "low" is refused by its maxStacks of 2. The last "plain" finds no free slot and
    // takes that of one "low", which leaves 4 and 1.
    for (const char* action : {"plain", "low", "low", "low", "plain", "plain", "plain"})
        Actions().AddEntityAction(Action(action), dummy, false);
    EXPECT_EQ(Stacks("low", dummy), 1);
    EXPECT_EQ(Stacks("plain", dummy), 4);

    const auto add = [](const char* action) {
        return Actions().AddPlayerAction(Action(action), Player(), EquipmentType::Head, false) >= 0;
    };
    Actions().ClearEntityActions(Player());
    // The player's stat raises the limit from 2 to 3, so the fourth "low" is the first to be
    // refused.
    EditStats(Player()).ActionMaxStacks = ModBaseValue(1);
    EXPECT_TRUE(add("low") && add("low") && add("low"));
    EXPECT_FALSE(add("low"));
    // The buttons take the free slots and then those of the passive "low" actions, until they fill
    // the whole block. Their own priority of -5 is below that of "plain", yet "plain" is refused,
    // because only passive actions give way.
    for (int i = 0; i < ActionsPerPlayer; ++i)
        EXPECT_TRUE(add("button"));
    EXPECT_FALSE(add("plain"));
    EXPECT_TRUE(Game->Logged.Contains("All pipelines are full!"));
    // The refusal is logged as an error and expected here, so it must not remain for TearDown.
    Game->Logged.Clear();
}

TEST_F(ActionLevel, AimLeadsTheNearestEnemyAndStaysOnTheFloor) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    const Vec3 from = Robot().Position();
    // The reach is handed over squared, as the search compares squared distances. When no enemy is
    // found, the result is the position that was passed in.
    const auto search = [&](Team team, Vec3 position, float reach) {
        return Actions().ClosestEnemyPosition(team, position, 0.1f, AutoAimMode::RelativeToDistance, true,
                                              Square(reach), false, 0);
    };
    const int across = AddDummy({3.5f, 0, 0});
    const int above = AddDummy({0, 0, 3.7f});
    Game->Step(2);
    // Written after the last step, so that no frame moves the dummies or replaces the velocities
    // before the searches read them.
    Record(across)._velocity = {0, 0, 2};
    Record(above)._velocity = {};

    // In this mode the lead time grows with the distance: 0.1 * 3.5 = 0.35 seconds, and at a speed
    // of 2 that is 0.7 ahead of the dummy.
    EXPECT_LT(Distance(search(Team::Player, from, 10), Record(across)._position + Vec3(0, 0, 0.7f)), 0.05f);
    // The nearest dummy is 3.5 away, so a reach of 3 finds nobody.
    EXPECT_EQ(search(Team::Player, from, 3), from);
    EXPECT_LT(Distance(search(Team::Enemy, Record(above)._position, 10), from), 0.05f);

    // The tilt of the camera draws the farther one nearer.
    const Vec3 onScreen =
        Actions().ClosestEnemyPositionScreenSpace(0, from, 0, AutoAimMode::AbsoluteTime, true, FloatMax, false, 0);
    EXPECT_EQ(onScreen, Record(above)._position);

    const float scale = Horde().MapScale();
    const Vec3 beyondTheGrid(0, 0, scale * static_cast<float>(Horde().Height()) * 5);
    // A point off the grid has no floor, so the result falls back to the first argument.
    EXPECT_EQ(Actions().GetSafeGroundPosition(from, beyondTheGrid), from);
    // The floor test reads the grid as one long row, so past the right edge it reads the next row.
    const IVec2 cell = CellOf(from);
    const auto at = [scale](int column, int row) {
        return Vec3((static_cast<float>(column) + 0.5f) * scale, 0, (static_cast<float>(row) + 0.5f) * scale);
    };
    ASSERT_TRUE(TargetSearch::IsFloor(from));
    // One row up and a whole width to the right is (y - 1) * width + x + width = y * width + x,
    // the robot's own bucket, which the line before has shown to be floor. There is no row to run
    // on into below the last, so the next point is refused.
    EXPECT_TRUE(TargetSearch::IsFloor(at(cell.x + Horde().Width(), cell.y - 1)));
    EXPECT_FALSE(TargetSearch::IsFloor(at(cell.x, Horde().Height())));
}

TEST_F(ActionLevel, AimLooksPastAnEnemyThatAPropHides) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    // A prop in view with open floor on two opposite sides of it.
    std::optional<std::pair<Vec3, Vec3>> sides;
    for (int index = 0; index < Horde().MaximumEntities() && !sides; ++index) {
        const EntityInstanceData& prop = Record(index);
        if (prop._propId < 0 || !prop._isVisible || !IsStanding(prop))
            continue;
        // Tries eight directions and keeps the first that fits. The two points are 5.5 apart with
        // the middle of the prop between them, and both must be floor and in view, or the search
        // could fail for a reason other than the prop.
        for (float degrees = 0; degrees < 360 && !sides; degrees += 45) {
            const Vec3 way = Euler(0, degrees, 0) * Axis::Forward;
            const Vec3 before = WithY(prop._position, 0) + way * 3.0f;
            const Vec3 behind = WithY(prop._position, 0) - way * 2.5f;
            if (TargetSearch::IsFloor(before) && TargetSearch::IsFloor(behind) &&
                Horde().IsInsideVisibleWindow(before) && Horde().IsInsideVisibleWindow(behind))
                sides = {before, behind};
        }
    }
    ASSERT_TRUE(sides);
    const auto [from, spot] = *sides;
    const int hidden = AddDummy(spot - Robot().Position());
    // AddDummy adds the robot's position back to the offset, which may round. Writing the spot
    // again puts the dummy exactly behind the prop.
    Record(hidden)._position = Record(hidden)._previousPosition = spot;
    Game->Step(2);
    const auto search = [&](bool checkLineOfSight) {
        return Actions().ClosestEnemyPosition(Team::Player, from, 0, AutoAimMode::AbsoluteTime, true, FloatMax,
                                              checkLineOfSight, 0);
    };
    // The same search runs twice and differs only in the line of sight. The first shows that the
    // dummy can be found at all, which gives the second its meaning.
    EXPECT_EQ(search(false), Record(hidden)._position);
    EXPECT_EQ(search(true), from);
}

// Players join and leave under a raised difficulty, and each joining adds its own set of modifiers
// to the enemies alive at the time. The maximum health modifier stands for the whole set. Every
// set must come off again only where it was put on, so that all end where they began.
TEST_F(ActionLevel, DifficultySetsAreTakenOnlyFromThoseWhoCarryThem) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    const int dummy = AddDummy({3, 0, 0});
    const auto toughness = [](int index) { return Stats(index).MaxHealth.Modifier(); };
    const float own = toughness(Player());
    const float boss = toughness(FirstBoss());
    // The same button lets a pad's player join and, pressed again, leave. The wait gives the
    // change time to reach the entities.
    const auto toggle = [&](VirtualGamepad& pad) {
        pad.Tap(Control::Select);
        Wait(1);
    };
    VirtualGamepad second(*InputSystem::Instance());
    VirtualGamepad third(*InputSystem::Instance());
    Game->Step(2);

    SettingsManager::Difficulty().Change(DifficultyType::Hard);
    EXPECT_LT(toughness(Player()), own);
    toggle(second);
    ASSERT_EQ(PlayerManager::Instance()->ActivePlayers().size(), 2u);
    const float forTwo = toughness(dummy);
    EXPECT_GT(forTwo, 0);
    EXPECT_GT(toughness(FirstBoss()), boss);
    EXPECT_LT(toughness(Player(1)), 0);

    toggle(third);
    // What the third player added on top of the set for two, kept apart to compare with what
    // remains after the second has left.
    const float forThree = toughness(dummy) - forTwo;
    EXPECT_GT(forThree, 0);
    // Not made with AddDummy, which overwrites the stats and would wipe out the modifiers this
    // enemy receives on arrival.
    const int late = Horde().AddEntity(Horde().PositionToIndex(Robot().Position() + Vec3(-3, 0, 0)), 0, Team::Enemy);
    Record(late).SetState(EntityState::Idle);
    const float plain = EntityValueData::CreateEntityValueData(*Horde().EntityConfigurations()[0]).MaxHealth.Modifier();
    const float lateWithThree = toughness(late);
    EXPECT_GT(lateWithThree, plain);

    // The first to join leaves first, and takes the set of their own slot: the enemies keep the one for three.
    toggle(second);
    EXPECT_NEAR(toughness(dummy), forThree, 1e-5f);
    // This enemy came after the second player had joined, and it keeps its full toughness when
    // that player leaves. Taking the set for two from it as well would push it too low.
    EXPECT_NEAR(toughness(late), lateWithThree, 1e-5f);
    toggle(third);
    SettingsManager::Difficulty().Change(DifficultyType::Normal);
    EXPECT_NEAR(toughness(dummy), 0, 1e-5f);
    EXPECT_NEAR(toughness(late), plain, 1e-5f);
    EXPECT_NEAR(toughness(FirstBoss()), boss, 1e-5f);
    EXPECT_NEAR(toughness(Player()), own, 1e-5f);
}

TEST_F(ActionLevel, HoldsAndPushesReachTheirTargetsAndEndOnce) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"("hold": {"base": "./once",
        "triggerResults": [{"type": "Movement_Block"}, {"type": "Movement_BlockRotation"}, {"type": "Attack_BlockDefenses"},
            {"type": "Attack_Block", "targetType": "Enemies_All"},
            {"type": "KnockBack", "power": 3, "targetType": "Enemies_InRange", "range": 3},
            {"type": "Modify_Freeze", "value": 0.1, "targetType": "Enemies_InRange", "range": 3}],
        "untriggerConditions": [{"type": "Action_Time_SinceActionTriggered_MoreThan", "value": 0.3}],
        "untriggerResults": [{"type": "Undo_TriggerResult", "undo": "Movement_Block"},
            {"type": "Undo_TriggerResult", "undo": "Movement_BlockRotation"},
            {"type": "Undo_TriggerResult", "undo": "Attack_BlockDefenses"},
            {"type": "Undo_TriggerResult", "undo": "Attack_BlockDefenses"},
            {"type": "Undo_TriggerResult", "undo": "Attack_Block", "targetType": "Enemies_All"},
            {"type": "Action_DeleteSelf"}]})"));
    const int dummy = AddDummy({2, 0, 0});
    // AddDummy has already turned attacks off, so without this the block would have nothing to
    // change.
    Record(dummy)._canAttack = true;
    Horde().ActivateBosses();
    const auto holds = [&] {
        const MovementController& movement = *Robot().MovementController();
        // One flag for each hold: the robot's movement, its rotation, the dummy's attack, the
        // boss's shooting and the turrets. All must be set during the action and clear after it.
        return std::array{movement.IsMovementDisabled(), movement.IsRotationDisabled(), !Record(dummy)._canAttack,
                          RobotOf(FirstBoss())->CombatController()->BlockShootingByAction(),
                          DefenseTurret::AttackBlockerCount() != 0};
    };

    const float x = Record(dummy)._position.x;
    Fire("hold", Player());
    EXPECT_EQ(holds(), (std::array{true, true, true, true, true}));
    EXPECT_EQ(Record(dummy)._freezeEndTime, FloatMax) << "a longer freeze is never shortened";
    // The endless freeze from AddDummy keeps the dummy where it is. Ending it by hand lets the
    // push carry it away from the player, towards positive x.
    Record(dummy)._freezeEndTime = -1;
    Wait(0.4f);
    EXPECT_EQ(holds(), (std::array<bool, 5>{}));
    EXPECT_GT(Record(dummy)._position.x, x + 0.1f);
}

TEST_F(ActionLevel, EachSpawnResultBringsSomeoneToTheRightSide) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"(
      "horde": {"base": "./once", "triggerResults": [{"type": "Spawn_RandomSummonHorde", "amount": 2, "maximumAge": 9}]},
      "ahead": {"base": "./once",
        "triggerResults": [{"type": "Spawn_SummonInFront", "offset": [0, 0, 3], "maximumAge": 9}]},
      "turncoat": {"base": "./once", "triggerResults": [{"type": "Spawn_ReviveAsEnemy", "maximumAge": 9}]})"));
    Fire("horde", Player());
    Fire("horde", Player());
    // Both calls of 2 remain, unlike with Spawn_RandomSummon, where a second call retires the
    // first group.
    EXPECT_EQ(Summons().size(), 4u);
    Fire("ahead", Player());
    EXPECT_EQ(Summons().size(), 5u);
    Fire("turncoat", AddDummy({-3, 0, -3}));
    // The owner here is an enemy, and the one it brings back counts among the player's summons.
    EXPECT_EQ(Summons().size(), 6u);
}

TEST_F(ActionLevel, ParticleResultsStartAtTheirOriginsAndAttachOnce) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"(
      "mote": {"asset": "ParticleConfiguration", "base": "particles/status/aura", "type": "Static"},
      "scatter": {"base": "./once", "triggerResults": [
        {"type": "Particle_Single", "particle": "./mote", "amount": 2, "origin": "Sky", "targetType": "AimPosition"},
        {"type": "Particle_SingleRandom", "particles": ["./mote"], "origin": "CenterHitsphere"},
        {"type": "Particle_Single", "particle": "./mote", "origin": "Drones"},
        {"type": "Particle_FloorImpact", "size": "Big", "offset": [0, 0, 1e6]}]},
      "wear": {"base": "./once", "tickConditions": [{"type": "Action_Time_SinceActionTicked_MoreThan", "value": 0.1}],
        "tickResults": [{"type": "Particle_SingleParented", "particle": "particles/status/aura", "origin": "Floor",
                         "targetType": "Enemies_InRange", "range": 5}],
        "untriggerConditions": [{"type": "Action_Time_SinceActionTriggered_MoreThan", "value": 1}],
        "untriggerResults": [{"type": "Undo_TickResult", "undo": "Particle_SingleParented",
                              "targetType": "Enemies_InRange", "range": 5}, {"type": "Action_DeleteSelf"}]})"));
    const auto startsOf = [](const char* name) {
        std::vector<Vec3> starts;
        for (const ParticleData* particle : ParticlesOf(name))
            starts.push_back(particle->StartPosition);
        return starts;
    };
    const int dummy = AddDummy({2, 0, 0});
    AddDummy({-4, 0, 0});

    Fire("scatter", Player());
    EXPECT_EQ(startsOf("t/mote").size(), 3u);
    // The aim goes to the nearer of the two dummies. Although the origin is the sky, the start
    // position recorded for both motes is the dummy's own.
    EXPECT_EQ(std::ranges::count(startsOf("t/mote"), Record(dummy)._position), 2);
    EXPECT_EQ(std::ranges::count(startsOf("t/mote"), Robot().Position() + Vec3(0, 1.5f, 0)), 1);

    Fire("wear", Player());
    Wait(0.55f);
    // About five ticks have passed, but each of the two dummies in range wears one particle only.
    // The undo then removes both.
    EXPECT_EQ(startsOf("particles/status/aura").size(), 2u);
    Wait(1.2f);
    EXPECT_EQ(startsOf("particles/status/aura").size(), 0u);
}

TEST_F(ActionLevel, SpeedThatNothingAccountsForIsTakenAway) {
    // A start character that is faster than its modules, which the build's own sum does not count.
    Dress = [](PlayerData& player) { player.StartCharacterType = StartCharacterType::Wrenna; };
    ASSERT_NO_FATAL_FAILURE(Enter());
    const float speed = Stats(Player()).MovementSpeedModifier;
    // Makes sure the character really is faster than the build's sum, or the next check would
    // prove nothing.
    ASSERT_GT(speed, Robot().AbstractPlayerData().MovementSpeed() + 0.1f);
    Game->Step(2);
    // The surplus that was there from the start is accepted and left alone. Only what is added
    // later, outside of any action, is removed, and that within one frame.
    EXPECT_EQ(Stats(Player()).MovementSpeedModifier, speed);

    Horde().AddEntityValue(Player(), EntityValueDataType::General_MovementSpeedModifier, 0, 1);
    Game->Step();
    EXPECT_NEAR(Stats(Player()).MovementSpeedModifier, speed, 1e-5f);
    EXPECT_TRUE(Game->Logged.Contains("0. Fixing movement speed"));
    Game->Logged.Clear();
}

TEST_F(ActionLevel, EveryAbilityOfTheGameRunsAndLeavesThePlayerAsItWas) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    SettingsManager::IsInvulnerable().Change(true);
    // A copy, not a reference, since each ability may change the stats while it runs.
    const EntityValueData before = Stats(Player());
    for (const ActionConfiguration* action : AssetCatalog::Instance()->All<ActionConfiguration>()) {
        if (!action->IsActiveInputAction())
            continue;
        const int slot = Equip(action->AssetName());
        PressLegs();
        ASSERT_EQ(Actions().GetActionData(slot).State, ActionState::Running) << action->AssetName();
        // Jumps to shortly before the end instead of stepping through the whole duration. An
        // action of 0.1 seconds would give -0.1, so the lower limit of 0 keeps the clock from
        // going back.
        UpdateManager::SetTime(UpdateManager::Time() + std::max(0.0f, action->Duration() - 0.2f));
        ASSERT_TRUE(Game->StepUntil([&] { return Actions().GetActionData(slot).State != ActionState::Running; }));
        for (const StatMember& stat : EntityValueData::Members()) {
            const auto read = [&](const EntityValueData& stats) {
                // A stat is held either as a float value or as a pair of base and modifier.
                // Multiplying 1 by the pair turns it into a single number that can be compared.
                return stat.Float ? (stats.*stat.Float).Value() : 1 * (stats.*stat.ModBase);
            };
            EXPECT_NEAR(read(Stats(Player())), read(before), 1e-3f) << action->AssetName() << " " << stat.Name;
        }
    }
}

TEST_F(ActionLevel, ABossUsesItsAbilities) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    SettingsManager::IsInvulnerable().Change(true);
    BossController& boss = *PlayerManager::Instance()->FindBossRobot(0);
    // Brings the player within 4 of the boss, or leaves them at the boss's own position if there
    // is no floor there.
    Robot().MovementController()->Teleport(Actions().GetSafeGroundPosition(boss.Position(), {0, 0, -4}));
    Horde().ActivateBosses();
    boss.SetActive();
    // The field is negative until the boss has used an ability. Invulnerability keeps the player
    // from falling before that happens.
    EXPECT_TRUE(Game->StepUntil([] { return Record(FirstBoss())._equipmentTypeOfActiveActionUsed >= 0; }));
}

TEST_F(ActionLevel, BossesAndEnemiesTellTheSidesFromTheirOwnPlace) {
    const std::vector<std::string> types{"Allies_All", "Enemies_All", "Enemies_Visible", "Allies_InRange",
                                         "Allies_InRangeOfDifferentType"};
    std::string assets;
    for (const std::string& type : types)
        assets += fmt::format(R"({0}"{1}": {{"base": "./once", "triggerResults": [
            {{"type": "ExtraShield_Charge", "targetType": "{1}", "range": 2}}]}})",
                              assets.empty() ? "" : ",", type);
    ASSERT_NO_FATAL_FAILURE(Enter(assets));
    enum { Owner = 1, Kin = 2, Stranger = 4, Own = 8, Boss = 16 };
    const int owner = AddDummy({4, 0, 0});
    const std::array targets{owner, AddDummy({5, 0, 0}), AddDummy({4, 0, 1}, 1), Player(), FirstBoss()};
    // The type that asks for a different kind means nothing if kinds 0 and 1 turn out to be the
    // same.
    ASSERT_NE(Record(targets[2])._prototyp, Record(owner)._prototyp);
    const std::vector<std::tuple<std::string, int, int>> cases{
        {"Allies_All", FirstBoss(), Owner | Kin | Stranger | Boss},
        {"Enemies_All", FirstBoss(), Own},
        {"Enemies_Visible", FirstBoss(), Own},
        {"Allies_InRange", owner, Owner | Kin | Stranger},
        {"Allies_InRangeOfDifferentType", owner, Stranger},
    };
    for (const auto& [type, creator, expected] : cases) {
        Fire(type, creator);
        int reached = 0;
        for (size_t i = 0; i < targets.size(); ++i)
            if (std::exchange(Record(targets[i])._extraShieldState, {}) == ExtraShieldState::Charging)
                reached |= 1 << i;
        EXPECT_EQ(reached, expected) << type;
    }
}

TEST_F(ActionLevel, AWaveComesForAnyoneAndABossCallsItsOwn) {
    ASSERT_NO_FATAL_FAILURE(Enter(
        R"("wave": {"base": "./once", "triggerResults": [{"type": "Spawn_Wave"}, {"type": "Spawn_Wave", "targetType": "AimPosition"}]})"));
    // The list is built before the loop starts, so the dummy is already among the enemies counted
    // before each wave and cannot pass for a newcomer.
    for (const int caller : {Player(), FirstBoss(), AddDummy({3, 0, 0})}) {
        const int before = CountEnemies();
        Fire("wave", caller);
        Wait(3);
        EXPECT_GT(CountEnemies(), before) << caller;
    }
}

TEST_F(ActionLevel, DronesFireFromEveryBarrelAndCarryWhatIsAttachedToThem) {
    Dress = [](PlayerData& player) {
        // The module is exchanged in the save data before the robot is built, which is why this
        // happens in Dress and not after Enter.
        CharacterModuleInstance& drone = player.Equipment()[ToIndex(EquipmentType::Drone)];
        drone = CharacterModuleInstance("modules/drones/scout");
        drone.Initialize();
    };
    ASSERT_NO_FATAL_FAILURE(Enter(R"(
      "mote": {"asset": "ParticleConfiguration", "base": "particles/status/aura", "type": "Static"},
      "beacon": {"asset": "ParticleConfiguration", "base": "particles/status/aura", "type": "ParentedDrone"},
      "salvo": {"base": "./once", "triggerResults": [
        {"type": "Particle_Single", "particle": "./mote", "origin": "Drones"},
        {"type": "Particle_SingleParented", "particle": "./beacon", "origin": "Drones"}]})"));
    // Gives the drones time to appear before their barrels are counted.
    Game->Step(120);
    ASSERT_FALSE(Robot().Drones().empty());
    size_t barrels = 0;
    for (const auto& drone : Robot().Drones())
        barrels += drone->BulletSpawnPoints().size();
    ASSERT_GT(barrels, 0u);

    Fire("salvo", Player());
    const auto motes = ParticlesOf("t/mote");
    ASSERT_EQ(motes.size(), barrels);
    for (const ParticleData* mote : motes) {
        // A mote does not say which drone fired it, so the nearest one is taken. The barrel may be
        // up to 0.6 from the drone's middle, and the direction is that of the robot, not of the
        // drone.
        const auto nearest = std::ranges::min(
            Robot().Drones(), {}, [&](const auto& drone) { return Distance(drone->Position(), mote->StartPosition); });
        EXPECT_LT(Distance(nearest->Position(), mote->StartPosition), 0.6f);
        EXPECT_LT(Distance(nearest->Owner().Forward(), mote->StartDirection), 0.2f);
    }
    // The drones move on meanwhile. The static motes stay, but a beacon's start position must
    // follow its drone, whose index it carries as WeaponIndex.
    Wait(0.5f);
    const auto beacons = ParticlesOf("t/beacon");
    ASSERT_EQ(beacons.size(), barrels);
    for (const ParticleData* beacon : beacons)
        EXPECT_LT(
            Distance(Robot().Drones()[static_cast<size_t>(beacon->WeaponIndex)]->Position(), beacon->StartPosition),
            0.2f);
}

TEST_F(ActionLevel, ALoopingSoundPlaysOnceAndEndsWithItsActionOrItsCharacter) {
    ASSERT_NO_FATAL_FAILURE(Enter(R"("hum": {"base": "./once",
        "triggerResults": [{"type": "Audio_PlaySound", "sound": "sounds/abilities/overdrive-loop"},
                           {"type": "Audio_PlaySound", "sound": "sounds/abilities/overdrive-loop"}],
        "untriggerConditions": [{"type": "Action_Time_SinceActionTriggered_MoreThan", "value": 0.5}],
        "untriggerResults": [{"type": "Undo_TriggerResult", "undo": "Audio_PlaySound"}, {"type": "Action_DeleteSelf"}]})"));
    const std::string hum = "sounds/abilities/overdrive-loop";
    const int dummy = AddDummy({3, 0, 0});
    for (const int holder : {Player(), dummy}) {
        // Fire returns long before the 0.5 seconds are over, so the sound is still running when
        // its voices are counted.
        Fire("hum", holder);
        EXPECT_EQ(VoicesOf(hum), 1) << holder;
        Wait(1);
        EXPECT_EQ(VoicesOf(hum), 0) << holder;
    }

    // Crushed where a wall rises: it is dead before its actions can run once more, so none of them ends.
    Fire("hum", dummy);
    Horde().KillEntity(dummy);
    Wait(0.5f);
    EXPECT_EQ(VoicesOf(hum), 0) << "a dead enemy";
    Fire("hum", Player());
    Robot().Kill();
    Wait(0.5f);
    EXPECT_EQ(VoicesOf(hum), 0) << "a fallen player";
}

TEST_F(ActionLevel, AFullRegistryRefusesNewActionsAndKeepsTheOldOnesWorking) {
    std::string assets = R"("pay": {"base": "./once", "triggerResults": [{"type": "Currency_Scrap", "amount": 3}]})";
    // As many fillers as the registry can hold, on top of the game's own actions, so some must be
    // refused. The padding with zeros makes the order by name the same as the order by number.
    for (int i = 0; i < ActionRegistry::Capacity; ++i)
        assets += fmt::format(R"(, "zz-filler-{:03}": {{"base": "./once"}})", i);
    ASSERT_NO_FATAL_FAILURE(Enter(assets));
    EXPECT_TRUE(Game->Logged.Contains("Action registry is full: "));
    Game->Logged.Clear();
    ActionConfiguration& refused = Action(fmt::format("zz-filler-{:03}", ActionRegistry::Capacity - 1));
    // The rest of the test depends on this: the last filler must be one of those without an index.
    ASSERT_LT(Actions().GetConfigIndex(refused), 0);

    const int dummy = AddDummy({3, 0, 0});
    Actions().AddEntityAction(refused, dummy, false);
    Actions().AddImpactAction(refused, dummy, Player());
    EXPECT_EQ(Actions().AddPlayerAction(refused, Player(), EquipmentType::Head, false), -1);
    // Walks the dummy's whole block of slots. All must still be empty, so neither way of adding a
    // refused action may leave a half-filled slot behind.
    for (int slot = dummy * ActionsPerEntity; slot < (dummy + 1) * ActionsPerEntity; ++slot)
        EXPECT_EQ(Actions().GetActionData(slot).State, ActionState::Empty);
    Game->Logged.Clear();

    const int scrap = PlayerManager::Instance()->Scrap();
    Fire("pay", Player());
    // An action that did get its place still works as before.
    EXPECT_EQ(PlayerManager::Instance()->Scrap(), scrap + 3);
}

TEST(StatusIcons, FadingPlacesAreTakenAgainAndActionZeroFreesItsOwn) {
    EntityInstanceData entity;
    // The second 7 finds its id already shown and takes no new place, so the four calls fill three
    // places: 7, 0 and 9.
    for (const int action : {7, 0, 7, 9})
        SetStatusIconId(entity, action);
    ClearStatusIconId(entity, 7);
    ClearStatusIconId(entity, 0);
    constexpr int Free = EntityInstanceData::NoStatusIcon;
    // A cleared 7 stays as -7 while it fades. Zero has no negative, so its place is freed at once.
    EXPECT_EQ(entity._statusIconActionIds, (std::array{-7, Free, 9, Free}));
    SetStatusIconId(entity, 3);
    // The new icon goes to the first place, where -7 was still fading, and not to the free one
    // after it.
    EXPECT_EQ(entity._statusIconActionIds[0], 3);
}

} // namespace
} // namespace halvorn
