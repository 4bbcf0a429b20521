/*
 * Feeds real SDL events and virtual SDL joysticks through SdlInput and checks what arrives at the
 * input system and the players. Step first passes on the waiting SDL events and then runs a frame,
 * so a change to a joystick is seen only after it. New devices are expected at the end of the
 * device list, which is how a freshly plugged pad is paired with its player.
 */
#include "engine/input/PlayerInput.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "support/TestEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr char Controls[] = R"({"asset": "InputActionAsset", "maps": [{"name": "Play", "actions": [
    {"name": "Move", "kind": "Value", "expects": "Vector2", "bindings": [{"path": "<Gamepad>/leftStick"}]}]}]})";

class SdlInputTest : public testing::Test {
protected:
    /// A headless platform reads no events, so they are handed on here.
    void Step() {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;)
            Platform::Instance()->OnSystemEvent.Raise(event);
        _engine.Step();
    }

    // The Step lets the new pad be noticed and opened. SDL finds a joystick by instance id only
    // once it is open, so a null result means nobody opened it.
    SDL_Joystick* PlugIn() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        Step();
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }

    TestEngine _engine{std::vector<ContentFile>{{"controls.json", Controls}}};
    InputSystem& _input = *InputSystem::Instance();
    SdlInput _devices{_input, *Platform::Instance()};
};

TEST_F(SdlInputTest, FourPadsDriveFourPlayersAndOneIsPulledOutAndComesBack) {
    // Joysticks may already be attached, so the index for pulling one out is counted from here.
    const int firstPad = SDL_NumJoysticks();
    std::vector<PlayerInput*> players;
    std::vector<SDL_Joystick*> pads;
    for (int player = 0; player < 4; ++player) {
        pads.push_back(PlugIn());
        ASSERT_NE(pads.back(), nullptr);
        players.push_back(
            &SceneObject::Create("player").AddComponent<PlayerInput>(GetAsset<InputActionAsset>("controls")));
        players.back()->PairDevice(*_input.Devices().back());
    }
    const auto push = [&](int player) {
        // Up is negative in SDL. Player 2, for example, gets -24000, about 0.73 of the full range;
        // times 4 and rounded, that is 3, so each player has a number of its own.
        SDL_JoystickSetVirtualAxis(pads[player], SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-8000 * (player + 1)));
        Step();
    };
    const auto forward = [&](int player) {
        return RoundToInt(players[player]->FindAction("Play", "Move")->ReadValue().y * 4);
    };
    for (int player = 0; player < 4; ++player)
        push(player);
    for (int player = 0; player < 4; ++player)
        EXPECT_EQ(forward(player), player + 1);

    std::vector<DeviceChange> changes;
    // Subscribed once all four pads are in, so only the removal and the return are noted.
    _input.OnDeviceChanged.Subscribe(players[0], [&](InputDevice&, DeviceChange change) { changes.push_back(change); });
    SDL_JoystickDetachVirtual(firstPad + 1);
    Step();
    EXPECT_EQ(forward(1), 0);
    // The pads after the one removed must stay with their own players.
    EXPECT_EQ(forward(2), 3);

    pads[1] = PlugIn();
    players[1]->PairDevice(*_input.Devices().back());
    push(1);
    EXPECT_EQ(forward(1), 2);
    EXPECT_EQ(changes, (std::vector{DeviceChange::Removed, DeviceChange::Added}));
}

TEST_F(SdlInputTest, KeysGoByTheirPlaceAndFingersCountFromTheBottomLeft) {
    // The scancode names the place of W, while the keycode says that the layout has Z there; the
    // place decides.
    SDL_Event key{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {SDL_SCANCODE_W, SDLK_z}}};
    SDL_Event finger{.tfinger = {.type = SDL_FINGERDOWN, .touchId = 7, .fingerId = 1, .x = 0.25f, .y = 0.25f}};
    Platform::Instance()->OnSystemEvent.Raise(key);
    Platform::Instance()->OnSystemEvent.Raise(finger);
    Step();
    EXPECT_TRUE(_input.IsPressed(Control::W));
    ASSERT_EQ(_input.Touches().size(), 1u);
    // SDL measures from the top left as a fraction of the window, so in 1280 by 720 this is x =
    // 320 and y = 720 * (1 - 0.25) = 540.
    EXPECT_EQ(_input.Touches()[0].Position, Vec2(320, 540));
}

} // namespace
} // namespace halvorn
