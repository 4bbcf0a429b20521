#pragma once

#include "engine/base/NamedEnum.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvorn {

NAMED_ENUM(DeviceKind, Keyboard, Mouse, Gamepad, Touchscreen);

/// Who made a gamepad, which decides the labels on its buttons and which of them means "back".
NAMED_ENUM(GamepadFamily, Generic, Xbox, PlayStation, Switch);

/// Every key, button, stick and pointer of every kind of device. Keys are named by their place on a US keyboard and
/// face buttons by their place on the pad, whatever is printed on them.
// clang-format off
enum class Control : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit1, Digit2, Digit3, Digit4,
    Digit5, Digit6, Digit7, Digit8, Digit9, Digit0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Space, Enter,
    Escape, Tab, Backspace, CapsLock, Backquote, Quote, Semicolon, Comma, Period, Slash, Backslash, LeftBracket,
    RightBracket, Minus, Equals, IntlBackslash, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow, Insert, Delete, Home, End, PageUp, PageDown, Pause, Numpad0, Numpad1,
    Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9, NumpadEnter, NumpadPlus, NumpadMinus,
    NumpadMultiply, NumpadDivide, NumpadPeriod,
    /// Either key of the pair.
    Shift, Ctrl, Alt,

    MouseLeft, MouseRight, MouseMiddle, MouseBack, MouseForward,
    /// Screen pixels from the bottom left.
    MousePosition,
    /// Wheel notches turned in this frame; y is positive away from the user.
    MouseScroll,

    ButtonSouth, ButtonEast, ButtonWest, ButtonNorth, Start, Select,
    LeftShoulder, RightShoulder, LeftTrigger, RightTrigger, LeftStickPress, RightStickPress,
    /// Deflection with y up.
    LeftStick, RightStick, Dpad,
    LeftStickUp, LeftStickDown, LeftStickLeft, LeftStickRight,
    RightStickUp, RightStickDown, RightStickLeft, RightStickRight,
    DpadUp, DpadDown, DpadLeft, DpadRight,

    /// The finger that has been down the longest.
    TouchPosition, TouchPress,
};
// clang-format on

constexpr std::size_t ControlCount = static_cast<std::size_t>(Control::TouchPress) + 1;

/// A button goes down at the first value and up again below the second, so a resting finger cannot make it chatter.
constexpr float ButtonPressPoint = 0.5f;
constexpr float ButtonReleasePoint = 0.375f;

/// What sort of value a control has. A button's value, 0 to 1, is the x of the vector that carries it.
enum class ControlShape : std::uint8_t {
    Button,
    /// A direction of at most unit length that rests at zero.
    Stick,
    /// A place on the screen; it has no rest.
    Position,
    /// Movement summed over one frame.
    Delta,
};

/// The fixed facts about a control.
struct ControlInfo {
    Control Id;
    DeviceKind Device;
    ControlShape Shape;
    /// What follows the device in a binding path: "leftStick/up".
    std::string_view Name;
    /// Its English name, for when the texts have none.
    std::string_view DisplayName;
};

const ControlInfo& InfoOf(Control control);

/// The key of the text that names a control to the player: "control.Keyboard.space".
std::string TextKeyOf(Control control);
/// The control's name in the player's language.
std::string DisplayNameOf(Control control);

/// The control that a binding path such as "<Keyboard>/w" names; nothing for any other text.
std::optional<Control> FindControl(std::string_view path);

/// The binding path of a control.
std::string PathOf(Control control);

} // namespace halvorn
