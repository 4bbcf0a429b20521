/*
 * Dresses a robot and a boss in mixed body parts and checks that the abilities of these parts do
 * what `Promises` says. `SetUp` equips both builds before the level is entered. For the player,
 * `Use` presses a slot's button and `Watch` gathers the effects seen in each step until the
 * ability and its aftermath are over. For the boss, `FaceBoss` holds the player in front of it,
 * and only abilities that promise to hurt must score a hit. Neither wears a weapon or a drone, so
 * damage can be put down to the abilities.
 */
#include "actions/ActionManager.h"
#include "content/Sparring.h"
#include "control/AbstractInputController.h"
#include "control/MovementController.h"
#include "core/settings/SettingsManager.h"
#include "data/actions/ActionConfiguration.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/scene/SceneObject.h"
#include "players/BossController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace halvorn {
namespace {

NAMED_ENUM(Effect, Hurts, Freezes, Poisons, Pushes, Heals, Shields, Buffs, Drives, Summons);
using enum Effect;

/// What each ability's description promises. An ability that is missing here fails the test.
const std::map<std::string, std::set<Effect>> Promises{
    {"head/lock-on", {Buffs}},
    {"head/feedback", {Hurts, Pushes}},
    {"head/war-cry", {Buffs}},
    {"head/storm-crown", {Hurts}},
    {"head/acid-breath", {Hurts, Poisons}},
    {"head/cold-stare", {Hurts, Freezes}},
    {"head/halo", {Hurts}},
    {"torso/repair", {Heals}},
    {"torso/backfire", {Hurts}},
    {"torso/shimmer", {Buffs}},
    {"torso/bastion", {Buffs}},
    {"torso/discharge", {Hurts, Shields}},
    {"torso/miasma", {Hurts, Poisons}},
    {"torso/frost-nova", {Hurts, Freezes}},
    {"torso/ascension", {Heals, Buffs}},
    {"left-arm/mine", {Hurts}},
    {"left-arm/saw-fan", {Hurts}},
    {"left-arm/shove", {Hurts, Pushes}},
    {"left-arm/fork", {Hurts}},
    {"left-arm/transfusion", {Heals}},
    {"left-arm/icicles", {Hurts, Freezes}},
    {"left-arm/starfall", {Hurts}},
    {"right-arm/grenade", {Hurts}},
    {"right-arm/overdrive", {Buffs}},
    {"right-arm/piledriver", {Hurts, Pushes}},
    {"right-arm/ball-lightning", {Hurts}},
    {"right-arm/acid-flask", {Hurts, Poisons}},
    {"right-arm/snowball", {Hurts, Freezes}},
    {"right-arm/orbital-beam", {Hurts}},
    {"legs/dash", {Drives, Buffs}},
    {"legs/spring", {Drives, Hurts}},
    {"legs/booster", {Drives}},
    {"legs/flit", {Drives, Buffs}},
    {"legs/ram", {Drives, Hurts, Pushes}},
    {"legs/afterburner", {Buffs}},
    {"legs/slick", {Buffs, Hurts, Poisons}},
    {"legs/avalanche", {Drives, Hurts, Freezes}},
    {"legs/sunstep", {Drives, Hurts}},
    {"backpack/recharge", {Shields}},
    {"backpack/magnet", {Buffs}},
    {"backpack/triage", {Heals}},
    {"backpack/summon", {Summons}},
    {"backpack/salvo", {Hurts}},
    {"backpack/pinions", {Hurts}},
};

// `Press` is a pointer to a member function, so the same table drives the player's controller and
// the boss's.
struct BodySlot {
    EquipmentType Slot;
    CharacterModuleType Type;
    void (AbstractInputController::*Press)();
};

constexpr BodySlot BodySlots[] = {
    {EquipmentType::Head, CharacterModuleType::Head, &AbstractInputController::HandleOnHeadAction},
    {EquipmentType::Torso, CharacterModuleType::Torso, &AbstractInputController::HandleOnTorsoAction},
    {EquipmentType::LeftArm, CharacterModuleType::LeftArm, &AbstractInputController::HandleOnLeftArmAction},
    {EquipmentType::RightArm, CharacterModuleType::RightArm, &AbstractInputController::HandleOnRightArmAction},
    {EquipmentType::Legs, CharacterModuleType::Legs, &AbstractInputController::HandleOnLegsAction},
    {EquipmentType::Backpack, CharacterModuleType::Backpack, &AbstractInputController::HandleOnBackpackAction},
};

/// Enough robots to wear every module once.
constexpr int RobotCount = 9;
constexpr float Wounded = 0.3f;
/// Seconds after an ability's end in which its shots may still hit.
constexpr float Aftermath = 5;

// Cuts off the leading "actions/", so that "actions/head/halo" is looked up as "head/halo". The
// slot stays in the key, unlike a bare file name.
const std::set<Effect>& PromisesOf(const ActionConfiguration& ability) {
    return Promises.at(ability.AssetName().substr(std::string_view("actions/").size()));
}

// An ability of 3 seconds is watched for 8 seconds' worth of steps.
int FramesOf(const ActionConfiguration& ability) {
    return ToInt((ability.Duration() + Aftermath) / TestApplication::FrameSeconds);
}

/// An unarmed robot of mixed parts in a level, among enemies that neither strike nor die.
class BodyModules : public Sparring, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // A fatal failure only leaves the function it occurs in. The wrapper makes `SetUp` stop as
        // well, before a level is entered with a build half dressed.
        ASSERT_NO_FATAL_FAILURE(FirstFight::SetUp());
        ASSERT_NO_FATAL_FAILURE(Dress(Build()));
        ASSERT_NO_FATAL_FAILURE(Dress(*PlayerManager::Instance()->FirstBoss()));
        Enter();
    }

    /// Steps a frame with the player before the boss, unhurt and alone with it, and tells whether the boss hit.
    bool FaceBoss(const BossController& boss) {
        // The order matters: the player is placed and healed before the step, and the hit count
        // read after it belongs to that step alone. As the other enemies are dead, a hit means the
        // player.
        KillEnemies();
        Robot().MovementController()->Teleport(boss.Position() + boss.Owner().Forward() * 1.5f);
        Self()._normalizedHealth = 1;
        Game.Step();
        return boss.EntityInstanceData()._hitOtherCountPerFrame > 0;
    }

    /// Presses the slot's button, and watches until the ability and its last shot are over.
    std::set<Effect> Use(const BodySlot& slot, const ActionConfiguration& ability) {
        SurroundRobot();
        // Health at 0.3 and an empty shield leave room for both to rise. The stats are read before
        // the button is pressed, so a buff shows as a difference from them.
        Self()._normalizedHealth = Wounded;
        Self()._normalizedShield = 0;
        const std::vector<float> stats = Numbers(Robot().EntityValueData());
        (Robot().InputController()->*slot.Press)();

        std::set<Effect> seen;
        // Runs its full length even when the promised effects have been seen, because the checks
        // below need the ability to be over.
        for (int frame = 0; frame < FramesOf(ability); ++frame) {
            Game.Step();
            // Must come before the teleport, which would undo the distance by which Drives is
            // recognised.
            Watch(stats, frame, seen);
            // Once it has been seen to leave, it is held among the enemies, so that it lands on some.
            if (seen.contains(Drives))
                Robot().MovementController()->Teleport(Start);
        }
        // What the ability changed for a time must be back as it was: stats, forced movement, and
        // being pushed by enemies.
        EXPECT_FALSE(Differ(stats, Numbers(Robot().EntityValueData()))) << "a buff has stayed";
        EXPECT_FALSE(Robot().MovementController()->IsForceForwardMovement());
        EXPECT_TRUE(Robot().MovementController()->IsPushedByEnemies());
        return seen;
    }

