/*
 * Drives the input system through virtual devices and checks what a player's actions report. A
 * test changes devices, then calls Step; the changes made since the last frame are worked through
 * in order, and the letters noted by Watch show which phases they caused. S, P and C therefore
 * tell a press that is still held ("SP") from one that is already over ("SPC"). Values are read
 * from the actions after the Step.
 */
#include "engine/input/PlayerInput.h"
#include "engine/input/RebindOperation.h"
#include "engine/input/VirtualDevices.h"
#include "engine/scene/SceneObject.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Tests refer to bindings by their index. In Fire, 1 is the mouse button and 3 is the empty
// binding, free to be filled. In Move, 0 is the stick, 1 the composite itself and 2 to 4 its
// parts, of which two mean up.
constexpr char Controls[] = R"({"asset": "InputActionAsset",
    "schemes": [{"name": "Desk", "devices": ["Keyboard", "Mouse"]}, {"name": "Pad", "devices": ["Gamepad"]}],
    "maps": [{"name": "Play", "actions": [
        {"name": "Move", "kind": "Value", "expects": "Vector2", "initialStateCheck": true, "bindings": [
            {"path": "<Gamepad>/leftStick", "deadZone": [0.1, 0.925]},
            {"composite": "Keys"},
            {"part": "up", "path": "<Keyboard>/w"}, {"part": "up", "path": "<Keyboard>/upArrow"},
            {"part": "right", "path": "<Keyboard>/d"}]},
        {"name": "Aim", "kind": "PassThrough", "expects": "Vector2", "bindings": [
            {"path": "<Gamepad>/rightStick", "deadZone": [0.1, 0.925]}, {"path": "<Mouse>/position"}]},
        {"name": "Fire", "bindings": [
            {"path": "<Gamepad>/rightTrigger"}, {"path": "<Mouse>/leftButton"}, {"path": "<Keyboard>/shift"}, {}]},
        {"name": "Back", "kind": "PassThrough", "bindings": [{"path": "*/{Cancel}"}, {"path": "*/{Back}"}]}]}]})";

class InputTest : public testing::Test {
protected:
    PlayerInput& AddPlayer() {
        return SceneObject::Create("player").AddComponent<PlayerInput>(GetAsset<InputActionAsset>("controls"));
    }

    InputAction& Action(std::string_view name) { return *_player.FindAction("Play", name); }

    /// Notes "S", "P" and "C" for the action's phases.
    void Watch(std::string_view name) {
        Action(name).OnStarted.Subscribe(&_player, [this] { _phases += 'S'; });
        Action(name).OnPerformed.Subscribe(&_player, [this] { _phases += 'P'; });
        Action(name).OnCanceled.Subscribe(&_player, [this] { _phases += 'C'; });
    }

    /// Runs a frame and gives the phases noted since the last.
    std::string Step() {
        _engine.Step();
        return std::exchange(_phases, "");
    }

    // Members are destroyed in reverse order, so this text outlives the engine and the handlers
    // that append to it.
    std::string _phases;
    TestEngine _engine{std::vector<ContentFile>{{"controls.json", Controls}}};
    InputSystem& _input = *InputSystem::Instance();
    VirtualKeyboard _keyboard{_input};
    VirtualMouse _mouse{_input};
    VirtualGamepad _pad{_input};
    // Comes last because it needs the engine with its loaded controls, and the devices should
    // exist before the player does.
    PlayerInput& _player = AddPlayer();
};

TEST_F(InputTest, AButtonReportsEveryPressOnceHoweverShortAndWhateverHoldsIt) {
    Watch("Fire");
    _mouse.Tap(Control::MouseLeft);
    EXPECT_EQ(Step(), "SPC");
    EXPECT_TRUE(_input.WasPressedThisFrame(Control::MouseLeft) && Action("Fire").WasPressedThisFrame());

    // A press taken at 0.55 has to survive the dip to 0.45, or the pull to 0.9 would report a
    // second one.
    for (const float pull : {0.3f, 0.55f, 0.45f, 0.9f})
        _pad.Set(Control::RightTrigger, pull);
    _keyboard.Press(Control::RightShift);
    // Shift is already down when the trigger is let go, so the action stays held and does not
    // cancel until shift is released too.
    _pad.Release(Control::RightTrigger);
    EXPECT_EQ(Step(), "SP");
    EXPECT_FALSE(_input.WasPressedThisFrame(Control::MouseLeft));
    _keyboard.Release(Control::RightShift);
    EXPECT_EQ(Step(), "C");
}

