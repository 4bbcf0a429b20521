/*
 * Plays out how input devices turn into players and what that does to their robots, their bars and
 * the running fight. A device's first press of a join button gives it a player in a free slot; the
 * next press takes that player out again and hands the devices back to the first player. The tests
 * press through virtual devices, let some frames pass, then read the active slots, entity records,
 * particles or log.
 */
#include "control/MovementController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "hud/PauseMenuController.h"
#include "particles/ParticleManager.h"
#include "players/BossController.h"
#include "players/InputsManager.h"
#include "support/FirstFight.h"

namespace halvorn {
namespace {

/// A keyboard, a mouse and four pads, all the first player's to begin with.
class Joining : public FirstFight {
protected:
    static PlayerManager& Players() { return *PlayerManager::Instance(); }
    // The players' records follow the horde's in one array: slot 1 is at MaximumEntities() + 1.
    static EntityInstanceData& RecordOf(int slot) { return Horde().Entities()[Horde().MaximumEntities() + slot]; }

    // Keeps the order of ActivePlayers(), which is not sorted by slot: one that is filled again
    // later comes last, as in {0, 2, 1}.
    static std::vector<int> ActiveSlots() {
        std::vector<int> slots;
        for (const PlayerData* player : Players().ActivePlayers())
            slots.push_back(player->Index());
        return slots;
    }

    /// The living particles of a kind that follow one robot.
    static int CountOn(const AbstractPlayerController& robot, const ParticleConfiguration& kind) {
        constexpr int LargerThanAnyPool = 1 << 15;
        int count = 0;
        // The lookup goes by render type, so the id is compared as well; slots that give null are
        // passed over.
        for (int slot = 0; slot < LargerThanAnyPool; ++slot)
            if (const ParticleData* particle = ParticleManager::Instance()->FindParticle(kind.RenderType(), slot))
                count += particle->ConfigId == kind.Id() && particle->ParentEntityDataIndex == robot.TargetId();
        return count;
    }

    // The press works as a toggle, so a second call with the same device undoes the first. The
    // frames afterwards give the change time to finish before a test looks at it.
    void PressJoin(VirtualDevice& device, Control button = Control::Select) {
        device.Tap(button);
        Game.Step(40);
    }

    void Enter() {
        ASSERT_TRUE(Game.EnterGame());
        KillEnemies();
    }

    // Must stay above Pads, whose initializers use it. The base class has built Game by then, so
    // the input system exists.
    InputSystem& Input = *InputSystem::Instance();
    std::array<VirtualGamepad, 4> Pads{VirtualGamepad(Input), VirtualGamepad(Input), VirtualGamepad(Input),
                                       VirtualGamepad(Input)};
};

TEST_F(Joining, EachPadBringsAPlayerWhoDrivesOnlyTheirOwnRobot) {
    PressJoin(Pads[0]);
    PressJoin(Pads[1]);
    Enter();
    PressJoin(Pads[2]);
    // Slot 0 is the first player's, so three pads fill slots 1 to 3 and the fourth is turned away.
    PressJoin(Pads[3]);
    ASSERT_EQ(ActiveSlots(), (std::vector{0, 1, 2, 3}));
    EXPECT_TRUE(Game.Logged.Contains("Player Limit reached!"));

    for (int driver = 1; driver < Constants::MaximumPlayerCount; ++driver) {
        Pads[driver - 1].SetLeftStick({0, 1});
        Game.Step(3);
        for (int slot = 0; slot < Constants::MaximumPlayerCount; ++slot)
            EXPECT_EQ(Players().FindPlayerRobot(slot)->MovementController()->IsMoving(), slot == driver) << slot;
        // Let go, or this robot would still be moving when the next round expects a single driver.
        Pads[driver - 1].SetLeftStick({0, 0});
    }
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});
}

TEST_F(Joining, TheKeyboardTakesTheMouseButNeverTheFirstPlayersLastDevice) {
    PressJoin(Game.Keyboard(), Control::Insert);
    EXPECT_EQ(Players().FindActivePlayerDataForDevice(Game.Mouse().Device()), Players().FindActivePlayer(1));
    // The second press gives keyboard and mouse back, so that once the pads are gone the first
    // player holds just these two.
    PressJoin(Game.Keyboard(), Control::Insert);
    for (VirtualGamepad& pad : Pads)
        pad.Unplug();
    for (const bool isTouch : {false, true}) {
        SettingsManager::UseTouchUI().Change(isTouch);
        Game.Logged.Clear();
        PressJoin(Game.Keyboard(), Control::Insert);
        EXPECT_TRUE(Game.Logged.Contains("Cannot reassign last device!")) << isTouch;
        EXPECT_EQ(ActiveSlots(), std::vector{0});
        EXPECT_EQ(Players().FirstPlayer().Devices.size(), 2u);
    }
}

TEST_F(Joining, NobodyJoinsWhenTheFirstPlayerWouldKeepNoJoinButton) {
    // Only the pads can join now: one for each player.
    InputsManager::Instance()->JoinAction()->ApplyBindingOverride(1, "");
    // Pads[0] is now the last pad, so giving it to a new player would leave the first player none
    // to join with.
    for (int pad = 1; pad < 4; ++pad)
        Pads[pad].Unplug();
    PressJoin(Pads[0]);
    EXPECT_TRUE(Game.Logged.Contains("Cannot reassign last device!"));
    EXPECT_EQ(ActiveSlots(), std::vector{0});

    VirtualGamepad another(Input);
    Game.Step();
    PressJoin(Pads[0]);
    EXPECT_EQ(ActiveSlots(), (std::vector{0, 1}));
}