private:
    /// Sooner than a shield recovers by itself.
    static constexpr int FirstFrames = 10;

    /// Each slot starts at another place in its list, so that parts of different sets meet.
    static void Dress(AbstractPlayerData& build) {
        for (const BodySlot& slot : BodySlots) {
            auto modules = AssetCatalog::Instance()->All<CharacterModuleConfiguration>();
            std::erase_if(modules, [&](const auto* module) { return module->CharacterModuleType() != slot.Type; });
            ASSERT_LE(std::ssize(modules), RobotCount);
            // In case 2, a slot with index 3 and 7 modules gets number 5. As the case number runs
            // through 9 values and no list is longer than that, each module is worn at least once.
            const size_t choice = (GetParam() + ToIndex(slot.Slot)) % modules.size();
            build.Equip(CharacterModuleInstance(modules[choice]), slot.Slot);
        }
        for (const auto slot : {EquipmentType::LeftWeapon, EquipmentType::RightWeapon, EquipmentType::Drone})
            build.Remove(slot);
    }

    void Watch(const std::vector<float>& stats, int frame, std::set<Effect>& seen) const {
        // Effects are added and never taken back, so one that lasts a single step is still
        // reported at the end.
        const auto note = [&](Effect effect, bool happened) {
            if (happened)
                seen.insert(effect);
        };
        for (const int index : Dummies) {
            const EntityInstanceData& dummy = Horde().Entities()[index];
            // Only lost health counts, not a damaged shield.
            note(Hurts, dummy._normalizedHealth < 1);
            note(Freezes, dummy._freezeEndTime > 0);
            note(Poisons, dummy._poisoned > 0);
            note(Pushes, Length(dummy._externalForce) > 1);
        }
        // The margin sets the limit at 0.35, so that a slight gain is not taken for a heal.
        note(Heals, Self()._normalizedHealth > Wounded + 0.05f);
        note(Shields, frame < FirstFrames && Self()._normalizedShield > 0.3f);
        note(Buffs, Differ(stats, Numbers(Robot().EntityValueData())));
        // Both are required: forced movement that gets nowhere does not count, nor does a robot
        // that was merely shoved away.
        note(Drives, Robot().MovementController()->IsForceForwardMovement() && Distance(Start, Robot().Position()) > 1);
        note(Summons, std::ranges::any_of(Horde().ActivePlayerTeamEntities(), [](int index) { return index >= 0; }));
    }
};

