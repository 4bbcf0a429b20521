/*
 * Puts an armed robot among practice enemies and checks that its guns, drones and passive effects
 * do what `Promises` says of them. For a piece on trial, `Hold` or `Provoke` brings its cue about,
 * `Remember` sets the state to compare with, and `ExpectEffects` steps the game until `Shows` has
 * seen each promised effect at least once. `Silence` has to run after the level is entered and
 * before the trials, since other actions, drones and healing would otherwise be taken for the
 * piece's own work. Enemies are killed between trials for the same reason.
 */
#include "actions/ActionData.h"
#include "actions/ActionManager.h"
#include "content/Sparring.h"
#include "control/AbstractInputController.h"
#include "control/CombatController.h"
#include "control/WeaponController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/collectables/ItemConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "players/BossController.h"

#include <map>
#include <set>

namespace halvorn {
namespace {

NAMED_ENUM(Effect, Hurts, Freezes, Poisons, Pushes, Slows, Weakens, Marks, Heals, Buffs, Pays, Summons, Guards);
using enum Effect;
using Stat = EntityValueDataType;

/// What the player does, or suffers, to set a piece off.
enum class Cue { Wait, Shoot, Kill, Crit, Reload, RunLow, Drone, GetHit, Walk, Ability, Scrap, Repair };

// `When` selects what the fixture does to set the piece off, and `Effects` must be seen at some
// time afterwards, though not at the same moment. Effects beyond these are not reported.
struct Promise {
    Cue When;
    std::set<Effect> Effects;
};

/// What each gun, drone and passive effect says on its card. One that is missing here fails the test.
const std::map<std::string, Promise> Promises{
    {"junk-spitter", {Cue::Shoot, {Hurts}}},
    {"rivet-gun", {Cue::Shoot, {Hurts}}},
    {"stitcher", {Cue::Shoot, {Hurts}}},
    {"scattergun", {Cue::Shoot, {Hurts}}},
    {"blaster-fist", {Cue::Shoot, {Hurts, Pushes}}},
    {"etcher", {Cue::Shoot, {Hurts, Poisons, Weakens}}},
    {"icepick", {Cue::Shoot, {Hurts, Slows}}},
    {"harpoon", {Cue::Shoot, {Hurts}}},
    {"disc-thrower", {Cue::Shoot, {Hurts}}},
    {"thumper", {Cue::Shoot, {Hurts, Pushes}}},
    {"torch", {Cue::Shoot, {Hurts, Marks}}},
    {"ripper", {Cue::Shoot, {Hurts}}},
    {"grinder", {Cue::Shoot, {Hurts}}},
    {"beehive", {Cue::Shoot, {Hurts}}},
    {"prism-lance", {Cue::Shoot, {Hurts}}},
    {"glacier", {Cue::Shoot, {Hurts, Freezes}}},
    {"meridian", {Cue::Shoot, {Hurts}}},
    {"stormcaller", {Cue::Shoot, {Hurts, Marks}}},
    {"blight", {Cue::Shoot, {Hurts, Poisons, Weakens}}},
    {"whiteout", {Cue::Shoot, {Hurts, Slows}}},

    {"scout", {Cue::Drone, {Hurts}}},
    {"duster", {Cue::Drone, {Hurts, Poisons, Weakens}}},
    {"flurry", {Cue::Drone, {Hurts, Slows}}},
    {"gunship", {Cue::Drone, {Hurts}}},
    {"wisps", {Cue::Drone, {Hurts}}},

    {"salvage", {Cue::Kill, {Heals}}},
    {"bounty", {Cue::Kill, {Pays}}},
    {"momentum", {Cue::Kill, {Buffs}}},
    {"shrapnel", {Cue::Kill, {Hurts}}},
    {"reboot", {Cue::Kill, {Summons}}},
    {"hot-streak", {Cue::Crit, {Buffs}}},
    {"spark-gap", {Cue::Crit, {Hurts}}},
    {"siphon", {Cue::Crit, {Heals}}},
    {"fire-mission", {Cue::Crit, {Hurts}}},
    {"brittle", {Cue::Shoot, {Buffs}}},
    {"catalysis", {Cue::Drone, {Buffs}}},
    {"fresh-load", {Cue::Reload, {Buffs}}},
    {"cover-fire", {Cue::Reload, {Hurts}}},
    {"cold-snap", {Cue::Reload, {Hurts, Freezes}}},
    {"last-rounds", {Cue::RunLow, {Buffs}}},
    {"recoil-spring", {Cue::GetHit, {Hurts, Pushes}}},
    {"rupture", {Cue::GetHit, {Hurts, Poisons}}},
    {"flight", {Cue::GetHit, {Buffs}}},
    {"stand-firm", {Cue::GetHit, {Buffs}}},
    {"riposte", {Cue::GetHit, {Buffs}}},
    {"deflector", {Cue::Wait, {Guards}}},
    {"dug-in", {Cue::Wait, {Buffs}}},
    {"parting-gift", {Cue::Walk, {Hurts}}},
    {"static", {Cue::Ability, {Hurts}}},
    {"encore", {Cue::Ability, {Buffs}}},
    {"smelt", {Cue::Scrap, {Heals}}},
    {"surge", {Cue::Repair, {Hurts}}},
};

/// Enough fights to hold every gun, and to carry every item, once.
constexpr int GunFights = 10;
constexpr int ItemFights = 4;
// Counted in steps of the game, so `Game.Step(2 * Second)` takes 120 of them.
constexpr int Second = 60;

// The key is what follows the last slash: "modules/weapons/icepick" is looked up as "icepick". A
// name without a slash is used whole, because adding 1 to `npos` gives 0. A missing key makes `at`
// throw.
const Promise& PromiseOf(const Asset& piece) {
    return Promises.at(piece.AssetName().substr(piece.AssetName().rfind('/') + 1));
}

// Shields share the type Weapon with guns but have no weapon configuration, so `hasGun` separates
// the two. Drones are asked for with false.
std::vector<CharacterModuleConfiguration*> Modules(CharacterModuleType type, bool hasGun) {
    auto modules = AssetCatalog::Instance()->All<CharacterModuleConfiguration>();
    std::erase_if(modules, [&](const auto* module) {
        return module->CharacterModuleType() != type || (module->WeaponConfiguration() != nullptr) != hasGun;
    });
    return modules;
}

/// A robot that aims by itself.
class Arsenal : public Sparring, public testing::WithParamInterface<int> {
protected:
    void TearDown() override { EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{}); }

