/*
 * Tests how worn modules, difficulty and the presence of enemies change the way a robot or a boss
 * is handled. Each test puts a module into a build before it enters the level, empties the level
 * of enemies, and then works a virtual pad or waits for the boss. Where enemies matter, the
 * fixture kills all but a chosen one before each frame, so the outcome depends on that one alone.
 */
#include "content/Sparring.h"
#include "control/BossInputController.h"
#include "control/CombatController.h"
#include "control/PlayerInputController.h"
#include "control/WeaponController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "players/BossController.h"

namespace halvorn {
namespace {

/// Handling that depends on what a robot wears, or on whom it faces.
class EquippedControl : public Sparring {
protected:
    // Matches no index, so StepAloneWith then spares no enemy at all.
    static constexpr int Nobody = -1;

    // Replaces whatever the slot held. The tests call it before they enter the level, so that the
    // robot starts with the module.
    static void Wear(AbstractPlayerData& build, EquipmentType slot, const std::string& module) {
        build.Equipment()[ToIndex(slot)] =
            CharacterModuleInstance(&GetAsset<CharacterModuleConfiguration>("modules/" + module));
    }

    static CombatController& Combat() { return *Robot().CombatController(); }

    /// Runs frames in which no wave gets to stand beside the one enemy that is spared.
    void StepAloneWith(int spared, int frames) {
        // The killing is repeated before each step because new enemies may arrive in any frame.
        // Empty places and the player's own helpers are left alone.
        for (int frame = 0; frame < frames; ++frame) {
            for (int index = 0; index < Horde().MaximumEntities(); ++index)
                if (index != spared && Horde().Entities()[index].IsFilled() &&
                    Horde().Entities()[index]._team == Team::Enemy)
                    Horde().KillEntity(index);
            Game.Step();
        }
    }

    void EnterEmpty(DifficultyType difficulty) {
        SettingsManager::Difficulty().Change(difficulty);
        SettingsManager::UseReload().Change(true);
        Enter();
        KillEnemies();
        Game.Step(3);
    }

    VirtualGamepad Pad{*InputSystem::Instance()};
};

TEST_F(EquippedControl, LegsThatCannotStrafeDriveWhereTheAimPoints) {
    Wear(Build(), EquipmentType::Legs, "legs/wheelchair");
    EnterEmpty(DifficultyType::Autoaim);
    Pad.SetRightStick({1, 0});
    // The aim points east throughout: pushing up drives east, pulling down drives west, and
    // pushing sideways gives no movement, so the expected heading is the zero vector.
    for (const auto& [push, eastwards] : {std::pair{Vec2(0, 1), 1.f}, {Vec2(0, -1), -1.f}, {Vec2(1, 0), 0.f}}) {
        Pad.SetLeftStick(push);
        Game.Step(3);
        const Vec3 heading = Normalized(Robot().MovementController()->CurrentMovement());
        EXPECT_LT(Distance(heading, Vec3(eastwards, 0, 0)), 0.01f);
    }
}

TEST_F(EquippedControl, ASpinUpGunHoldsItsFireUntilItIsWarm) {
    Wear(Build(), EquipmentType::RightWeapon, "weapons/grinder");
    EnterEmpty(DifficultyType::Normal);
    const float pulled = UpdateManager::Time();
    Pad.Press(Control::RightTrigger);
    // The fill rate drops below 1 with the first round fired, so the time since the pull is the
    // warm-up, give or take a few frames.
    ASSERT_TRUE(Game.StepUntil([] { return Combat().FillRate() < 1; }));
    EXPECT_NEAR(UpdateManager::Time() - pulled, Combat().Weapon(Side::Right).WeaponConfiguration()->WarmUpDuration(),
                0.05f);
}

TEST_F(EquippedControl, AutoaimTurnsToAnEnemyAndAutoShootStopsWithoutOne) {
    Wear(Build(), EquipmentType::RightWeapon, "weapons/rivet-gun");
    EnterEmpty(DifficultyType::Autoaim);
    Pad.Tap(Control::RightStickPress);
    StepAloneWith(Nobody, 5);
    EXPECT_FALSE(Combat().IsShootingRight());

    std::optional<int> dummy = AddDummy();
    // Adds dummies until one is in plain sight or there is no more room. The hidden ones are
    // killed by StepAloneWith, which spares only the last.
    while (dummy && !Horde().IsFreeSight(Robot().Position(), *dummy))
        dummy = AddDummy();
    ASSERT_TRUE(dummy);
    const auto isEngaged = [&] {
        const Vec3 toDummy = Normalized(WithY(Horde().Entities()[*dummy]._position - Robot().Position(), 0));
        // A dot product above 0.9 means that the robot faces within about 26 degrees of the dummy;
        // height is left out on both sides.
        return Combat().IsShootingRight() && Dot(Robot().Owner().Forward(), toDummy) > 0.9f;
    };
    for (int frame = 0; frame < 120 && !isEngaged(); ++frame)
        StepAloneWith(*dummy, 1);
    EXPECT_TRUE(isEngaged());

    // Sparing nobody kills the dummy too, and the gun has to stop by itself because auto-shoot is
    // still on.
    StepAloneWith(Nobody, 5);
    EXPECT_FALSE(Combat().IsShootingRight());
}

TEST_F(EquippedControl, ABossUsesAModuleOnlyOnceItsWarningHasRunOut) {
    Wear(*PlayerManager::Instance()->FirstBoss(), EquipmentType::Legs, "legs/ranger");
    EnterEmpty(DifficultyType::Normal);
    AlarmBoss();
    const BossInputController& boss = *PlayerManager::Instance()->FindBossRobot(0)->BossInputController();
    float warnedUntil = -1;
    ASSERT_TRUE(Game.StepUntil([&] {
        Self()._normalizedHealth = 1;
        // Keeps the trigger time of the first warning only, so a later warning cannot move the
        // bound. It stays at -1 if a button goes down unannounced, and the check for a positive
        // time then fails.
        if (!boss.ActionName().empty())
            warnedUntil = warnedUntil < 0 ? boss.NextActiveActionTriggerTime() : warnedUntil;
        return std::ranges::count(boss.EquipmentButtonInputs(), true) > 0;
    }));
    EXPECT_GT(warnedUntil, 0);
    EXPECT_GE(UpdateManager::Time(), warnedUntil);
}

} // namespace
} // namespace halvorn