TEST_F(InputTest, SticksHaveARadialDeadZoneAndKeysMakeUnitDirections) {
    // Lengths from 0.1 to 0.925 are stretched to 0 to 1: (0.5125 - 0.1) / 0.825 = 0.5. Below that
    // range the result is 0 and above it 1, and the direction is kept.
    for (const auto& [deflection, expected] : {std::pair{0.09f, 0.f}, {0.5125f, 0.5f}, {0.93f, 1.f}, {0.f, 0.f}}) {
        _pad.SetLeftStick(Vec2(0.6f, -0.8f) * deflection);
        Step();
        EXPECT_LT(Distance(Action("Move").ReadValue(), Vec2(0.6f, -0.8f) * expected), 1e-5f) << deflection;
    }
    for (const Control key : {Control::W, Control::UpArrow, Control::D})
        _keyboard.Press(key);
    Step();
    // W and the up arrow are both "up" and count once, so the direction is the plain diagonal.
    EXPECT_LT(Distance(Action("Move").ReadValue(), Normalized(Vec2(1, 1))), 1e-5f);
}

TEST_F(InputTest, APassThroughFollowsWhicheverDeviceMovedLastAndSoDoesTheScheme) {
    int changes = 0;
    _mouse.MoveTo({400, 300});
    Step();
    // Subscribed after the first frame, so the choice of the first scheme is not counted.
    _player.OnControlsChanged.Subscribe(&_player, [&] { ++changes; });
    // This push stays inside the dead zone and must not take the action or the scheme from the
    // mouse.
    _pad.SetRightStick({0.05f, 0});
    Step();
    EXPECT_EQ(Action("Aim").ReadValue(), Vec2(400, 300));
    EXPECT_EQ(_player.CurrentControlScheme(), "Desk");

    _pad.SetRightStick({1, 0});
    Step();
    EXPECT_EQ(Action("Aim").ReadValue(), Vec2(1, 0));
    EXPECT_EQ(Action("Aim").ActiveDevice(), &_pad.Device());
    // The mouse has not moved since, and its position can still be had this way although ReadValue
    // now follows the stick.
    EXPECT_EQ(Action("Aim").Poll(true), Vec2(400, 300));
    EXPECT_EQ(_player.CurrentControlScheme(), "Pad");
    EXPECT_EQ(changes, 1);
}

TEST_F(InputTest, DisablingCancelsAndOnlyMoveIsPickedUpAgainWhileHeld) {
    Watch("Fire");
    _keyboard.Press(Control::W);
    _pad.Set(Control::RightTrigger, 0.7f);
    EXPECT_EQ(Step(), "SP");
    _player.SetEnabled(false);
    EXPECT_EQ(Step(), "C");
    EXPECT_EQ(Action("Move").ReadValue(), Vec2(0, 0));
    EXPECT_EQ(_player.CurrentControlScheme(), "");

    _player.SetEnabled(true);
    _pad.Set(Control::RightTrigger, 0.8f);
    // The trigger is still down from before and moves, but Fire must wait for a fresh press. Move
    // asks for an initial state check, so it takes up the held W at once.
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(Action("Move").ReadValue(), Vec2(0, 1));
    _pad.Release(Control::RightTrigger);
    _pad.Press(Control::RightTrigger);
    EXPECT_EQ(Step(), "SP");
}

TEST_F(InputTest, CancelIsReportedOnceAndSitsOnTheOtherButtonOfASwitchPad) {
    Watch("Back");
    VirtualGamepad mirrored(_input, GamepadFamily::Switch);
    _keyboard.Tap(Control::Escape);
    // Back has two bindings, yet one tap of Escape must give one press.
    EXPECT_EQ(Step(), "SPC");
    _pad.Tap(Control::ButtonSouth);
    mirrored.Tap(Control::ButtonEast);
    // Each pad taps the button that cancels on the other one, so nothing may be reported.
    EXPECT_EQ(Step(), "");
    _pad.Tap(Control::ButtonEast);
    mirrored.Tap(Control::ButtonSouth);
    EXPECT_EQ(Step(), "SPCSPC");
}

TEST_F(InputTest, APairedDeviceFeedsOnlyItsPlayerUntilItIsUnpaired) {
    PlayerInput& second = AddPlayer();
    InputAction& secondMove = *second.FindAction("Play", "Move");
    second.PairDevice(_pad.Device());
    _pad.SetLeftStick({1, 0});
    _keyboard.Press(Control::W);
    Step();
    // The stick would give (1, 0) here; the first player reads only the key because the pad now
    // belongs to the second.
    EXPECT_EQ(Action("Move").ReadValue(), Vec2(0, 1));
    EXPECT_EQ(secondMove.ReadValue(), Vec2(1, 0));
    EXPECT_EQ(second.CurrentControlScheme(), "Pad");

    // Switching to the mouse alone takes the pad away, so its stick, still pushed, no longer
    // counts.
    second.SwitchCurrentControlScheme(std::array{&_mouse.Device()});
    EXPECT_EQ(secondMove.ReadValue(), Vec2(0, 0));
}