    // The difficulty is set before the level is entered, so that the fight begins with it.
    void EnterLevel() {
        SettingsManager::Difficulty().Change(DifficultyType::Autoaim);
        Enter();
    }

    // Amounts add up, so a change is undone by adding its negative.
    static void Change(Stat stat, float amount) { Horde().AddEntityValue(Robot().EntityIndex(), stat, 0, amount); }

    /// Stops all that could be taken for the effect on trial: actions, drones and self-repair.
    static void Silence() {
        ActionManager::Instance()->RemoveAllPlayerActions(Robot().EntityIndex());
        // Whatever the modifier was, this leaves it at -1: from 0.25 it adds -1.25, and from -1 it
        // adds 0, so repeated calls do no harm. `Hold` relies on it for drones, as its +1 then
        // brings the modifier back to 0.
        Change(Stat::Extra_DroneRoundsPerMinute, -Robot().EntityValueData().DroneRoundsPerMinute.Modifier() - 1);
        Change(Stat::General_HealingRegeneration, -Robot().EntityValueData().HealingRegeneration.Modifier() - 1);
    }

    /// Starts or ends what goes on for as long as the cue does.
    void Hold(Cue cue, Side hand, bool isOn) {
        const Control trigger = hand == Side::Left ? Control::MouseLeft : Control::MouseRight;
        if (cue == Cue::Shoot || cue == Cue::Kill || cue == Cue::Crit || cue == Cue::RunLow)
            Game.Mouse().Set(trigger, isOn ? 1.0f : 0.0f);
        if (cue == Cue::Walk)
            Game.Keyboard().Set(Control::W, isOn ? 1.0f : 0.0f);
        // A critical hit needs both the trigger above and the raised chance.
        if (cue == Cue::Crit || cue == Cue::Drone)
            Change(cue == Cue::Crit ? Stat::Attack_CriticalChance : Stat::Extra_DroneRoundsPerMinute, isOn ? 1 : -1);
        if (cue == Cue::GetHit)
            for (const int index : Dummies)
                Horde().Entities()[index]._canAttack = isOn;
    }

