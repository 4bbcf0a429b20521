/*
 * Plays the first level through pad, keyboard, mouse and touch input, and checks what the robot,
 * its weapons, the camera and the boss make of it. The fixture settles the difficulty and reload
 * settings before it enters the game, so the tests start from the same rules. Input set on a
 * device is normally taken up by a later step of the game, which is why nearly every change is
 * followed by a few frames of Play. Play also refills the health of all active players, so that
 * enemies cannot end a test early.
 */
#include "control/AnimationController.h"
#include "control/BossInputController.h"
#include "control/CameraController.h"
#include "control/CombatController.h"
#include "control/InGameInterface.h"
#include "control/MovementController.h"
#include "control/PlayerInputController.h"
#include "control/TouchSteering.h"
#include "control/WeaponController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PreferenceStore.h"
#include "horde/EntityManager.h"
#include "particles/ParticleManager.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

/// Sticks and buttons that a test works directly.
struct FakeOverlay : TouchSource {
    // A missing element is created when first asked for, and a std::map keeps references to its
    // elements valid as more are added.
    std::map<ParticleUIElementType, TouchElementEvents> Elements;

    TouchElementEvents& TouchEvents(ParticleUIElementType element) override { return Elements[element]; }
};

/// The first level of a fresh run, with a pad beside the keyboard and the mouse.
class LevelControlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_game.FinishLoading());
        PlayerManager::SaveData().TutorialIndexIngame = IntMax;
        SettingsManager::Difficulty().Change(DifficultyType::Normal);
        SettingsManager::UseReload().Change(true);
        SettingsManager::UseEnergy().Change(false);
        ASSERT_TRUE(_game.EnterGame());
        _game.Step(3);
    }

    static PlayerController& Player(int slot = 0) { return *PlayerManager::Instance()->FindPlayerRobot(slot); }
    static PlayerInputController& Input() { return *Player().Owner().GetComponent<PlayerInputController>(); }
    static MovementController& Movement() { return *Player().MovementController(); }
    static CombatController& Combat() { return *Player().CombatController(); }
    // Falls back to the right hand when the left is not active, so the tests hold for whichever
    // side the robot is armed on.
    static Side ArmedHand() { return Combat().ActiveHands().Left ? Side::Left : Side::Right; }
    static Control Trigger() { return ArmedHand() == Side::Left ? Control::LeftTrigger : Control::RightTrigger; }
    static bool IsPressed(EquipmentType module) { return Input().EquipmentButtonInputs()[ToIndex(module)]; }
    // In degrees, with 0 towards positive z and -90 towards negative x.
    static float Facing() { return Yaw(Player().Owner().Forward()); }

    /// Runs frames in which nobody dies.
    void Play(int frames) {
        // Health is refilled before each step, so only damage of a full bar within one frame could
        // kill.
        for (int frame = 0; frame < frames; ++frame) {
            for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
                EntityManager::Instance()->Entities()[player->CurrentInstance()->EntityIndex()]._normalizedHealth = 1;
            _game.Step();
        }
    }

    // The game is still stepped while paused, so input goes on being read, and the pause is lifted
    // before returning.
    void PauseFor(int frames) {
        UpdateManager::Instance()->SetPaused(true);
        Play(frames);
        UpdateManager::Instance()->SetPaused(false);
    }

    // The game is declared before the pad, because the pad is built on the input system, and it
    // outlives the pad for the same reason.
    TestApplication _game;
    VirtualGamepad _pad{*InputSystem::Instance()};
};