TEST_F(Joining, APlayerWhoLeavesWithADeviceStillLinkedIsToldAndGivesItBack) {
    PressJoin(Game.Keyboard(), Control::Insert);
    ASSERT_EQ(ActiveSlots(), (std::vector{0, 1}));
    // Player 1 holds the keyboard and the mouse, so losing the mouse leaves one linked device, the
    // 1 in the message.
    Game.Mouse().Unplug();
    Game.Step(2);
    EXPECT_EQ(ActiveSlots(), std::vector{0});
    EXPECT_TRUE(Game.Logged.Contains("Player 1 still has 1 active devices linked but gets deactivated now."));
    EXPECT_EQ(Players().FindActivePlayerDataForDevice(Game.Keyboard().Device()), &Players().FirstPlayer());
}

TEST_F(Joining, ANewRunSeatsThePlayersInSlotOrderEachWithTheirOwnPad) {
    PressJoin(Pads[0]);
    PressJoin(Pads[1]);
    // Pads[0] leaves slot 1 again, which opens a gap below the player of Pads[1] in slot 2.
    PressJoin(Pads[0]);
    ASSERT_EQ(ActiveSlots(), (std::vector{0, 2}));

    LevelManager::Instance()->NewGame();
    Game.Step(2);
    EXPECT_EQ(ActiveSlots(), (std::vector{0, 1}));
    EXPECT_EQ(Players().FindActivePlayerDataForDevice(Pads[1].Device()), Players().FindActivePlayer(1));
    EXPECT_NE(Players().FindPlayerRobot(1), nullptr);
    EXPECT_EQ(PlayerManager::SaveData().PlayerDatas[2].CurrentInstance(), nullptr);
    std::vector<int> inactive;
    for (const PlayerData* player : Players().InactivePlayers())
        inactive.push_back(player->Index());
    EXPECT_EQ(inactive, (std::vector{2, 3}));

    // The new run moved the player of Pads[1] down to slot 1, so this press frees that slot for
    // Pads[0].
    PressJoin(Pads[1]);
    EXPECT_EQ(ActiveSlots(), std::vector{0});
    PressJoin(Pads[0]);
    EXPECT_EQ(ActiveSlots(), (std::vector{0, 1}));
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});
}

TEST_F(Joining, APulledPadPausesTheFightAndItsPlayerComesBackWithTheHealthLeft) {
    PressJoin(Pads[0]);
    PressJoin(Pads[1]);
    Enter();
    RecordOf(1)._normalizedHealth = 0.3f;
    Pads[0].Unplug();
    Game.Step(5);
    EXPECT_EQ(ActiveSlots(), (std::vector{0, 2}));
    ASSERT_TRUE(UpdateManager::IsPaused());

    PauseMenuController::Instance()->Toggle();
    Game.Step(5);
    // Slot 1 is the free one, so Pads[2] takes over the player that Pads[0] left behind, health
    // included.
    PressJoin(Pads[2]);
    EXPECT_EQ(ActiveSlots(), (std::vector{0, 2, 1}));
    EXPECT_NEAR(RecordOf(1)._normalizedHealth, 0.3f, 0.05f);
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});
}

TEST_F(Joining, TheDeadHaveNoBarsAndTheRevivedOneSet) {
    PressJoin(Pads[0]);
    Enter();
    const ParticleSettings& kinds = ParticleManager::Instance()->Settings();
    PlayerController& robot = *Players().FindPlayerRobot(1);
    // The counts must match exactly, so a second set after a revival fails as much as a missing
    // one.
    const auto expectSets = [&](int count) {
        Game.Step(3);
        for (const ParticleConfiguration* kind :
             {kinds.HealthBarAllyParticleConfiguration, kinds.AmmunitionBarParticleConfiguration,
              kinds.LaserPointerParticleConfiguration})
            EXPECT_EQ(CountOn(robot, *kind), count) << kind->AssetName();
    };
    expectSets(1);
    RecordOf(1)._normalizedHealth = 0;
    expectSets(0);
    RecordOf(1)._normalizedHealth = 1;
    robot.Revive();
    expectSets(1);
}

TEST_F(Joining, ABossShowsItsBarOnlyWhileItIsActiveInViewAndAlive) {
    Enter();
    BossController& boss = *Players().FindBossRobot(0);
    // Taken before the first teleport, as the place from which the boss is out of view.
    const Vec3 start = Robot().Position();
    const auto barsSeenFrom = [&](Vec3 place) {
        Robot().MovementController()->Teleport(place);
        Game.Step(5);
        return CountOn(boss, *ParticleManager::Instance()->Settings().HealthBarEnemyParticleConfiguration);
    };
    // The four checks in turn: in view but not active, active and in view, active but out of view,
    // dead.
    EXPECT_EQ(barsSeenFrom(boss.Position()), 0);
    boss.SetActive();
    EXPECT_EQ(barsSeenFrom(boss.Position()), 1);
    EXPECT_EQ(barsSeenFrom(start), 0);
    boss.Kill();
    EXPECT_EQ(barsSeenFrom(boss.Position()), 0);
}

} // namespace
} // namespace halvorn
