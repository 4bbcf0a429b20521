/*
 * Translates SDL's events into posts to `InputSystem`. The keyboard and the mouse are connected on
 * construction, gamepads as they are opened, and one touch screen as soon as there is a sign of
 * it. `HandleEvent` sorts the platform's events by type; the handlers find the control and the
 * device, convert the values to the engine's ranges and post them. Device state does not change
 * here, but when `InputSystem` plays the events back.
 */
#include "engine/input/SdlInput.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace halvorn {
namespace {

using enum Control;

// clang-format off
constexpr std::pair<int, Control> Keys[]{
    {SDL_SCANCODE_A, A}, {SDL_SCANCODE_B, B}, {SDL_SCANCODE_C, C}, {SDL_SCANCODE_D, D}, {SDL_SCANCODE_E, E},
    {SDL_SCANCODE_F, F}, {SDL_SCANCODE_G, G}, {SDL_SCANCODE_H, H}, {SDL_SCANCODE_I, I}, {SDL_SCANCODE_J, J},
    {SDL_SCANCODE_K, K}, {SDL_SCANCODE_L, L}, {SDL_SCANCODE_M, M}, {SDL_SCANCODE_N, N}, {SDL_SCANCODE_O, O},
    {SDL_SCANCODE_P, P}, {SDL_SCANCODE_Q, Q}, {SDL_SCANCODE_R, R}, {SDL_SCANCODE_S, S}, {SDL_SCANCODE_T, T},
    {SDL_SCANCODE_U, U}, {SDL_SCANCODE_V, V}, {SDL_SCANCODE_W, W}, {SDL_SCANCODE_X, X}, {SDL_SCANCODE_Y, Y},
    {SDL_SCANCODE_Z, Z}, {SDL_SCANCODE_1, Digit1}, {SDL_SCANCODE_2, Digit2}, {SDL_SCANCODE_3, Digit3},
    {SDL_SCANCODE_4, Digit4}, {SDL_SCANCODE_5, Digit5}, {SDL_SCANCODE_6, Digit6}, {SDL_SCANCODE_7, Digit7},
    {SDL_SCANCODE_8, Digit8}, {SDL_SCANCODE_9, Digit9}, {SDL_SCANCODE_0, Digit0}, {SDL_SCANCODE_F1, F1},
    {SDL_SCANCODE_F2, F2}, {SDL_SCANCODE_F3, F3}, {SDL_SCANCODE_F4, F4}, {SDL_SCANCODE_F5, F5}, {SDL_SCANCODE_F6, F6},
    {SDL_SCANCODE_F7, F7}, {SDL_SCANCODE_F8, F8}, {SDL_SCANCODE_F9, F9}, {SDL_SCANCODE_F10, F10},
    {SDL_SCANCODE_F11, F11}, {SDL_SCANCODE_F12, F12}, {SDL_SCANCODE_SPACE, Space}, {SDL_SCANCODE_RETURN, Enter},
    {SDL_SCANCODE_ESCAPE, Escape}, {SDL_SCANCODE_TAB, Tab}, {SDL_SCANCODE_BACKSPACE, Backspace},
    {SDL_SCANCODE_CAPSLOCK, CapsLock}, {SDL_SCANCODE_GRAVE, Backquote}, {SDL_SCANCODE_APOSTROPHE, Quote},
    {SDL_SCANCODE_SEMICOLON, Semicolon}, {SDL_SCANCODE_COMMA, Comma}, {SDL_SCANCODE_PERIOD, Period},
    {SDL_SCANCODE_SLASH, Slash}, {SDL_SCANCODE_BACKSLASH, Backslash}, {SDL_SCANCODE_LEFTBRACKET, LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, RightBracket}, {SDL_SCANCODE_MINUS, Minus}, {SDL_SCANCODE_EQUALS, Equals},
    {SDL_SCANCODE_NONUSBACKSLASH, IntlBackslash}, {SDL_SCANCODE_LSHIFT, LeftShift}, {SDL_SCANCODE_RSHIFT, RightShift},
    {SDL_SCANCODE_LCTRL, LeftCtrl}, {SDL_SCANCODE_RCTRL, RightCtrl}, {SDL_SCANCODE_LALT, LeftAlt},
    {SDL_SCANCODE_RALT, RightAlt}, {SDL_SCANCODE_UP, UpArrow}, {SDL_SCANCODE_DOWN, DownArrow},
    {SDL_SCANCODE_LEFT, LeftArrow}, {SDL_SCANCODE_RIGHT, RightArrow}, {SDL_SCANCODE_INSERT, Insert},
    {SDL_SCANCODE_DELETE, Delete}, {SDL_SCANCODE_HOME, Home}, {SDL_SCANCODE_END, End}, {SDL_SCANCODE_PAGEUP, PageUp},
    {SDL_SCANCODE_PAGEDOWN, PageDown}, {SDL_SCANCODE_PAUSE, Pause}, {SDL_SCANCODE_KP_0, Numpad0},
    {SDL_SCANCODE_KP_1, Numpad1}, {SDL_SCANCODE_KP_2, Numpad2}, {SDL_SCANCODE_KP_3, Numpad3},
    {SDL_SCANCODE_KP_4, Numpad4}, {SDL_SCANCODE_KP_5, Numpad5}, {SDL_SCANCODE_KP_6, Numpad6},
    {SDL_SCANCODE_KP_7, Numpad7}, {SDL_SCANCODE_KP_8, Numpad8}, {SDL_SCANCODE_KP_9, Numpad9},
    {SDL_SCANCODE_KP_ENTER, NumpadEnter}, {SDL_SCANCODE_KP_PLUS, NumpadPlus}, {SDL_SCANCODE_KP_MINUS, NumpadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, NumpadMultiply}, {SDL_SCANCODE_KP_DIVIDE, NumpadDivide},
    {SDL_SCANCODE_KP_PERIOD, NumpadPeriod},
    // A phone's back key.
    {SDL_SCANCODE_AC_BACK, Escape},
};

// The tables are searched by SDL's code, so the order of their entries is free.
constexpr std::pair<int, Control> MouseButtons[]{
    {SDL_BUTTON_LEFT, MouseLeft}, {SDL_BUTTON_RIGHT, MouseRight}, {SDL_BUTTON_MIDDLE, MouseMiddle},
    {SDL_BUTTON_X1, MouseBack}, {SDL_BUTTON_X2, MouseForward},
};

// Named by place, not by label: SDL's A is the lower button, whatever is printed on it. The button
// label hint in the constructor keeps it so. The triggers are missing because SDL reports them as
// axes.
constexpr std::pair<int, Control> PadButtons[]{
    {SDL_CONTROLLER_BUTTON_A, ButtonSouth}, {SDL_CONTROLLER_BUTTON_B, ButtonEast},
    {SDL_CONTROLLER_BUTTON_X, ButtonWest}, {SDL_CONTROLLER_BUTTON_Y, ButtonNorth},
    {SDL_CONTROLLER_BUTTON_START, Start}, {SDL_CONTROLLER_BUTTON_BACK, Select},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, LeftShoulder}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, LeftStickPress}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, RightStickPress},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, DpadUp}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, DpadLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, DpadRight},
};
// clang-format on