TEST_P(BodyModules, DoWhatTheirCardsSay) {
    SettingsManager::IsInvulnerable().Change(true);
    for (const BodySlot& slot : BodySlots) {
        const CharacterModuleConfiguration& module = *Build().Equipment(slot.Slot).Configuration();
        SCOPED_TRACE(module.AssetName());

        Loadout without = Build().Equipment();
        // Taking one module out must change the expected stats, or the first check would pass even
        // if that module added nothing.
        without[ToIndex(slot.Slot)] = {};
        EXPECT_TRUE(HasStatsOf(Build().Equipment()));
        EXPECT_FALSE(HasStatsOf(without));

        for (const ActionConfiguration* ability : module.Actions()) {
            const std::set<Effect> seen = Use(slot, *ability);
            // Runs one way: a promised effect must be seen, while an extra one is not reported.
            for (const Effect effect : PromisesOf(*ability))
                EXPECT_TRUE(seen.contains(effect)) << EnumName(effect);
        }
    }
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});
}

TEST_P(BodyModules, HurtPlayersWhenABossWearsThem) {
    ASSERT_NO_FATAL_FAILURE(AlarmBoss());
    BossController& boss = *PlayerManager::Instance()->FindBossRobot(0);
    // Hits in these 60 steps are ignored. They let what the boss had already begun run out while
    // its behaviour tree is switched off, so that later hits come from the abilities pressed here.
    for (int frame = 0; frame < 60; ++frame) {
        FaceBoss(boss);
        boss.BehaviorTree()->SetEnabled(false);
    }

    for (const BodySlot& slot : BodySlots) {
        for (const ActionConfiguration* ability : boss.BossData().Equipment(slot.Slot).Configuration()->Actions()) {
            (boss.InputController()->*slot.Press)();
            bool hasHit = false;
            // The operator does not cut short, so the steps go on after a first hit and the
            // ability is over before the next one is pressed.
            for (int frame = 0; frame < FramesOf(*ability); ++frame)
                hasHit |= FaceBoss(boss);
            // An ability that does not promise Hurts passes without a hit.
            EXPECT_TRUE(hasHit || !PromisesOf(*ability).contains(Hurts)) << ability->AssetName();
        }
    }
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Robots, BodyModules, testing::Range(0, RobotCount));

} // namespace
} // namespace halvorn
