/*
 * Keeps the state of one device and works out what follows from each value written to it.
 * BeginFrame must open the frame, as it clears the presses and releases of the last one; Write
 * then passes the value and the controls derived from it to Store, which sets values and notes
 * presses and releases. These add up over the frame, so a quick tap shows as both pressed and
 * released.
 */
#include "engine/input/InputDevice.h"

#include <fmt/format.h>

#include <algorithm>

namespace halvorn {
namespace {

constexpr std::size_t ExpectedFingers = 10;

/// A direction of a stick reads as 0 up to here, so that a worn stick does not scroll a menu.
constexpr float StickDirectionDeadZone = 0.125f;

/// A control that is down while either of two keys is.
struct KeyPair {
    Control Either, Left, Right;
};

constexpr std::array KeyPairs{KeyPair{Control::Shift, Control::LeftShift, Control::RightShift},
                              KeyPair{Control::Ctrl, Control::LeftCtrl, Control::RightCtrl},
                              KeyPair{Control::Alt, Control::LeftAlt, Control::RightAlt}};

} // namespace

InputDevice::InputDevice(int id, DeviceKind kind, std::string displayName, GamepadFamily family)
    : _id(id), _kind(kind), _family(family), _displayName(std::move(displayName)) {
    if (kind == DeviceKind::Touchscreen)
        _touches.reserve(ExpectedFingers);
}

std::string_view InputDevice::Layout() const {
    switch (_family) {
    case GamepadFamily::Xbox: return "XboxGamepad";
    case GamepadFamily::PlayStation: return "PlayStationGamepad";
    case GamepadFamily::Switch: return "SwitchGamepad";
    case GamepadFamily::Generic: break;
    }
    return Name();
}

std::string InputDevice::ToString() const {
    return fmt::format("{}#{}", Name(), _id);
}

Vec2 InputDevice::Read(Control control) const {
    return _values[Index(control)];
}

void InputDevice::BeginFrame() {
    _wasUpdated = false;
    _wentDown.reset();
    _wentUp.reset();
    // Lifted touches go only now, so that they could be seen as ended for the rest of the frame in
    // which they lifted.
    std::erase_if(_touches, [](const Touch& touch) { return !touch.IsInProgress; });
    for (Touch& touch : _touches) {
        touch.HasJustBegun = false;
        touch.Delta = {};
    }
}

void InputDevice::Write(Control control, Vec2 value) {
    _wasUpdated = true;
    if (IsMuted(control)) {
        // The write that falls below the release point lifts the mute but is itself still stored
        // as zero. The next write is the first to count.
        _muted[Index(control)] = Length(value) >= ButtonReleasePoint;
        value = {};
    }
    // This comes before the derived controls, which read the stored value back.
    Store(control, value);

    if (control == Control::LeftStick)
        StoreDirections(Control::LeftStickUp, value);
    if (control == Control::RightStick)
        StoreDirections(Control::RightStickUp, value);
    if (control >= Control::DpadUp && control <= Control::DpadRight) {
        // Up and right together give (1, 1), shortened to about (0.71, 0.71); left and right
        // cancel out.
        Store(Control::Dpad, Normalized(Vec2(Read(Control::DpadRight).x - Read(Control::DpadLeft).x,
                                             Read(Control::DpadUp).x - Read(Control::DpadDown).x)));
    }
    for (const KeyPair& pair : KeyPairs) {
        if (control == pair.Left || control == pair.Right)
            Store(pair.Either, {std::max(Read(pair.Left).x, Read(pair.Right).x), 0});
    }
}

void InputDevice::ReleaseAll() {
    _touches.clear();
    // Going through Store, not clearing the arrays, makes held buttons count as released this
    // frame. Mutes stay in place.
    for (std::size_t index = 0; index < ControlCount; ++index)
        Store(static_cast<Control>(index), {});
}

Touch* InputDevice::FindTouch(std::int64_t finger) {
    // A lifted touch remains listed until the next BeginFrame and its finger may be reused, so the
    // number alone is not enough.
    const auto touch = std::ranges::find_if(
        _touches, [finger](const Touch& candidate) { return candidate.IsInProgress && candidate.Finger == finger; });
    return touch == _touches.end() ? nullptr : &*touch;
}

void InputDevice::Store(Control control, Vec2 value) {
    const std::size_t index = Index(control);
    _values[index] = value;
    if (InfoOf(control).Shape != ControlShape::Button)
        return;
    // The previous state picks the threshold, so _pressed may be overwritten only after the
    // comparison below.
    const bool isPressed = value.x >= (_pressed[index] ? ButtonReleasePoint : ButtonPressPoint);
    if (isPressed != _pressed[index])
        (isPressed ? _wentDown : _wentUp).set(index);
    _pressed[index] = isPressed;
}

void InputDevice::StoreDirections(Control up, Vec2 stick) {
    // The order must match the controls that follow `up`: up, down, left, right. A stick at (0.1,
    // -0.6) gives down 0.6 and zero for the rest, as 0.1 is within the dead zone. Amounts beyond
    // it are not rescaled.
    const std::array amounts{stick.y, -stick.y, -stick.x, stick.x};
    for (std::size_t direction = 0; direction < amounts.size(); ++direction) {
        const float amount = amounts[direction] > StickDirectionDeadZone ? amounts[direction] : 0;
        Store(static_cast<Control>(Index(up) + direction), {amount, 0});
    }
}

} // namespace halvorn