TEST_F(InputTest, EveryFingerHasAFreshIdAndTheShortestTapLastsAFrame) {
    VirtualTouchscreen screen(_input);
    screen.Begin(0, {10, 10});
    // Both taps use finger 1 between two frames. The second has to wait until the first has been
    // shown down for one frame and up for the next.
    screen.TapAt({50, 50}, 1);
    screen.TapAt({70, 70}, 1);
    screen.Move(0, {20, 10});
    // Writes each touch as its id, the x where it began and the x where it is now, so "1:10>20" is
    // touch 1 dragged from 10 to 20.
    const auto describe = [&] {
        Step();
        std::string text;
        for (const Touch& touch : _input.Touches())
            text += fmt::format("{}:{}>{}{} ", touch.Id, touch.StartPosition.x, touch.Position.x,
                                touch.IsInProgress ? "" : " up");
        return text;
    };
    EXPECT_EQ(describe(), "1:10>20 2:50>50 ");
    EXPECT_EQ(describe(), "1:10>20 2:50>50 up 3:70>70 ");
    EXPECT_EQ(describe(), "1:10>20 3:70>70 up ");
    EXPECT_EQ(describe(), "1:10>20 ");
}

TEST_F(InputTest, AMouseThatSimulatesTouchDragsAFingerAndFiresNothing) {
    Watch("Fire");
    _input.SetMouseSimulatesTouch(true);
    _mouse.MoveTo({5, 5});
    _mouse.Press(Control::MouseLeft);
    _mouse.MoveTo({9, 5});
    EXPECT_EQ(Step(), "");
    ASSERT_EQ(_input.Touches().size(), 1u);
    EXPECT_EQ(_input.Touches()[0].Position - _input.Touches()[0].StartPosition, Vec2(4, 0));

    _input.SetMouseSimulatesTouch(false);
    // The button was pressed while it stood for a finger, so letting go must not reach Fire; only
    // the tap that follows does.
    _mouse.Release(Control::MouseLeft);
    _mouse.Tap(Control::MouseLeft);
    EXPECT_EQ(Step(), "SPC");
    EXPECT_EQ(_input.Touchscreen(), nullptr);
}

TEST_F(InputTest, ARebindSwallowsThePressAndHoldsForEveryPlayer) {
    Watch("Fire");
    Watch("Back");
    RebindOperation canceled(Action("Fire"), 3);
    canceled.CancelControl = Control::Escape;
    canceled.Start();
    _keyboard.Tap(Control::Escape);
    // Escape is also bound to Back, so silence here shows that the press which cancels the rebind
    // is kept from all actions.
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(canceled.IsWaiting() || _input.WasPressedThisFrame(Control::Escape));
    EXPECT_EQ(Action("Fire").SaveBindingOverridesAsJson(), "");

    // A stick that is still being pushed must not answer the next question too.
    RebindOperation first(Action("Fire"), 3);
    RebindOperation next(Action("Move"), 2);
    // The second question is asked from within the answer to the first, while the same frame's
    // changes are still being worked through.
    first.OnComplete = [&] { next.Start(); };
    first.Start();
    // Moving the mouse is no answer; the rebind goes on waiting for the stick.
    _mouse.MoveTo({8, 8});
    for (const float x : {-0.4f, -0.6f, -0.9f, 0.f})
        _pad.SetRightStick({x, 0});
    _keyboard.Tap(Control::I);
    EXPECT_EQ(Step(), "");
    // Binding 1 is the composite, shown as its parts in order, and the first of these was W until
    // now.
    EXPECT_EQ(Action("Move").BindingDisplayString(1), "I/Up Arrow/D");
    // A player created after the rebind gets the new binding as well.
    EXPECT_EQ(AddPlayer().FindAction("Play", "Fire")->Bindings()[3].EffectivePath(), "<Gamepad>/rightStick/left");
    _pad.SetRightStick({-1, 0});
    EXPECT_EQ(Step(), "SP");
}

TEST_F(InputTest, OverridesSurviveTheirTextAndDamagedTextLeavesTheDefaults) {
    InputAction& fire = Action("Fire");
    fire.ApplyBindingOverride(1, "<Keyboard>/leftCtrl");
    const std::string saved = fire.SaveBindingOverridesAsJson();
    // Besides broken JSON and wrong types, the list holds a control that does not exist and an
    // override for Move handed to Fire. None may be applied, not even to Move.
    for (const char* damaged : {"", "{", "[1]", R"({"bindings": 3})", R"({"bindings": [7, {"id": 1, "path": []}]})",
                                R"({"bindings": [{"id": "Play/Fire/1", "path": "<Keyboard>/none"}]})",
                                R"({"bindings": [{"id": "Play/Move/0", "path": "<Keyboard>/a"}]})"}) {
        // Starting from a real override shows that damaged text clears what was there before, and
        // does not merely fail to add to it.
        fire.LoadBindingOverridesFromJson(saved);
        EXPECT_EQ(fire.BindingDisplayString(1, true), "Left Control [Keyboard]");
        fire.LoadBindingOverridesFromJson(damaged);
        EXPECT_EQ(fire.SaveBindingOverridesAsJson() + Action("Move").SaveBindingOverridesAsJson(), "") << damaged;
        EXPECT_EQ(fire.BindingDisplayString(1), "LMB");
    }
}

} // namespace
} // namespace halvorn