TEST_F(LevelControlTest, ShotsPassThroughThePointerAndPadAndMouseTakeTurns) {
    const Vec2 pointer(900, 520);
    _game.Mouse().MoveTo(pointer);
    Play(10);
    // The pointer's ray is cut with the level plane at muzzle height. The floor lies lower, so a
    // point taken there would be seen by the slanted camera at the same pixel but lie in another
    // direction from the muzzle.
    const Vec3 muzzle = Player().Position() + Combat().GetAverageWeaponAimOffset();
    const Vec3 pointedAt =
        *CameraController::Instance()->SteadyCamera().ScreenPointToRay(pointer).HitPlane(muzzle, Axis::Up);
    const float towardsPointer = Yaw(pointedAt - muzzle);
    EXPECT_NEAR(Facing(), towardsPointer, 2);

    _pad.SetRightStick({-1, 0});
    Play(2);
    EXPECT_NEAR(Facing(), -90, 0.1f);
    // A move of a single pixel is enough to give the aim back to the mouse, and far too small to
    // matter within the margin of 2 degrees.
    _game.Mouse().MoveTo(pointer + Vec2(1, 0));
    _pad.SetRightStick({0, 0});
    Play(2);
    EXPECT_NEAR(Facing(), towardsPointer, 2);
}

TEST_F(LevelControlTest, AimingSlowsTheRobotAndNoWalkEndsInAWall) {
    _pad.SetLeftStick({0, 1});
    Play(1);
    // In the first frame of a walk the robot is moving but was not before; one frame later both
    // hold.
    EXPECT_TRUE(Movement().IsMoving() && !Movement().WasMoving());
    Play(1);
    EXPECT_TRUE(Movement().WasMoving());
    const float speed = Length(Movement().CurrentMovement());
    _pad.Press(Trigger());
    Play(45);
    // The trigger is held for 45 frames so that the speed can settle at 0.7 of the free walk
    // measured before.
    EXPECT_NEAR(Length(Movement().CurrentMovement()) / speed, 0.7f, 0.02f);
    _pad.Release(Trigger());

    for (const Vec2 direction : {Vec2(-1, 0), Vec2(-0.7f, -0.7f), Vec2(0, -1)}) {
        _pad.SetLeftStick(direction);
        // Each direction is held long enough to run into something, and the position is checked
        // after each frame, so even a brief step into a wall fails.
        for (int frame = 0; frame < 240; ++frame) {
            Play(1);
            ASSERT_FALSE(EntityManager::Instance()->IsBlocked(Player().Position()));
        }
    }
}

TEST_F(LevelControlTest, HeldKeysAndAStillMouseWorkOnAfterAPause) {
    _game.Mouse().MoveTo({1000, 360});
    _game.Keyboard().Press(Control::W);
    Play(5);
    const float facing = Facing();
    PauseFor(5);
    // Neither key nor mouse is touched after the pause, so walking and aiming have to go on from
    // the state they had before it. The margin of 10 degrees allows for the way the robot has
    // covered since.
    Play(2);
    EXPECT_TRUE(Movement().IsMoving());
    EXPECT_NEAR(Facing(), facing, 10);
}

TEST_F(LevelControlTest, AnEarlyShotCancelsAReloadAndALateOneWaitsForIt) {
    // The shot comes either at 0.3 of the reload, early enough to cancel it, or at 0.76, where the
    // reload runs to its end first.
    for (const auto& [waited, isCanceled] : {std::pair{0.3f, true}, {0.76f, false}}) {
        Combat().SetCurrentAmmunition(Combat().MaximumAmmunition() / 2);
        Play(1);
        ASSERT_TRUE(Combat().IsReloading());
        ASSERT_TRUE(_game.StepUntil([&, waited = waited] { return Combat().ReloadStep() >= waited; }));
        _pad.Press(Trigger());
        ASSERT_TRUE(_game.StepUntil([&] { return !Combat().IsReloading(); }));
        // The weapon began half full. A canceled reload leaves that half less the shot, so below
        // 0.5, while a completed one has filled the magazine, and a shot or two do not bring it
        // down to half.
        EXPECT_EQ(Combat().FillRate() < 0.5f, isCanceled);
        _pad.Release(Trigger());
        // Leaves time for any reload begun by the shots, so that the next round starts from a
        // weapon at rest.
        Play(90);
    }
}

