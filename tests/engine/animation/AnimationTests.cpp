/*
 * Exercises animation from the text of a clip up to a posed figure. The first half builds a tiny
 * rig in memory and checks sampling, load errors and the clip player, whose result must agree with
 * the baked crowd frames. The second half drives the shipped robot through its animator:
 * parameters and triggers are set first, a step then moves the state machine and the bones, and
 * the tests read bone positions or state names afterwards.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/CrowdTemplate.h"
#include "engine/graphics/CrowdModel.h"
#include "engine/models/Model.h"
#include "engine/models/ModelRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/AllocationCount.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

/// A small rig, a figure of twice its size, and a clip "c" with these fields.
std::vector<ContentFile> WithClip(std::string_view fields) {
    // The rig declares two bones, but the clips and tests also use a LeftArm, the twin that comes
    // with RightArm. That makes three bones to pose, with RightArm at index 1. Doubled braces in
    // the last entry are literal braces to fmt, and the single pair takes the fields.
    return {
        {"rig.json", R"({"asset": "Model", "shapes": ["bone Body at 0 1 0", "bone RightArm under Body at 1 1 0"]})"},
        {"giant.json", R"({"asset": "Model", "rig": "rig", "shapes": ["bone Body at 0 2 0", "box 1 #fff"]})"},
        {"crowd.json", R"({"asset": "CrowdTemplate", "model": "giant", "clips": ["c"]})"},
        {"c.json", fmt::format(R"({{"asset": "AnimationClip", "rig": "rig", {}}})", fields)}};
}

TEST(AnimationClip, KeysEaseLoopAndMirror) {
    struct Case {
        const char* Fields;
        float Phase;
        float RightArmX;
    };
    // Distances follow from the move of 4. Easing in gives 4 * 0.25 = 1 halfway and easing out 4 *
    // 0.75 = 3. Phase 7 lies past the last key and holds 4. The key at .9 names only Body, so the
    // arm is still at 4 at 0.3. The looping clip wraps 1.75 to 0.75, halfway back from 4 to 0.
    // Mirroring swaps the arms and negates x, and the added 1 turns -4 into -3.
    const Case cases[] = {
        {R"("keys": ["1 linear: RightArm move 4 0 0"])", 0.25f, 1},
        {R"("keys": ["1 in: RightArm move 4 0 0"])", 0.5f, 1},
        {R"("keys": ["1 out: RightArm move 4 0 0"])", 0.5f, 3},
        {R"("keys": ["1 step: RightArm move 4 0 0"])", 0.9f, 0},
        {R"("keys": [".5: RightArm move 4 0 0"])", 7, 4},
        {R"("keys": [".1: RightArm move 4 0 0", ".9: Body 10", "1: rest"])", 0.3f, 4},
        {R"("loop": true, "keys": [".5: RightArm move 4 0 0"])", 1.75f, 2},
        {R"("keys": ["0: LeftArm move 4 0 0", "1: mirror 0"])", 1, -4},
        {R"("mirrored": true, "stance": "LeftArm move 4 0 0", "plus": "*Arm move 1 0 0")", 0, -3},
        {R"("reversed": true, "keys": ["1 linear: RightArm move 4 0 0"])", 0.25f, 3},
    };
    for (const Case& test : cases) {
        TestEngine engine(WithClip(test.Fields));
        // One entry for each bone of the rig, which Sample fills.
        BonePose pose[3];
        GetAsset<AnimationClip>("c").Sample(test.Phase, pose);
        EXPECT_NEAR(pose[1].Offset.x, test.RightArmX, 1e-4f) << test.Fields;
    }
}

TEST(AnimationClip, FaultyKeysStopTheLoad) {
    // In turn: a bone the rig lacks, keys that go back in time, a copy of a key that does not
    // exist, and a missing colon.
    for (const char* keys : {R"("0: Tail 10")", R"(".5: Body 1", ".2: Body 2")", R"("0: copy .5")", R"("0 Body 1")"}) {
        EXPECT_THROW(TestEngine(WithClip(fmt::format(R"("keys": [{}])", keys))), ContentError) << keys;
    }
}

TEST(ClipPlayer, PosesALargerFigureAsTheCrowdDoesAndHoldsTheEnd) {
    // The figure's Body rests at height 2 against 1 in the rig, so the move of -0.5 is scaled to
    // -1 and Body ends at height 1. The quarter turn carries the arm from one unit along x to one
    // unit along -z, which gives (0, 1, -1).
    TestEngine engine(WithClip(R"("length": 2, "keys": ["1 linear: Body 0 90 move 0 -.5 0"])"));
    SceneObject& figure = SceneObject::Create("figure");
    CreateBones(GetAsset<Model>("giant").Bones(), figure);
    auto& player = figure.AddComponent<ClipPlayer>();
    player.AddClip("Open", GetAsset<AnimationClip>("c"));
    player.SetSpeed("Open", 2);
    // The clip has no key for this bone, so a rotation set by hand must outlast the playing.
    figure.Find("LeftArm")->SetLocalRotation(Euler(30, 0, 0));

    EXPECT_FALSE(player.Play("Close"));
    EXPECT_TRUE(player.Play("Open"));
    // 30 frames are half a second, which double speed turns into clip time 1. The next 35 frames
    // run past the length of 2, where the player stops but leaves the last pose standing.
    engine.Step(30);
    EXPECT_NEAR(player.Time("Open"), 1, 1e-3f);
    engine.Step(35);

    EXPECT_FALSE(player.IsPlaying());
    EXPECT_LT(Distance(figure.Find("RightArm")->Position(), Vec3(0, 1, -1)), 1e-4f);
    EXPECT_EQ(figure.Find("LeftArm")->LocalRotation(), Euler(30, 0, 0));
    const auto baked = GetAsset<CrowdTemplate>("crowd").Bake();
    // The last three matrices are the final frame. Each carries a point from the rest pose to the
    // animated one, so the arm's rest position (1, 2, 0) must land where the player put the arm.
    EXPECT_LT(Distance(TransformPoint(baked->Frames().last(3)[1], Vec3(1, 2, 0)), Vec3(0, 1, -1)), 1e-4f);
}

TEST(ClipPlayer, AClipFirstPlayedInTheMiddleOfPlayAsksTheHeapForNothing) {
    TestEngine engine(WithClip(R"("keys": ["1 linear: Body 0 90"])"));
    SceneObject& lid = SceneObject::Create("lid");
    CreateBones(GetAsset<Model>("giant").Bones(), lid);
    auto& player = lid.AddComponent<ClipPlayer>();
    player.AddClip("Open", GetAsset<AnimationClip>("c"));
    engine.Step(2);

    // Counting starts here, after the clip was added and two frames have run, so that only the
    // first Play and its frame are measured.
    const AllocationCount allocations;
    EXPECT_TRUE(player.Play("Open"));
    engine.Step();
    EXPECT_NE(lid.Find("Body")->LocalRotation(), NoRotation);
    if (AllocationCount::IsAvailable()) {
        EXPECT_EQ(allocations.Count(), 0);
    }
}

class RobotAnimator : public testing::Test {
protected:
    // The bones are made after the Animator was added, because a constructor body runs after the
    // member initialisers. The animator binds to them later, in BuildAvatar.
    RobotAnimator() { CreateBones(GetAsset<Model>("models/rigs/robot").Bones(), Robot); }

    static const AnimatorController* Controller(const std::string& name) {
        return &GetAsset<AnimatorController>("clips/robot/controllers/" + name);
    }
    Vec3 At(std::string_view bone) { return Robot.Find(bone)->Position(); }

    static constexpr int ActionLayer = 6;

    // The order of these three members matters: creating an object and fetching the controller
    // both need the running engine, and the animator needs its object.
    TestEngine Game{ShippedContent({"models/rigs", "clips/robot"})};
    SceneObject& Robot = SceneObject::Create("robot");
    Animator& Player = Robot.AddComponent<Animator>(Animator::Settings{Controller("game"), true});
};

TEST_F(RobotAnimator, StaysInItsRestPoseUntilItHasAnAvatar) {
    const Vec3 rest = At("RightHand");
    Game.Step(5);
    EXPECT_EQ(At("RightHand"), rest);
    Player.BuildAvatar();
    Game.Step();
    EXPECT_LT(At("RightHand").y, 1);
}

TEST_F(RobotAnimator, AimsStraightAheadWhileStrafingAndFollowsAHandGoal) {
    Player.BuildAvatar();
    Player.SetFloat("MovementSpeed", 0.7f);
    Player.SetFloat("HorizontalMovement", 1);
    Player.SetLayerWeight(2, 1);
    Player.Step(10);
    // The hand points forward while the hips turn towards the strafe, so the upper body has to
    // undo the turn of the legs.
    EXPECT_LT(Angle(Robot.Find("RightHand")->Right(), Axis::Forward), 0.1f);
    EXPECT_NEAR(At("RightHand").y, 1.2f, 0.15f);
    EXPECT_GT(Robot.Find("Hips")->Forward().x, 0.5f);

    // The goal is set from inside the event, which the animator raises while it steps. Euler(0,
    // 90, 0) turns forward to the right, and the left hand is measured along its negated axis
    // because it mirrors the right one.
    Player.OnInverseKinematics.Subscribe(&Robot, [&] { Player.SetHandGoal(HandGoal::Left, Euler(0, 90, 0), 1); });
    Game.Step();
    EXPECT_LT(Angle(-Robot.Find("LeftHand")->Right(), Axis::Right), 0.1f);
}

TEST_F(RobotAnimator, FallsAndGetsUpAgain) {
    Player.BuildAvatar();
    Player.SetBool("IsDead", true);
    Game.Step();
    EXPECT_TRUE(Player.IsInTransition(0));
    Game.Step(200);
    EXPECT_LT(At("Head").y, 0.4f);
    Player.SetBool("IsDead", false);
    Game.Step(90);
    EXPECT_GT(At("Head").y, 1.4f);
}

// No avatar is built here: the state machine advances without one.
TEST_F(RobotAnimator, ActionsPlayOnceButWorkLastsWhileItIsAskedFor) {
    constexpr float Kick = 11;
    Player.SetFloat("SpecialAnimationType", Kick);
    Player.SetTrigger("StartSpecialAnimation");
    Game.Step();
    EXPECT_EQ(Player.CurrentState(0), "Act");
    EXPECT_EQ(Player.CurrentState(ActionLayer), "Act");
    Game.Step(60);
    EXPECT_EQ(Player.CurrentState(0), "Move");

    Player.SetFloat("SpecialAnimationType", 0);
    // 150 frames outlast the 60 within which the kick was over, so Work has to be sustained by the
    // trigger set anew in each frame.
    for (int frame = 0; frame < 150; ++frame) {
        Player.SetTrigger("StartSpecialAnimation");
        Game.Step();
        ASSERT_EQ(Player.CurrentState(ActionLayer), "Work");
    }
    // Clears a start request that may still be pending, which could otherwise compete with the
    // stop.
    Player.ResetTrigger("StartSpecialAnimation");
    Player.SetTrigger("StopSpecialAnimation");
    Game.Step();
    EXPECT_EQ(Player.CurrentState(ActionLayer), "None");
}

TEST_F(RobotAnimator, ADanceMovesTheObjectAndLeavesNoTrace) {
    Player.BuildAvatar();
    // A step of no time poses the bones without advancing, which gives a reference for the end of
    // the test.
    Player.Step(0);
    const Vec3 hips = Robot.Find("Hips")->LocalPosition();

    Player.SetAppliesRootMotion(true);
    Player.SetController(Controller("dance-shuffle"));
    Game.Step(45);
    EXPECT_LT(Robot.Position().x, -0.1f);
    // The sideways travel has gone into the object, so the hips must not carry it a second time.
    EXPECT_EQ(Robot.Find("Hips")->LocalPosition().x, 0);

    Player.SetAppliesRootMotion(false);
    Player.SetController(Controller("game"));
    Player.Step(0);
    EXPECT_EQ(Robot.Find("Hips")->LocalPosition(), hips);
}

TEST_F(RobotAnimator, DampingDoesNotDependOnTheFrameRate) {
    // One step as long as the damping time covers 1 - 1/e, about 0.63 of the way. Ten steps of a
    // tenth each leave (e^-0.1)^10 = 1/e of the distance, so both end at the same value.
    Player.SetFloat("ForwardMovement", 1, 0.1f, 0.1f);
    for (int frame = 0; frame < 10; ++frame) {
        Player.SetFloat("HorizontalMovement", 1, 0.1f, 0.01f);
    }
    EXPECT_NEAR(Player.GetFloat("ForwardMovement"), 0.63f, 0.01f);
    EXPECT_NEAR(Player.GetFloat("HorizontalMovement"), Player.GetFloat("ForwardMovement"), 1e-4f);
}

} // namespace
} // namespace halvorn