void PostButton(InputSystem& input, InputDevice& device, std::span<const std::pair<int, Control>> table, int code,
                Uint8 state) {
    const auto entry = std::ranges::find(table, code, &std::pair<int, Control>::first);
    // A code without an entry is ignored, so keys that the engine has no control for post nothing.
    if (entry != table.end())
        input.Post(device, entry->second, {state == SDL_PRESSED ? 1 : 0, 0});
}

GamepadFamily FamilyOf(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return GamepadFamily::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return GamepadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return GamepadFamily::Switch;
    // Types not listed above, including those SDL cannot tell, end up here.
    default: return GamepadFamily::Generic;
    }
}

/// Track pads send finger events too, but their fingers are not on the picture.
bool IsScreen(SDL_TouchID device) {
    // Only a listed device of another type than direct is refused, so one that SDL does not list
    // counts as a screen. The last check refuses the touches that SDL itself makes out of mouse
    // events.
    for (int index = 0; index < SDL_GetNumTouchDevices(); ++index) {
        if (SDL_GetTouchDevice(index) == device && SDL_GetTouchDeviceType(device) != SDL_TOUCH_DEVICE_DIRECT)
            return false;
    }
    return device != SDL_MOUSE_TOUCHID;
}

} // namespace

SdlInput::SdlInput(InputSystem& input, Platform& platform)
    : _input(input), _platform(platform), _keyboard(input.Connect(DeviceKind::Keyboard, "Keyboard")),
      _mouse(input.Connect(DeviceKind::Mouse, "Mouse")) {
    // Reports buttons by their position. With labels, A and B would change places on a Nintendo
    // pad and no longer match `PadButtons`.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Keeps a phone's accelerometer from being listed as a joystick.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // With these two, SDL neither makes mouse events out of touches nor touches out of the mouse.
    // Otherwise one tap would arrive twice, and a click would be a finger even while `InputSystem`
    // is not simulating touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Otherwise an input method may take the movement keys for the start of a word.
    SDL_StopTextInput();

    // A failure costs only the gamepads; the other devices work on. The result is kept so that the
    // destructor quits the subsystem only if it was started here.
    _hasPadSupport = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_hasPadSupport)
        Log::Warning("Gamepads are not available: {}", SDL_GetError());
    for (int index = 0; _hasPadSupport && index < SDL_NumJoysticks(); ++index)
        OpenPad(index);
    // A screen known by now is connected at once, so the game can tell that there is one before
    // the first touch.
    for (int index = 0; index < SDL_GetNumTouchDevices(); ++index) {
        if (IsScreen(SDL_GetTouchDevice(index)))
            Touchscreen();
    }
    // Subscribed last, when the devices that the handlers use are in place.
    platform.OnSystemEvent.Subscribe(this, &SdlInput::HandleEvent);
}

