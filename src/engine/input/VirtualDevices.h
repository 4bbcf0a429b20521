#pragma once

#include "engine/input/InputSystem.h"

namespace halvorn {

/// A device that a test or a playtest plays. What it does enters the input system where a real device's events do,
/// needs no window, and takes effect in the next frame. A copy is the same device.
class VirtualDevice {
public:
    InputDevice& Device() const { return *_device; }

    void Press(Control button) { Set(button, 1.0f); }
    void Release(Control button) { Set(button, 0.0f); }
    /// Presses and releases within one frame.
    void Tap(Control button);
    /// Sets a button or a trigger, 0 to 1.
    void Set(Control button, float value) { Set(button, Vec2(value, 0)); }
    /// Sets a stick or a position.
    void Set(Control control, Vec2 value) { _input->Post(*_device, control, value); }
    void Unplug() { _input->Disconnect(*_device); }

protected:
    VirtualDevice(InputSystem& input, DeviceKind kind, GamepadFamily family = GamepadFamily::Generic);

    InputSystem* _input;
    InputDevice* _device;
};

class VirtualKeyboard : public VirtualDevice {
public:
    explicit VirtualKeyboard(InputSystem& input) : VirtualDevice(input, DeviceKind::Keyboard) {}
};

/// Positions are screen pixels from the bottom left.
class VirtualMouse : public VirtualDevice {
public:
    explicit VirtualMouse(InputSystem& input) : VirtualDevice(input, DeviceKind::Mouse) {}

    void MoveTo(Vec2 position) { Set(Control::MousePosition, position); }
    /// Moves there, then presses and releases within one frame.
    void Click(Vec2 position, Control button = Control::MouseLeft);
    void Scroll(float notches) { Set(Control::MouseScroll, Vec2(0, notches)); }
};

class VirtualGamepad : public VirtualDevice {
public:
    explicit VirtualGamepad(InputSystem& input, GamepadFamily family = GamepadFamily::Generic)
        : VirtualDevice(input, DeviceKind::Gamepad, family) {}

    void SetLeftStick(Vec2 deflection) { Set(Control::LeftStick, deflection); }
    void SetRightStick(Vec2 deflection) { Set(Control::RightStick, deflection); }
};

/// The caller numbers the fingers as it likes, from 0. Positions are screen pixels from the bottom left.
class VirtualTouchscreen : public VirtualDevice {
public:
    explicit VirtualTouchscreen(InputSystem& input) : VirtualDevice(input, DeviceKind::Touchscreen) {}

    void Begin(int finger, Vec2 position) { _input->PostTouch(*_device, finger, TouchPhase::Began, position); }
    void Move(int finger, Vec2 position) { _input->PostTouch(*_device, finger, TouchPhase::Moved, position); }
    void End(int finger, Vec2 position) { _input->PostTouch(*_device, finger, TouchPhase::Ended, position); }
    /// A touch that begins in the next frame and ends in the one after.
    void TapAt(Vec2 position, int finger = 0);
};

} // namespace halvorn