TEST_F(LevelControlTest, NoChangeOfTheReloadSettingsLeavesTheWeaponsDry) {
    Combat().SetCurrentAmmunition(0);
    Play(5);
    // The switch to energy falls into the reload of an empty weapon, which must not stay reloading
    // for ever under the new rule.
    SettingsManager::UseEnergy().Change(true);
    Play(90);
    EXPECT_FALSE(Combat().IsReloading());

    Combat().SetCurrentAmmunition(0);
    SettingsManager::UseReload().Change(false);
    _pad.Press(Trigger());
    Play(30);
    // With reloading off, the emptied weapon is full again although the trigger has been held for
    // 30 frames.
    EXPECT_EQ(Combat().FillRate(), 1);
}

TEST_F(LevelControlTest, AnAimedArmActionTriggersOnReleaseAndOnlyTheLeftOneWhilePaused) {
    Input().SetCanShowAimMarkerLeft(true);
    Input().SetCanShowAimMarkerRight(true);
    for (const auto& [arm, shoulder, button] : {std::tuple(Side::Left, Control::LeftShoulder, EquipmentType::LeftArm),
                                                {Side::Right, Control::RightShoulder, EquipmentType::RightArm}}) {
        // The marker is brought up while the game runs, and the pause begins only just before the
        // release, so the two rounds differ in nothing but the release itself.
        for (const bool isPaused : {true, false}) {
            SCOPED_TRACE(fmt::format("{} {}", EnumName(button), isPaused));
            _pad.SetRightStick({1, 0});
            _pad.Press(shoulder);
            Play(2);
            EXPECT_TRUE(Input().IsAimMarkerShown(arm));
            UpdateManager::Instance()->SetPaused(isPaused);
            _pad.Release(shoulder);
            // Only the input is updated here, not the whole game, because the press lasts a single
            // frame and the Play that follows clears it.
            InputSystem::Instance()->Update();
            EXPECT_FALSE(Input().IsAimMarkerShown(arm));
            // Of the four cases only the right arm released during the pause is ignored.
            EXPECT_EQ(IsPressed(button), !isPaused || arm == Side::Left);
            UpdateManager::Instance()->SetPaused(false);
            Play(1);
            EXPECT_FALSE(IsPressed(button));
        }
    }
    // The last round aimed the right arm along positive x with the stick fully out, so its target
    // lies more than 5 units to that side.
    EXPECT_GT(Input().AimTargetPointGroundAction().x, Player().Position().x + 5);
}

TEST_F(LevelControlTest, TouchSticksAimBeforeTheyFireAndAnArmActionLandsWhereItWasDragged) {
    using enum ParticleUIElementType;
    SettingsManager::UseTouchUI().Change(true);
    FakeOverlay overlay;
    const TouchSteering steering(Input(), overlay);
    Play(1);
    // A drag of 0.05 already turns the robot but does not fire; at 0.1 it does both.
    for (const auto& [push, fires] : {std::pair{0.05f, false}, {0.1f, true}}) {
        overlay.Elements[AimStick].OnDrag.Raise({-push, 0});
        Play(1);
        EXPECT_NEAR(Facing(), -90, 0.1f);
        EXPECT_EQ(Combat().Weapon(ArmedHand()).IsShooting(), fires);
    }
    overlay.Elements[AimStick].OnDragEnded.Raise({});
    // No frame is played after the drag ends, so the weapon has to stop within the event itself.
    EXPECT_FALSE(Combat().Weapon(ArmedHand()).IsShooting());

    TouchElementEvents& arm = overlay.Elements[ActionLeftArm];
    arm.OnTouchStarted.Raise();
    arm.OnDrag.Raise({0, 0.5f});
    Play(1);
    // The drag ends before the touch does, and the aimed position has to survive until the touch
    // ends and presses the button.
    arm.OnDragEnded.Raise({});
    arm.OnTouchEnded.Raise();
    EXPECT_TRUE(IsPressed(EquipmentType::LeftArm) && Input().HasAimPositionForActions());
    // Half a drag upwards puts the target 4 units ahead of the robot along z.
    EXPECT_NEAR(Input().AimTargetPointGroundAction().z - Player().Position().z, 4, 0.2f);
}