SdlInput::~SdlInput() {
    // The controllers are closed first, because their handles are of no use once the subsystem has
    // quit.
    for (const Pad& pad : _pads)
        SDL_GameControllerClose(pad.Controller);
    if (_hasPadSupport)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(event);
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return HandleMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(event);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return HandlePadButton(event);
    case SDL_CONTROLLERAXISMOTION: return HandlePadAxis(event);
    // `which` means two things: for an added pad it is an index into SDL's present list, for a
    // removed one the instance id. The two functions therefore take different numbers.
    case SDL_CONTROLLERDEVICEADDED: return OpenPad(event.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED: return ClosePad(event.cdevice.which);
    default: return;
    }
}

void SdlInput::HandleKey(const SDL_Event& event) {
    // A held key sends further key-down events, marked as repeats; they change nothing and are
    // skipped. The scancode names the place of a key, so W, A, S and D stay together on other
    // keyboard layouts.
    if (event.key.repeat == 0)
        PostButton(_input, _keyboard, Keys, event.key.keysym.scancode, event.key.state);
}

void SdlInput::HandleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) {
        // The precise values keep the fractions of a step that smooth wheels and track pads send.
        _input.Post(_mouse, MouseScroll, {event.wheel.preciseX, event.wheel.preciseY});
    } else if (event.type == SDL_MOUSEMOTION) {
        _input.Post(_mouse, MousePosition, _platform.WindowToScreen({event.motion.x, event.motion.y}));
    } else {
        // The position goes before the button, so that the press happens where the click was. The
        // simulated finger also reads its place from the mouse at that moment.
        _input.Post(_mouse, MousePosition, _platform.WindowToScreen({event.button.x, event.button.y}));
        PostButton(_input, _mouse, MouseButtons, event.button.button, event.button.state);
    }
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (!IsScreen(finger.touchId))
        return;
    // `HandleEvent` lets just three types through to here, so what is neither down nor up is a
    // movement.
    const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
    // SDL gives fingers from 0 to 1 with y growing downward, while screen positions grow upward in
    // pixels. On a screen of 1920 by 1080, (0.5, 0.25) becomes (0.5, 0.75) and then (960, 810).
    _input.PostTouch(Touchscreen(), finger.fingerId, phase,
                     Vec2(finger.x, 1 - finger.y) * Vec2(_platform.ScreenSize()));
}

