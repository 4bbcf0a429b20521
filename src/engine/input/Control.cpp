/*
 * Holds a compile-time table of facts about the controls, indexed by the enum's own values, and
 * translates between a control, its binding path and the name shown to the player. InfoOf reads
 * the table by index, and the functions that build texts start from it. FindControl goes the other
 * way and searches the table for a path. The table never changes, so these functions need no setup
 * and no order of calls.
 */
#include "engine/input/Control.h"

#include "engine/text/Localization.h"

#include <fmt/format.h>

#include <array>

namespace halvorn {
namespace {

using enum Control;

// Takes no shape, since a key is always a button.
constexpr ControlInfo Key(Control id, std::string_view name, std::string_view displayName) {
    return {id, DeviceKind::Keyboard, ControlShape::Button, name, displayName};
}

// The shape defaults to a button; the pointer's position and the wheel pass their own. It matters
// to readers of the control: InputAction treats a Position as a pointer.
constexpr ControlInfo Mouse(Control id, std::string_view name, std::string_view displayName,
                            ControlShape shape = ControlShape::Button) {
    return {id, DeviceKind::Mouse, shape, name, displayName};
}

// Only whole sticks and the whole D-pad pass Stick. Their single directions, such as
// "leftStick/up", are buttons, as are the triggers, so InputAction applies no dead zone to them.
constexpr ControlInfo Pad(Control id, std::string_view name, std::string_view displayName,
                          ControlShape shape = ControlShape::Button) {
    return {id, DeviceKind::Gamepad, shape, name, displayName};
}

// The texts name the controls in each language, with these English names as the English texts.
// clang-format off
constexpr std::array<ControlInfo, ControlCount> Controls{
    Key(A, "a", "A"), Key(B, "b", "B"), Key(C, "c", "C"), Key(D, "d", "D"), Key(E, "e", "E"), Key(F, "f", "F"),
    Key(G, "g", "G"), Key(H, "h", "H"), Key(I, "i", "I"), Key(J, "j", "J"), Key(K, "k", "K"), Key(L, "l", "L"),
    Key(M, "m", "M"), Key(N, "n", "N"), Key(O, "o", "O"), Key(P, "p", "P"), Key(Q, "q", "Q"), Key(R, "r", "R"),
    Key(S, "s", "S"), Key(T, "t", "T"), Key(U, "u", "U"), Key(V, "v", "V"), Key(W, "w", "W"), Key(X, "x", "X"),
    Key(Y, "y", "Y"), Key(Z, "z", "Z"), Key(Digit1, "1", "1"), Key(Digit2, "2", "2"), Key(Digit3, "3", "3"),
    Key(Digit4, "4", "4"), Key(Digit5, "5", "5"), Key(Digit6, "6", "6"), Key(Digit7, "7", "7"), Key(Digit8, "8", "8"),
    Key(Digit9, "9", "9"), Key(Digit0, "0", "0"), Key(F1, "f1", "F1"), Key(F2, "f2", "F2"), Key(F3, "f3", "F3"),
    Key(F4, "f4", "F4"), Key(F5, "f5", "F5"), Key(F6, "f6", "F6"), Key(F7, "f7", "F7"), Key(F8, "f8", "F8"),
    Key(F9, "f9", "F9"), Key(F10, "f10", "F10"), Key(F11, "f11", "F11"), Key(F12, "f12", "F12"),
    Key(Space, "space", "Space"), Key(Enter, "enter", "Enter"), Key(Escape, "escape", "Escape"), Key(Tab, "tab", "Tab"),
    Key(Backspace, "backspace", "Backspace"), Key(CapsLock, "capsLock", "Caps Lock"), Key(Backquote, "backquote", "`"),
    Key(Quote, "quote", "'"), Key(Semicolon, "semicolon", ";"), Key(Comma, "comma", ","), Key(Period, "period", "."),
    Key(Slash, "slash", "/"), Key(Backslash, "backslash", "\\"), Key(LeftBracket, "leftBracket", "["),
    Key(RightBracket, "rightBracket", "]"), Key(Minus, "minus", "-"), Key(Equals, "equals", "="),
    Key(IntlBackslash, "intlBackslash", "<"), Key(LeftShift, "leftShift", "Left Shift"),
    Key(RightShift, "rightShift", "Right Shift"), Key(LeftCtrl, "leftCtrl", "Left Control"),
    Key(RightCtrl, "rightCtrl", "Right Control"), Key(LeftAlt, "leftAlt", "Left Alt"),
    Key(RightAlt, "rightAlt", "Right Alt"), Key(UpArrow, "upArrow", "Up Arrow"),
    Key(DownArrow, "downArrow", "Down Arrow"), Key(LeftArrow, "leftArrow", "Left Arrow"),
    Key(RightArrow, "rightArrow", "Right Arrow"), Key(Insert, "insert", "Insert"), Key(Delete, "delete", "Delete"),
    Key(Home, "home", "Home"), Key(End, "end", "End"), Key(PageUp, "pageUp", "Page Up"),
    Key(PageDown, "pageDown", "Page Down"), Key(Pause, "pause", "Pause"), Key(Numpad0, "numpad0", "Num0"),
    Key(Numpad1, "numpad1", "Num1"), Key(Numpad2, "numpad2", "Num2"), Key(Numpad3, "numpad3", "Num3"),
    Key(Numpad4, "numpad4", "Num4"), Key(Numpad5, "numpad5", "Num5"), Key(Numpad6, "numpad6", "Num6"),
    Key(Numpad7, "numpad7", "Num7"), Key(Numpad8, "numpad8", "Num8"), Key(Numpad9, "numpad9", "Num9"),
    Key(NumpadEnter, "numpadEnter", "NumEnter"), Key(NumpadPlus, "numpadPlus", "Num+"),
    Key(NumpadMinus, "numpadMinus", "Num-"), Key(NumpadMultiply, "numpadMultiply", "Num*"),
    Key(NumpadDivide, "numpadDivide", "Num/"), Key(NumpadPeriod, "numpadPeriod", "Num."),
    Key(Shift, "shift", "Shift"), Key(Ctrl, "ctrl", "Control"), Key(Alt, "alt", "Alt"),

    Mouse(MouseLeft, "leftButton", "LMB"), Mouse(MouseRight, "rightButton", "RMB"),
    Mouse(MouseMiddle, "middleButton", "MMB"), Mouse(MouseBack, "backButton", "Back"),
    Mouse(MouseForward, "forwardButton", "Forward"),
    Mouse(MousePosition, "position", "Position", ControlShape::Position),
    Mouse(MouseScroll, "scroll", "Scroll", ControlShape::Delta),

    Pad(ButtonSouth, "buttonSouth", "A"), Pad(ButtonEast, "buttonEast", "B"), Pad(ButtonWest, "buttonWest", "X"),
    Pad(ButtonNorth, "buttonNorth", "Y"), Pad(Start, "start", "Start"), Pad(Select, "select", "Select"),
    Pad(LeftShoulder, "leftShoulder", "LB"), Pad(RightShoulder, "rightShoulder", "RB"),
    Pad(LeftTrigger, "leftTrigger", "LT"), Pad(RightTrigger, "rightTrigger", "RT"),
    Pad(LeftStickPress, "leftStickPress", "L3"), Pad(RightStickPress, "rightStickPress", "R3"),
    Pad(LeftStick, "leftStick", "LS", ControlShape::Stick), Pad(RightStick, "rightStick", "RS", ControlShape::Stick),
    Pad(Dpad, "dpad", "D-Pad", ControlShape::Stick),
    Pad(LeftStickUp, "leftStick/up", "LS/Up"), Pad(LeftStickDown, "leftStick/down", "LS/Down"),
    Pad(LeftStickLeft, "leftStick/left", "LS/Left"), Pad(LeftStickRight, "leftStick/right", "LS/Right"),
    Pad(RightStickUp, "rightStick/up", "RS/Up"), Pad(RightStickDown, "rightStick/down", "RS/Down"),
    Pad(RightStickLeft, "rightStick/left", "RS/Left"), Pad(RightStickRight, "rightStick/right", "RS/Right"),
    Pad(DpadUp, "dpad/up", "D-Pad/Up"), Pad(DpadDown, "dpad/down", "D-Pad/Down"),
    Pad(DpadLeft, "dpad/left", "D-Pad/Left"), Pad(DpadRight, "dpad/right", "D-Pad/Right"),

    ControlInfo{TouchPosition, DeviceKind::Touchscreen, ControlShape::Position, "touch*/position", "Touch Position"},
    ControlInfo{TouchPress, DeviceKind::Touchscreen, ControlShape::Button, "touch*/press", "Touch"},
};
// clang-format on

constexpr bool IsInEnumOrder() {
    // With Key(B) and Key(C) swapped, index 1 would hold Id 2 and the answer would be false. A
    // forgotten last entry is found too: the array fills the gap with zeros, and Id 0 is A, which
    // belongs at index 0 only.
    for (std::size_t index = 0; index < Controls.size(); ++index) {
        if (static_cast<std::size_t>(Controls[index].Id) != index)
            return false;
    }
    return true;
}
// InfoOf trusts the position alone, so a table out of order must not build. A new control has to
// go into the enum and the table at the same place.
static_assert(IsInEnumOrder());

} // namespace

// The reference stays valid for the whole run, as the table is constant. The index is not checked,
// so the argument must be one of the enum's named values.
const ControlInfo& InfoOf(Control control) {
    return Controls[static_cast<std::size_t>(control)];
}

// For "<Gamepad>/leftStick/up" the split is at 8, so the device is the 7 letters from 1,
// "Gamepad", and the name is everything from 10, "leftStick/up". Only the first ">/" splits, so a
// name may hold slashes of its own.
std::optional<Control> FindControl(std::string_view path) {
    const std::size_t split = path.find(">/");
    if (!path.starts_with('<') || split == std::string_view::npos)
        return std::nullopt;
    // The path starts with '<', so the split is at least 1 and the length cannot wrap below zero.
    const std::string_view device = path.substr(1, split - 1);
    const std::string_view name = path.substr(split + 2);
    for (const ControlInfo& info : Controls) {
        if (info.Name == name && EnumName(info.Device) == device)
            return info.Id;
    }
    return std::nullopt;
}

// The name goes in unchanged, slashes included: LeftStickUp gives "control.Gamepad.leftStick/up".
// Renaming a control in the table therefore changes its text key as well as its binding path.
std::string TextKeyOf(Control control) {
    const ControlInfo& info = InfoOf(control);
    return fmt::format("control.{}.{}", EnumName(info.Device), info.Name);
}

std::string DisplayNameOf(Control control) {
    const std::string key = TextKeyOf(control);
    // Looked up anew on each call, so nothing here goes stale when the texts change. Without a
    // text, ButtonSouth and the A key both show as "A", although their keys differ.
    return Localization::Has(key) ? Localization::Get(key) : std::string(InfoOf(control).DisplayName);
}

// Undoes FindControl: MouseScroll gives "<Mouse>/scroll", which leads back to MouseScroll. This
// holds as long as no two controls of one device share a name. Saved overrides contain such paths,
// so a renamed control is no longer found by them.
std::string PathOf(Control control) {
    const ControlInfo& info = InfoOf(control);
    return fmt::format("<{}>/{}", EnumName(info.Device), info.Name);
}

} // namespace halvorn