    /// Brings the cue about until the action triggers, and tells whether it did.
    bool Provoke(Cue cue, int slot) {
        // What lasts is started first, then the single event is set off, and then the game steps
        // until the action in `slot` reports a trigger. The right trigger is used, so the gun must
        // be in the right hand.
        Hold(cue, Side::Right, true);
        if (cue == Cue::Reload || cue == Cue::RunLow)
            Robot().CombatController()->SetCurrentAmmunition(Robot().CombatController()->MaximumAmmunition() * 2 / 5);
        if (cue == Cue::Ability)
            Robot().InputController()->HandleOnLegsAction();
        if (cue == Cue::Scrap)
            PlayerManager::Instance()->AddScrap(1);
        if (cue == Cue::Repair)
            ActionManager::Instance()->ChangeHealth(1, false, Self()._id, Self()._id, nullptr, false, Start, Axis::Up,
                                                    false);
        // Until the trigger, each step renews the state to compare with, so damage and healing
        // from before it are forgotten. On the step that triggers, the check returns before
        // `Remember`, and what the action did in that step is kept.
        const auto hasTriggered = [&] {
            if (ActionManager::Instance()->GetActionData(slot).LastTriggerFrame >= 0)
                return true;
            if (cue == Cue::Kill)
                KeepDummiesFrail();
            Remember();
            return false;
        };
        // Gives up after 3600 steps. The cue is ended below in either case, so that a failure does
        // not leave a button pressed.
        const bool isTriggered = Game.StepUntil(hasTriggered, 60 * Second);
        Hold(cue, Side::Right, false);
        return isTriggered;
    }

    /// Makes the present the state against which effects are seen.
    void Remember() {
        // Half health leaves room for healing to show. `SurroundRobot` must come before this call,
        // since the damage records are cleared for the current `Dummies`.
        Self()._normalizedHealth = Wounded;
        _scrap = PlayerManager::SaveData().Scrap;
        for (const int index : Dummies)
            Horde().Entities()[index]._lastHealthDamageTaken = Horde().Entities()[index]._lastShieldDamageTaken = 0;
    }

    /// Steps until all that was promised has been seen.
    void ExpectEffects(const Promise& promise, const std::vector<float>& stats) {
        // A copy from which effects are struck as they appear, because a push may be over before a
        // poison starts. On a timeout only the first one left is named.
        std::set<Effect> missing = promise.Effects;
        const auto hasSeenAll = [&] {
            std::erase_if(missing, [&](Effect effect) { return Shows(effect, stats); });
            return missing.empty();
        };
        if (!Game.StepUntil(hasSeenAll, 5 * Second))
            ADD_FAILURE() << "never seen: " << EnumName(*missing.begin());
    }

    void TryWeapon(EquipmentType slot) {
        const CharacterModuleConfiguration& module = *Build().Equipment(slot).Configuration();
        SCOPED_TRACE(module.AssetName());
        const Promise& promise = PromiseOf(module);
        const Side hand = slot == EquipmentType::LeftWeapon ? Side::Left : Side::Right;
        SurroundRobot();
        Remember();
        // The empty stats passed below are enough because no gun or drone promises Buffs, the one
        // effect that reads them.
        Hold(promise.When, hand, true);
        ExpectEffects(promise, {});
        Hold(promise.When, hand, false);
        // Its last shots must not count for the next.
        KillEnemies();
        // Shots still in the air get 120 steps to land before the next weapon is tried.
        Game.Step(2 * Second);
    }

    void TryAction(ActionConfiguration& action) {
        SCOPED_TRACE(action.AssetName());
        const Promise& promise = PromiseOf(action);
        ActionManager& actions = *ActionManager::Instance();
        SurroundRobot();
        Remember();
        Self()._normalizedShield = 1;
        Robot().CombatController()->EndReload();
        // Taken after the reload has ended and before the action is added, so that a difference
        // seen later can be put down to the action.
        const std::vector<float> stats = Numbers(Robot().EntityValueData());
        // `Silence` has removed the legs' ability along with the rest, so pressing its button
        // would do nothing without this.
        if (promise.When == Cue::Ability)
            actions.AddPlayerAction(*Build().Equipment(EquipmentType::Legs).Configuration()->Actions().front(),
                                    Self()._id, EquipmentType::Legs, false);
        // The action is added while the arguments are evaluated, and so it is in place before
        // `Provoke` starts the cue.
        ASSERT_TRUE(Provoke(promise.When, actions.AddPlayerAction(action, Self()._id, EquipmentType::Drone, false)));
        ExpectEffects(promise, stats);

        KillEnemies();
        // Walking ends the standing still by which a piece with the cue Wait was set off, such as
        // dug-in. With the enemies gone too, the stats must return to their old values within 360
        // steps.
        Hold(Cue::Walk, Side::Right, true);
        EXPECT_TRUE(Game.StepUntil([&] { return !Shows(Buffs, stats); }, 6 * Second)) << "a buff has stayed";
        Hold(Cue::Walk, Side::Right, false);
        Silence();
    }