TEST_F(LevelControlTest, AutoShootFiresUntilATriggerIsPulledAndIsRemembered) {
    _pad.Tap(Control::RightStickPress);
    Play(2);
    EXPECT_TRUE(Combat().Weapon(ArmedHand()).IsShooting());
    // One tap of the trigger ends auto-shoot for good, not just while the trigger is down.
    _pad.Tap(Trigger());
    Play(2);
    EXPECT_FALSE(Combat().Weapon(ArmedHand()).IsShooting());

    _pad.Tap(Control::RightStickPress);
    Play(1);
    _game.Restart();
    // The preference is kept for each slot, here slot 0, and is read only after the restart so
    // that it must have been stored.
    EXPECT_EQ(Preferences::Instance()->GetInt("AutoShoot_0"), 1);
}

TEST_F(LevelControlTest, AJoiningPlayerFiresAtOnceAndStaysInTheSharedView) {
    _pad.Tap(Control::Select);
    ASSERT_TRUE(_game.StepUntil([] { return CameraController::Instance()->TargetCount() == 2; }));
    // Both triggers are pulled because Trigger answers only for the first player's armed hand.
    _pad.Press(Control::LeftTrigger);
    _pad.Press(Control::RightTrigger);
    Play(40);
    EXPECT_GT(Player(1).CombatController()->FillRate(), 0);
    EXPECT_LT(Player(1).CombatController()->FillRate(), 1);
    // The pad now belongs to the second player, so the first one's magazine has to be untouched.
    EXPECT_EQ(Combat().FillRate(), 1);

    const CameraController& rig = *CameraController::Instance();
    // With two targets the camera stands over the midpoint between them; height is left out.
    EXPECT_LT(Distance(XZ(rig.Position()), XZ(Player(0).Position() + Player(1).Position()) / 2.f), 1e-3f);
    for (const Vec3 far : {Vec3(99, 0, 99), Vec3(-99, 0, -99)}) {
        // A point 99 units off in both directions is far outside the picture and has to be brought
        // back to viewport coordinates between 0 and 1.
        const Vec3 bound = Movement().BoundToView(rig.Position() + far, rig.Position());
        EXPECT_TRUE((Rect{{0, 0}, {1, 1}}).Contains(Vec2(rig.SteadyCamera().WorldToViewportPoint(bound))));
    }
}

TEST_F(LevelControlTest, AHitFromBehindIsToldFromOneInFront) {
    for (const float side : {1.f, -1.f}) {
        ParticleManager::Instance()->OnPlayerHit.Raise(Player().EntityIndex(), 0.1f, {},
                                                       Player().Owner().Forward() * side);
        // The angle is stored in turns: 0 for a hit along the robot's facing, with cosine 1, and
        // half a turn for the opposite, with cosine -1. The cosine also makes 0 and a full turn
        // count as equal.
        EXPECT_NEAR(std::cos(Player().Animator()->GetFloat("HitAngle") * Tau), side, 1e-3f);
    }
}