void SdlInput::HandlePadButton(const SDL_Event& event) {
    // Events of a pad that is not open, such as late ones after its removal, find nothing and are
    // dropped.
    if (const Pad* pad = FindPad(event.cbutton.which))
        PostButton(_input, *pad->Device, PadButtons, event.cbutton.button, event.cbutton.state);
}

void SdlInput::HandlePadAxis(const SDL_Event& event) {
    Pad* pad = FindPad(event.caxis.which);
    if (pad == nullptr)
        return;
    // SDL's axes run from -32768 to 32767. Divided by 32767 the lowest value falls slightly below
    // -1, so it is cut off there.
    const float value = std::max(-1.0f, static_cast<float>(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX);
    const auto post = [&](Control control, Vec2 state) { _input.Post(*pad->Device, control, state); };
    // SDL reports each axis by itself, but a stick is posted whole, so the pad remembers the other
    // half. If x goes to 0.5 and then SDL's y to 0.5, the posts are (0.5, 0) and (0.5, -0.5).
    switch (event.caxis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad->LeftStick.x = value; return post(LeftStick, pad->LeftStick);
    // SDL counts downward as positive; the sign is turned because up is positive for the engine's
    // sticks.
    case SDL_CONTROLLER_AXIS_LEFTY: pad->LeftStick.y = -value; return post(LeftStick, pad->LeftStick);
    case SDL_CONTROLLER_AXIS_RIGHTX: pad->RightStick.x = value; return post(RightStick, pad->RightStick);
    case SDL_CONTROLLER_AXIS_RIGHTY: pad->RightStick.y = -value; return post(RightStick, pad->RightStick);
    // A trigger is posted like a button, with its value in x, but may take any step between 0 and
    // 1.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return post(LeftTrigger, {value, 0});
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return post(RightTrigger, {value, 0});
    default: return;
    }
}

void SdlInput::OpenPad(int deviceIndex) {
    // Pads that were there at the start are announced by an event as well.
    if (!SDL_IsGameController(deviceIndex) || FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr)
        return;
    // The index is good only for opening, since it can shift as pads come and go. What is kept is
    // the instance id, which stays the same while the pad is plugged in and which later events
    // carry.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return Log::Warning("Cannot open gamepad {}: {}", deviceIndex, SDL_GetError());
    // SDL returns null for a pad without a name, and a `std::string` must not be made from null.
    const char* name = SDL_GameControllerName(controller);
    InputDevice& device = _input.Connect(DeviceKind::Gamepad, name != nullptr ? name : "Gamepad", FamilyOf(controller));
    _pads.push_back({SDL_JoystickGetDeviceInstanceID(deviceIndex), controller, &device});
}

void SdlInput::ClosePad(std::int32_t instanceId) {
    Pad* pad = FindPad(instanceId);
    if (pad == nullptr)
        return;
    // This only queues the removal. The `InputDevice` belongs to `InputSystem`, so it is still
    // there for the queue after the pad's entry is gone.
    _input.Disconnect(*pad->Device);
    SDL_GameControllerClose(pad->Controller);
    // Turns the pointer back into an index. Erasing moves the pads behind it, so no pointer into
    // `_pads` may be kept beyond this.
    _pads.erase(_pads.begin() + (pad - _pads.data()));
}

SdlInput::Pad* SdlInput::FindPad(std::int32_t instanceId) {
    const auto pad = std::ranges::find(_pads, instanceId, &Pad::InstanceId);
    // Points into `_pads`, so it holds only until a pad is added or removed.
    return pad == _pads.end() ? nullptr : &*pad;
}

InputDevice& SdlInput::Touchscreen() {
    // Connected once and then shared by all screens that SDL reports; the first touch is enough to
    // bring it about.
    if (_touchscreen == nullptr)
        _touchscreen = &_input.Connect(DeviceKind::Touchscreen, "Touchscreen");
    return *_touchscreen;
}

} // namespace halvorn