    // An empty slot has no collectable and is passed over.
    void TryActions(const AbstractInstance& piece) {
        if (piece.Collectable())
            for (ActionConfiguration* action : piece.Collectable()->Actions())
                TryAction(*action);
    }

private:
    static constexpr float Wounded = 0.5f;

    /// Any hit kills, and the fallen are replaced.
    void KeepDummiesFrail() {
        // The reference writes the index of a replacement back into `Dummies`, so later checks
        // watch the new enemy. If none can be added, the old index stays.
        for (int& index : Dummies) {
            if (!Horde().Entities()[index].IsAlive())
                index = AddDummy().value_or(index);
            float& health = Horde().Entities()[index]._normalizedHealth;
            // One point of health, written as a share of the whole. Taking the minimum never heals
            // a dummy, nor revives a dead one that could not be replaced.
            health = std::min(health, 1 / DummyHealth);
        }
    }

    bool Shows(Effect effect, const std::vector<float>& stats) const {
        switch (effect) {
        // Compared in points, not shares: with 100 health, 0.51 is 1 point and too little, while
        // 0.52 is 2 points and counts. The single point given by the Repair cue stays below the
        // limit.
        case Heals: return (Self()._normalizedHealth - Wounded) * Robot().EntityValueData().MaxHealth.Value() > 1.5f;
        case Buffs: return Differ(stats, Numbers(Robot().EntityValueData()));
        case Pays: return PlayerManager::SaveData().Scrap > _scrap;
        case Guards: return Self()._extraShieldState == ExtraShieldState::Active;
        // A negative id marks a free place in the team.
        case Summons: return std::ranges::any_of(Horde().ActivePlayerTeamEntities(), [](int id) { return id >= 0; });
        // One dummy is enough, and different effects may be seen on different dummies.
        default: return std::ranges::any_of(Dummies, [&](int index) { return DummyShows(effect, index); });
        }
    }

    bool DummyShows(Effect effect, int index) const {
        const EntityInstanceData& dummy = Horde().Entities()[index];
        const EntityValueData& stats = Horde().EntityValues()[index];
        switch (effect) {
        // Damage to the shield counts too, so a hit that never reaches health is still seen.
        case Hurts: return dummy._lastHealthDamageTaken + dummy._lastShieldDamageTaken > 0;
        // The end time is not compared with the present, so a freeze that is already over still
        // counts.
        case Freezes: return dummy._freezeEndTime > 0;
        case Poisons: return dummy._poisoned > 0;
        case Pushes: return Length(dummy._externalForce) > 1;
        case Slows: return stats.MovementSpeedModifier.Value() < 0;
        case Weakens: return stats.PhysicalResistance.Modifier() < 0;
        case Marks: return dummy._statusIconActionIds[0] >= 0;
        default: return false;
        }
    }