TEST_F(LevelControlTest, TheAnimatorIsWrittenOnlyWhenAValueDiffersFromTheOneItGaveBack) {
    AnimationController& animation = *Player().AnimationController();
    Animator& animator = *Player().Animator();
    // Each time the animator is changed behind the controller's back, to see whether the controller writes again.
    for (const auto& [value, written] : {std::pair(0.5f, 0.5f), {0.5f, 0.2f}, {0.0005f, 0.0005f}, {0.f, 0.2f}}) {
        // The animator holds 0.2 before the second, third and fourth rounds. Repeating 0.5 writes
        // nothing, so 0.2 remains; 0.0005 is far from the remembered 0.5 and is written; 0 is too
        // close to the remembered 0.0005, so 0.2 remains again.
        SCOPED_TRACE(value);
        animation.SetReloadSpeedParameter(value);
        EXPECT_EQ(animator.GetFloat("ReloadSpeed"), written);
        animator.SetFloat("ReloadSpeed", 0.2f);
    }
    animation.SetIsCrouchingParameter(true);
    animator.SetBool("IsCrouching", false);
    // The controller still remembers true, so this call leaves the animator's false in place.
    // Passing false and then true changes the remembered value twice, and the second change is
    // written.
    animation.SetIsCrouchingParameter(true);
    EXPECT_FALSE(animator.GetBool("IsCrouching"));
    animation.SetIsCrouchingParameter(false);
    animation.SetIsCrouchingParameter(true);
    EXPECT_TRUE(animator.GetBool("IsCrouching"));
}

TEST_F(LevelControlTest, OwnerIdsAreDistinctAndLeadBackToTheirSlots) {
    // Robots are numbered after the places of the horde: four player slots first, then the bosses.
    const int firstPlayer = EntityManager::Instance()->MaximumEntities();
    const int robots = 4 + static_cast<int>(PlayerManager::Instance()->Bosses().size());
    std::map<int, int> slotOfOwner;
    for (int robot = 0; robot < robots; ++robot) {
        for (const bool isLeft : {true, false}) {
            const Team team = robot < 4 ? Team::Player : Team::Enemy;
            slotOfOwner[WeaponController::EntityValueIndexToOwnerId(firstPlayer + robot, isLeft, team)] =
                firstPlayer + robot;
        }
    }
    // Two hands sharing an id would fall on one key and make the map smaller than two entries for
    // each robot.
    EXPECT_EQ(std::ssize(slotOfOwner), 2 * robots);
    for (const auto& [owner, slot] : slotOfOwner)
        EXPECT_EQ(WeaponController::OwnerIdToEntityValueIndex(owner), slot);
}

TEST_F(LevelControlTest, ABossWaitsForItsGateThenMovesFiresAndCanBeKnockedBack) {
    BossController& boss = *PlayerManager::Instance()->FindBossRobot(0);
    const Vec3 post = WithY(boss.Position(), 0);
    // The robot stands 3 units from the boss, so a boss that ignores it for 30 frames is really
    // waiting and not just out of reach.
    Movement().Teleport(post + Vec3(3, 0, 0));
    Play(30);
    EXPECT_EQ(boss.BossInputController()->TargetEntityId(), BossInputController::NoTarget);

    boss.SetActive();
    EntityManager::Instance()->ActivateBosses();
    bool hasFired = false;
    float farthest = 0;
    for (int frame = 0; frame < 360; ++frame) {
        Play(1);
        hasFired |= boss.CombatController()->FillRate() < 1;
        // The greatest distance is kept rather than the last, since the boss may be back at its
        // post when the loop ends.
        farthest = std::max(farthest, Distance(boss.Position(), post));
        ASSERT_FALSE(EntityManager::Instance()->IsBlocked(boss.Position()));
    }
    EXPECT_EQ(boss.BossInputController()->TargetEntityId(), Player().EntityIndex());
    EXPECT_TRUE(hasFired);
    EXPECT_GT(farthest, 1);

    const Vec3 before = boss.Position();
    // The push points towards the player, and only movement along that line counts, so sideways
    // steps of the boss do not matter.
    const Vec3 inwards = Normalized(WithY(Player().Position() - before, 0));
    EntityManager::Instance()->Entities()[boss.EntityIndex()].SetExternalForce(inwards * 5.f);
    Play(3);
    EXPECT_GT(Dot(boss.Position() - before, inwards), 0.1f);
}

} // namespace
} // namespace halvorn