    int _scrap = 0;
};

using Guns = Arsenal;
using Items = Arsenal;

// `Guns` and `Items` are two names for one fixture, which lets each have its own range of
// parameters. Case 3 wears guns 3 and 13, so ten cases cover up to twenty guns.
TEST_P(Guns, DoWhatTheirCardsSayForPlayersAndBosses) {
    const auto guns = Modules(CharacterModuleType::Weapon, true);
    const auto drones = Modules(CharacterModuleType::Drone, false);
    ASSERT_LE(std::ssize(guns), 2 * GunFights);
    // The remainder lets a short list serve all cases: of 5 drones, case 7 gets number 2.
    const auto choose = [](const auto& list, int place) { return CharacterModuleInstance(list[place % list.size()]); };
    for (AbstractPlayerData* build : {static_cast<AbstractPlayerData*>(&Build()),
                                      static_cast<AbstractPlayerData*>(PlayerManager::Instance()->FirstBoss())}) {
        build->Equip(choose(guns, GetParam()), EquipmentType::LeftWeapon);
        build->Equip(choose(guns, GetParam() + GunFights), EquipmentType::RightWeapon);
        build->Remove(EquipmentType::Drone);
    }
    Build().Equip(choose(drones, GetParam()), EquipmentType::Drone);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    Silence();
    for (const auto slot : {EquipmentType::LeftWeapon, EquipmentType::RightWeapon, EquipmentType::Drone})
        TryWeapon(slot);

    ASSERT_NO_FATAL_FAILURE(AlarmBoss());
    BossController& boss = *PlayerManager::Instance()->FindBossRobot(0);
    // Without its actions, the boss can score only with its guns.
    ActionManager::Instance()->RemoveAllPlayerActions(boss.EntityIndex());
    const Vec3 post = Robot().Position();
    for (const Side idleHand : {Side::Left, Side::Right}) {
        int hits = 0;
        const auto hasHit = [&] {
            // With the other enemies dead, a hit by the boss has to be on the player, who is
            // healed each step to last through the trial.
            KillEnemies();
            Self()._normalizedHealth = 1;
            // A boss aims with its body, so a gun that never strays can miss a player who never moves.
            Robot().MovementController()->Teleport(post + Euler(0, UpdateManager::Time() * 500, 0) * Axis::Forward);
            // Repeated each step, as the boss is still choosing for itself when to shoot.
            boss.CombatController()->Weapon(idleHand).SetIsShooting(false);
            // Counts steps with a hit, not hits: a volley that lands in one step adds 1.
            hits += boss.EntityInstanceData()._hitOtherCountPerFrame > 0 ? 1 : 0;
            return hits >= 3;
        };
        // A pause of 120 steps lets the shots of the hand tried before land without being counted
        // for this one.
        boss.CombatController()->SetBlockShootingByAction(true);
        Game.Step(2 * Second);
        boss.CombatController()->SetBlockShootingByAction(false);
        const auto slot = idleHand == Side::Left ? EquipmentType::RightWeapon : EquipmentType::LeftWeapon;
        EXPECT_TRUE(Game.StepUntil(hasHit, 90 * Second)) << boss.BossData().Equipment(slot).GUID();
    }
}

TEST_P(Items, DoWhatTheirCardsSay) {
    const auto items = AssetCatalog::Instance()->All<ItemConfiguration>();
    const auto shields = Modules(CharacterModuleType::Weapon, false);
    ASSERT_LE(items.size(), ItemFights * Build().Items().size());
    Build().Items() = {};
    // Case 1 takes items 1, 5, 9 and so on, so no item is worn in two cases.
    for (size_t place = GetParam(); place < items.size(); place += ItemFights)
        Build().Equip(ItemInstance(items[place]));
    Build().Equip(CharacterModuleInstance(shields[GetParam() % shields.size()]), EquipmentType::LeftWeapon);
    // Frost from the hand, and acid from the drone.
    Build().Equip(CharacterModuleInstance(&GetAsset<CharacterModuleConfiguration>("modules/weapons/icepick")),
                  EquipmentType::RightWeapon);
    Build().Equip(CharacterModuleInstance(&GetAsset<CharacterModuleConfiguration>("modules/drones/duster")),
                  EquipmentType::Drone);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());

    EXPECT_TRUE(HasStatsOf(Build().Equipment(), Build().Items()));
    for (size_t place = 0; place < Build().Items().size(); ++place) {
        ItemSlots without = Build().Items();
        // Empties one slot of the copy and keeps a pointer to what was in it, which is null for a
        // slot that was free. An item with modifiers must be missed when the stats are worked out
        // without it.
        const ItemConfiguration* item = std::exchange(without[place], {}).Configuration();
        if (item && !item->Modifiers().empty()) {
            EXPECT_FALSE(HasStatsOf(Build().Equipment(), without)) << item->AssetName();
        }
    }

    // Comes after the comparison of stats, because it changes two of them.
    Silence();
    TryActions(Build().Equipment(EquipmentType::LeftWeapon));
    for (const ItemInstance& item : Build().Items())
        TryActions(item);
}

INSTANTIATE_TEST_SUITE_P(Fights, Guns, testing::Range(0, GunFights));
INSTANTIATE_TEST_SUITE_P(Fights, Items, testing::Range(0, ItemFights));

} // namespace
} // namespace halvorn
